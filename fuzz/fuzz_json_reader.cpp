// Feeds arbitrary bytes to the JSON readers: the record serializer (a record with nested lists,
// shared records, optionals and every scalar kind) and the web-reply reader. Neither may crash,
// hang or leak on any input; refusals are fine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReply.h"

namespace {

struct Item {
    std::string id;
    int count = 1;
    ENGINE_FIELDS(Item, ENGINE_FIELD(id) ENGINE_FIELD(count))
};

struct Tree {
    int v = 0;
    std::vector<Tree> kids;
    ENGINE_FIELDS(Tree, ENGINE_FIELD(v) ENGINE_FIELD(kids))
};

enum class Kind : std::uint8_t { A = 0, B = 1 };

struct Record {
    bool flag = false;
    std::int64_t stamp = 0;
    float hp = 1.0f;
    double ratio = 0.5;
    Kind kind = Kind::A;
    std::string name;
    engine::Vector3 at;
    engine::Color tint;
    std::vector<Item> items;
    std::shared_ptr<Item> main;
    std::optional<int> rank;
    std::vector<std::vector<float>> grid;
    Tree tree;
    engine::Variant arg;
    ENGINE_FIELDS(Record, ENGINE_FIELD(flag) ENGINE_FIELD(stamp) ENGINE_FIELD(hp) ENGINE_FIELD(ratio)
                              ENGINE_FIELD(kind) ENGINE_FIELD(name) ENGINE_FIELD(at) ENGINE_FIELD(tint)
                                  ENGINE_FIELD(items) ENGINE_FIELD(main) ENGINE_FIELD(rank) ENGINE_FIELD(grid)
                                      ENGINE_FIELD(tree) ENGINE_FIELD(arg))
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    if (auto r = engine::ParseJson<Record>(text, &error)) {
        // What was read must write and read back.
        std::string again = engine::ToJson(*r);
        Record back;
        if (!engine::FromJson(again, back, &error)) __builtin_trap();
    }
    Record existing;
    existing.items.push_back({"keep", 2});
    engine::FromJson(text, existing, &error);

    engine::JsonReply reply = engine::JsonReply::Parse(text);
    for (const auto& key : reply.Keys()) {
        engine::JsonReply v = reply[key];
        (void)v.AsInt();
        (void)v.AsDouble();
        (void)v.AsString();
        (void)v.AsBool();
        for (const auto& item : v.Items()) (void)item.GetInt64("id");
    }
    (void)reply[std::size_t{0}].Dump();
    return 0;
}
