#pragma once

#include <stdexcept>

namespace tavolix {

// A file could not be created or written; what() is the text to show the user as it is.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tavolix
