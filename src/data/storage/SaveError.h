#pragma once
// What every part of the save container throws: a path without its options, a
// file that does not open, a write that did not reach the disk.

#include <stdexcept>

namespace tldata {

class SaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tldata
