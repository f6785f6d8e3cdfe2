#pragma once
// The error of every failed popup lookup. Made with a message, it also writes the message to the
// log, so a caller that lets it pass still leaves a trace.
#include <exception>
#include <stdexcept>
#include <string>

class PopupNotFoundException : public std::runtime_error {
  public:
    PopupNotFoundException();
    /// Logs the message.
    explicit PopupNotFoundException(const std::string& message);
    /// Logs the message and keeps the cause.
    PopupNotFoundException(const std::string& message, std::exception_ptr inner);
    /// The cause given at construction (empty when none).
    std::exception_ptr innerException() const { return inner_; }

  private:
    std::exception_ptr inner_;
};
