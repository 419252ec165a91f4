#include "replay/CrashReplay.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

namespace replay::crash {

namespace {

struct Armed {
    Journal journal;
    std::string sessionPath, notePath;  // made at Arm: nothing is allocated while failing
    std::atomic<bool> written{false};
    std::terminate_handler previous = nullptr;
};

Armed& State() {
    static Armed a;
    return a;
}

void Put(int fd, const char* text, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}
void Put(int fd, const char* text) { Put(fd, text, std::strlen(text)); }
void Put(int fd, const std::string* text) {
    if (text) Put(fd, text->data(), text->size());
}
void PutNumber(int fd, std::int64_t v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    Put(fd, buf, static_cast<std::size_t>(r.ptr - buf));
}

void WriteSession(const Armed& a, std::int64_t tick, const char* what) {
    const int fd = ::open(a.sessionPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    Put(fd, a.journal.header);
    Put(fd, a.journal.body);
    if (a.journal.open && a.journal.open->ticks > 0) {
        char line[128];
        Put(fd, line, engine::FormatSessionRun(*a.journal.open, line, sizeof line));
        Put(fd, "\n");
    }
    Put(fd, "crash ");
    PutNumber(fd, tick);
    Put(fd, " ");
    Put(fd, what);
    Put(fd, "\n");
    ::close(fd);
}

void WriteNote(const Armed& a, std::int64_t tick, const char* what) {
    const int fd = ::open(a.notePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    Put(fd, "turbolanes failed in tick ");
    PutNumber(fd, tick);
    Put(fd, ": ");
    Put(fd, what);
    Put(fd, "\nIts session until then is ");
    Put(fd, a.sessionPath.c_str());
    Put(fd, "\nReplay it with: turbolanes --replay <that file>\n");
    ::close(fd);
}

void OnSignal(int sig) {
    const char* what = sig == SIGSEGV   ? "signal SIGSEGV (a bad memory access)"
                       : sig == SIGABRT ? "signal SIGABRT (aborted; a failed assertion says why in the log)"
                       : sig == SIGFPE  ? "signal SIGFPE (an arithmetic fault)"
                       : sig == SIGBUS  ? "signal SIGBUS (a bad memory access)"
                                        : "signal SIGILL (an illegal instruction)";
    Write(what);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void OnTerminate() {
    std::string what = "an exception nobody caught";
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = std::string("exception: ") + ex.what();
        } catch (...) {
        }
    }
    Write(what.c_str());
    std::signal(SIGABRT, SIG_DFL);  // the abort below is this failure, not another
    std::abort();
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return std::string(buf) + "-" + std::to_string(::getpid());
}

}  // namespace

void Arm(const std::filesystem::path& folder, const Journal& journal) {
    Armed& a = State();
    a.journal = journal;
    const std::string stem = (folder / ("crash-" + Stamp())).string();
    a.sessionPath = stem + ".session";
    a.notePath = stem + ".txt";
    a.previous = std::set_terminate(&OnTerminate);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, &OnSignal);
}

void Write(const char* what) {
    Armed& a = State();
    if (a.sessionPath.empty() || a.written.exchange(true)) return;
    const std::int64_t tick = a.journal.tick ? *a.journal.tick : 0;
    WriteSession(a, tick, what);
    WriteNote(a, tick, what);
    const int err = STDERR_FILENO;
    Put(err, "turbolanes: failed in tick ");
    PutNumber(err, tick);
    Put(err, ": ");
    Put(err, what);
    Put(err, "\nturbolanes: the session so far is in ");
    Put(err, a.sessionPath.c_str());
    Put(err, "\nturbolanes: a note on it is in ");
    Put(err, a.notePath.c_str());
    Put(err, "\n");
}

}  // namespace replay::crash
