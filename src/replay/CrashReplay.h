#pragma once
// When the game fails (an exception nobody catches, or a fatal signal: a crash, or the abort
// of a broken assertion), the session so far goes to crash-<time>.session in the data folder
// beside crash-<time>.txt, a short note of what happened, and stderr says where both are.
// The signal path writes with plain system calls from buffers made beforehand; a heap that
// the fault itself broke may still defeat it, so it is a best effort.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/input/SessionFile.h"

namespace replay::crash {

// What the handlers write: the session's header and lines so far, the run still open and the
// tick in progress. All must outlive the run.
struct Journal {
    const std::string* header = nullptr;
    const std::string* body = nullptr;
    const engine::SessionFile::Run* open = nullptr;
    const std::int64_t* tick = nullptr;
};

void Arm(const std::filesystem::path& folder, const Journal& journal);
// Writes the pair now (also what the handlers call); `what` goes in both.
void Write(const char* what);

}  // namespace replay::crash
