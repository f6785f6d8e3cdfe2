#pragma once
// Small catalogues written as JSON, as the content files write them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace catalogue_fixtures {

/// The record read from the JSON text; fails the test when it does not read.
template <class T>
T Read(const std::string& json) {
    std::string why;
    auto rec = engine::ParseJson<T>(json, &why);
    EXPECT_TRUE(rec.has_value()) << why;
    return rec ? std::move(*rec) : T{};
}

/// Whether a captured log line contains the text.
inline bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Captured())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace catalogue_fixtures
