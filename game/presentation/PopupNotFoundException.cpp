/*
 * Builds the lookup error; the two constructors that take a message log it as they run, so the
 * entry is written even if a handler swallows the exception.
 */
#include "game/presentation/PopupNotFoundException.h"

#include "engine/core/Log.h"

PopupNotFoundException::PopupNotFoundException() : std::runtime_error("") {}

PopupNotFoundException::PopupNotFoundException(const std::string& message) : std::runtime_error(message) {
    engine::Log::Errorf("{}", message);
}

PopupNotFoundException::PopupNotFoundException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), inner_(std::move(inner)) {
    engine::Log::Errorf("{}", message);
}
