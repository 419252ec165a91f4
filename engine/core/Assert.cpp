#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
    log::Write(log::Level::Error, std::string("assertion failed: ") + message + " (" + condition + ") at " + file +
                                      ":" + std::to_string(line));
    std::abort();
}

}  // namespace engine::detail
