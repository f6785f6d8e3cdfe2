#pragma once
// Variants as JSON values, for the records the stand-ins append to their logs.
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Variant.h"

namespace engine::platform {

/// The value as JSON; none is null, a NaN or infinite float is written as 0.
inline nlohmann::ordered_json ToJson(const Variant& v) {
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(bool b) const { return b; }
        nlohmann::ordered_json operator()(int i) const { return i; }
        nlohmann::ordered_json operator()(float f) const { return std::isfinite(f) ? f : 0.0f; }
        nlohmann::ordered_json operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace engine::platform
