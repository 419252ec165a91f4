#pragma once
// Where the time before the first frame goes (--startup-report): moments since the process
// began, in the order they were reached, and time summed over many small steps (fonts).
#include <string>

namespace engine::startup {

// Seconds since the process began (the kernel's start time, to its clock tick).
double SinceProcessStart();
// Notes the moment `phase` was reached; later calls for the same phase are ignored.
void Mark(const char* phase);
// Adds `seconds` to the running total of `phase`.
void Add(const char* phase, double seconds);
// "main 0.004 s, window 0.031 s, ..., fonts 0.012 s (total)" on one line.
std::string Report();

}  // namespace engine::startup
