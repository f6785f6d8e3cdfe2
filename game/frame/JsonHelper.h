#pragma once
// Top-level JSON arrays for the object serializer, which reads and writes objects only: the array
// travels as the member "Items" of a wrapper object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

class JsonHelper {
  public:
    /// The wrapper record.
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        ENGINE_FIELDS(Wrapper, ENGINE_FIELD(Items))
    };

    /// The items of a wrapped array; empty (the serializer logs why) when the text does not read.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        auto wrapper = engine::ParseJson<Wrapper<T>>(json);
        return wrapper ? std::move(wrapper->Items) : std::vector<T>{};
    }
    /// The array wrapped and written indented.
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return engine::ToJsonPretty(Wrapper<T>{array});
    }
};
