// Every button of the shipped quest, delivery and shop screens reaches its method: a handler
// bound in a template to a method the component never registered does nothing on a tap, and
// only a warning in the log says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/registry/ComponentRegistry.h"
#include "support/BuildPaths.h"
#include "support/EngineFixture.h"

namespace {

void Collect(const nlohmann::json& node, const std::string& file, std::set<std::string>& out,
             const std::set<std::string>& types) {
    if (node.is_object()) {
        if (node.contains("component") && node.contains("method") && node.contains("target") &&
            node["component"].is_string() && node["method"].is_string() &&
            types.count(node["component"].get<std::string>()))
            out.insert(node["component"].get<std::string>() + "." + node["method"].get<std::string>() + " (" +
                       file + ")");
        for (const auto& [key, value] : node.items()) Collect(value, file, out, types);
    } else if (node.is_array()) {
        for (const auto& value : node) Collect(value, file, out, types);
    }
}

// A method registered on a base type counts for the derived one, so the search climbs from type
// through baseName until a type lists the method. An unknown type, or an unknown base on the way,
// ends the climb with false.
bool Registered(const engine::ComponentRegistry& registry, const std::string& type,
                const std::string& method) {
    for (const engine::ComponentType* t = registry.Find(type); t; t = registry.Find(t->baseName)) {
        if (t->methods.count(method)) return true;
        // An empty baseName marks the root of the chain, so the climb ends here without looking up
        // an empty name.
        if (t->baseName.empty()) break;
    }
    return false;
}

using BoundHandlers = testing_support::EngineFixture;

TEST_F(BoundHandlers, EveryHandlerOfTheQuestAndShopScreensIsARegisteredMethod) {
    const std::set<std::string> types = {
        "UIDeliverySelection", "UIDeliveryBox", "UIDeliveryDetail",   "UIDeliveryScrollController",
        "UIQuestController",   "UIQuestBox",    "UIQuestDetail",      "UIQuestLoading",
        "UIQuestComplete",     "UIAchievement", "UIAchievementSlot",  "UIShopController",
        "UIShopSlot",          "UIShopDetail",  "UIShopConfirmation", "UITreasureController"};
    namespace fs = std::filesystem;
    const fs::path bundle = fs::path(testing_support::SourceContentDir()) / "sc_resources";
    std::set<std::string> handlers;
    for (const auto& entry : fs::recursive_directory_iterator(bundle)) {
        if (entry.path().extension() != ".template") continue;
        // The last argument turns parse exceptions off: a template that is not valid JSON comes
        // back as a discarded value and is passed over below, instead of ending the test.
        nlohmann::json root = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
        if (!root.is_discarded()) Collect(root, fs::relative(entry.path(), bundle).string(), handlers, types);
    }
    // With no handlers collected the loop below would check nothing and pass, so an empty set has
    // to fail here.
    ASSERT_FALSE(handlers.empty());
    const engine::ComponentRegistry* registry = engine::ComponentRegistry::Current();
    ASSERT_NE(registry, nullptr);
    for (const std::string& h : handlers) {
        // The cut at the first space removes the file part before the dot is searched, so dots in
        // the file name cannot disturb the split into type and method.
        const std::string call = h.substr(0, h.find(' '));
        const std::size_t dot = call.find('.');
        EXPECT_TRUE(Registered(*registry, call.substr(0, dot), call.substr(dot + 1))) << h;
    }
}

}  // namespace
