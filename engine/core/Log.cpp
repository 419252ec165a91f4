#include "engine/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

namespace engine::log {

namespace {

struct FileSink {
    std::filesystem::path path;
    std::FILE* file = nullptr;
    std::uintmax_t size = 0;
    std::uintmax_t cap = kDefaultFileCap;
};

struct State {
    std::mutex lock;
    FileSink sink;
};

State& state() {
    static State* s = new State();  // never destroyed: threads and static destructors may still log
    return *s;
}

std::atomic<int>& threshold() {
    static std::atomic<int> level{static_cast<int>(Level::Info)};
    return level;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void Rotate(FileSink& sink) {
    std::fclose(sink.file);
    std::error_code ec;
    std::filesystem::path older = sink.path;
    older += ".1";
    std::filesystem::rename(sink.path, older, ec);
    // A failed rename leaves the old lines in place; "w" then starts the file afresh anyway.
    sink.file = std::fopen(sink.path.c_str(), "w");
    sink.size = 0;
}

void AppendToFile(FileSink& sink, const std::string& line) {
    if (!sink.file) return;
    const std::string_view kept = std::string_view(line).substr(0, sink.cap);
    if (sink.size > 0 && sink.size + kept.size() > sink.cap) Rotate(sink);
    if (!sink.file) return;
    std::fwrite(kept.data(), 1, kept.size(), sink.file);
    std::fflush(sink.file);  // a crash right after still leaves the line
    sink.size += kept.size();
}

void CloseLocked(FileSink& sink) {
    if (sink.file) std::fclose(sink.file);
    sink.file = nullptr;
    sink.size = 0;
}

void WriteV(Level level, const char* format, std::va_list args) {
    if (!Enabled(level)) return;
    std::va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) return;
    std::string message(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(message.data(), message.size(), format, args);
    message.resize(static_cast<std::size_t>(needed));
    Write(level, message);
}

}  // namespace

std::optional<Level> ParseLevel(std::string_view name) {
    if (name == "error") return Level::Error;
    if (name == "warning" || name == "warn") return Level::Warning;
    if (name == "info") return Level::Info;
    if (name == "debug") return Level::Debug;
    return std::nullopt;
}

const char* LevelName(Level level) {
    switch (level) {
        case Level::Error: return "error";
        case Level::Warning: return "warning";
        case Level::Info: return "info";
        case Level::Debug: return "debug";
    }
    return "info";
}

void SetLevel(Level level) { threshold().store(static_cast<int>(level), std::memory_order_relaxed); }

Level CurrentLevel() { return static_cast<Level>(threshold().load(std::memory_order_relaxed)); }

bool Enabled(Level level) { return static_cast<int>(level) <= threshold().load(std::memory_order_relaxed); }

bool OpenFile(const std::filesystem::path& file, std::uintmax_t cap) {
    bool opened = false;
    {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        CloseLocked(s.sink);
        s.sink.path = file;
        s.sink.cap = cap > 0 ? cap : kDefaultFileCap;
        s.sink.file = std::fopen(file.c_str(), "a");
        if (s.sink.file) {
            std::error_code ec;
            const auto size = std::filesystem::file_size(file, ec);
            s.sink.size = ec ? 0 : size;
            if (s.sink.size >= s.sink.cap) Rotate(s.sink);
            opened = s.sink.file != nullptr;
        }
    }
    if (!opened) Warning("cannot open the log file %s", file.c_str());
    return opened;
}

void CloseFile() {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    CloseLocked(s.sink);
}

void Write(Level level, std::string_view message) {
    if (!Enabled(level)) return;
    const std::string tagged = std::string(LevelName(level)) + ": " + std::string(message) + "\n";
    const std::string fileLine = Timestamp() + " " + tagged;
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    std::fputs(("turbolanes: " + tagged).c_str(), stderr);
    AppendToFile(s.sink, fileLine);
}

#define TL_LOG_AT(level)                  \
    std::va_list args;                    \
    va_start(args, format);               \
    WriteV(level, format, args);          \
    va_end(args)

void Error(const char* format, ...) { TL_LOG_AT(Level::Error); }
void Warning(const char* format, ...) { TL_LOG_AT(Level::Warning); }
void Info(const char* format, ...) { TL_LOG_AT(Level::Info); }
void Debug(const char* format, ...) { TL_LOG_AT(Level::Debug); }

#undef TL_LOG_AT

}  // namespace engine::log
