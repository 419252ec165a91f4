/*
 * Records startup timings in one mutex-guarded list and formats them as text. Mark stores a moment
 * measured from the kernel's start time for the process; Add sums durations supplied by the
 * caller. Report lists both in the order their entries were first made.
 */
#include "engine/app/StartupTimes.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace engine::startup {

namespace {

// When total is true, seconds is a running sum; otherwise it is a moment since the process began.
struct Entry {
    std::string phase;
    double seconds = 0.0;
    bool total = false;
};

struct Times {
    std::mutex lock;
    std::vector<Entry> entries;
};

Times& times() {
    static Times t;
    return t;
}

// The process's start in seconds of the boot clock, read once from /proc.
double ProcessStartSeconds() {
    // The static initialiser runs once, and -1 records that the start could not be read.
    static const double start = [] {
        std::ifstream in("/proc/self/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The command name may hold spaces and parentheses; the fields after the last ')' do not.
        const auto close = text.rfind(')');
        if (close == std::string::npos) return -1.0;
        std::istringstream rest(text.substr(close + 2));
        std::string field;
        // Field 22 (starttime) follows 19 fields, the state (field 3) being the first.
        for (int i = 0; i < 19 && rest >> field; ++i) {
        }
        unsigned long long ticks = 0;
        if (!(rest >> ticks)) return -1.0;
        // Clock ticks become seconds: 12345 ticks at 100 per second is 123.45 s.
        return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }();
    return start;
}

}  // namespace

double SinceProcessStart() {
    timespec now{};
    // The boot clock also counts time spent suspended, as the kernel's start time does, so the two
    // can be subtracted.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double start = ProcessStartSeconds();
    if (start < 0.0) return 0.0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start;
}

void Mark(const char* phase) {
    // Taken before the lock, so waiting for another thread does not inflate the figure.
    const double t = SinceProcessStart();
    Times& s = times();
    std::lock_guard<std::mutex> hold(s.lock);
    // Compares names only, so a phase already used by Add is not marked either.
    for (const Entry& e : s.entries)
        if (e.phase == phase) return;
    s.entries.push_back({phase, t, false});
}

void Add(const char* phase, double seconds) {
    Times& s = times();
    std::lock_guard<std::mutex> hold(s.lock);
    for (Entry& e : s.entries) {
        if (e.phase == phase && e.total) {
            e.seconds += seconds;
            return;
        }
    }
    s.entries.push_back({phase, seconds, true});
}

std::string Report() {
    Times& s = times();
    std::lock_guard<std::mutex> hold(s.lock);
    std::string out;
    char buf[96];
    for (const Entry& e : s.entries) {
        // Each entry is cut to the buffer, at most 95 characters.
        std::snprintf(buf, sizeof buf, "%s%s %.3f s%s", out.empty() ? "" : ", ", e.phase.c_str(), e.seconds,
                      e.total ? " (total)" : "");
        out += buf;
    }
    return out;
}

}  // namespace engine::startup
