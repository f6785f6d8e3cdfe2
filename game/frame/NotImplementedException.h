#pragma once
// Raised by operations and configurations the game has no implementation for (an unknown
// service framework key, a platform without a store id, an unwritten call).
#include <stdexcept>
#include <string>

class NotImplementedException : public std::logic_error {
  public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};
