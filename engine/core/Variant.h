#pragma once
// The argument of messages sent by name and of handlers bound in templates.
#include <string>
#include <variant>

namespace engine {

using Variant = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace engine
