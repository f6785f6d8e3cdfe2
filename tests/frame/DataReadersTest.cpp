// The XML fallback readers and the array wrapper of the JSON serializer.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "frame/TempContentFixture.h"
#include "game/frame/JsonHelper.h"
#include "game/frame/XmlManager.h"

using engine::Log;

namespace {

// The default speed is 1, not 0, so a member that was absent from the text can be told from one
// that was read as zero or cleared.
struct XStage {
    std::string id;
    int enemies = 0;
    float speed = 1.0f;
    bool boss = false;
    // The reader works from this list: the names given here are the element names it looks for in
    // the XML.
    ENGINE_FIELDS(XStage, ENGINE_FIELD(id) ENGINE_FIELD(enemies) ENGINE_FIELD(speed) ENGINE_FIELD(boss))
};
// Covers the nested shapes: a list of objects, a list of strings, and an optional that stays empty
// when its element is absent or marked nil.
struct XRoute {
    std::string name;
    std::vector<XStage> stages;
    std::vector<std::string> tags;
    std::optional<int> bonus;
    ENGINE_FIELDS(XRoute, ENGINE_FIELD(name) ENGINE_FIELD(stages) ENGINE_FIELD(tags) ENGINE_FIELD(bonus))
};
// Several members start with a value of their own, so the test can see whether reading replaces
// it, adds to it or leaves it alone.
struct XWorld {
    std::string name = "unnamed";
    std::vector<XRoute> routes;
    std::vector<int> sizes{1, 2};
    std::shared_ptr<XStage> finale = std::make_shared<XStage>();
    // Declared as transient, so the reader must pass over it even though the catalogue below
    // supplies a 9.
    int cachedCount = 0;
    ENGINE_FIELDS(XWorld, ENGINE_FIELD(name) ENGINE_FIELD(routes) ENGINE_FIELD(sizes) ENGINE_FIELD(finale)
                              ENGINE_FIELD_TRANSIENT(cachedCount))
};

// The element names GameData, Route and Stage differ from the struct names on purpose of the
// match: members are found by field name and list items by position, so type names play no part.
const char* kCatalogue = R"(<?xml version="1.0" encoding="utf-8"?>
<GameData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <name>Verdant</name>
  <unknown><deep>ignored</deep></unknown>
  <cachedCount>9</cachedCount>
  <routes>
    <Route>
      <name>Forest</name>
      <stages>
        <Stage><id>s1</id><enemies>3</enemies><speed>1.5</speed><boss>false</boss></Stage>
        <Stage><id>s2</id><boss>true</boss></Stage>
      </stages>
      <tags><string>green</string><string /></tags>
      <bonus>7</bonus>
    </Route>
    <Route><name>Cave</name><bonus xsi:nil="true" /></Route>
  </routes>
  <sizes><int>4</int></sizes>
  <finale><id>end</id><speed>-2</speed></finale>
</GameData>)";

class DataReaders : public TempContentFixture {};

TEST_F(DataReaders, XmlFallbackReadsACatalogueThroughItsFieldDeclarations) {
    // The text is XML although the path ends in .json: the loader is given a key without extension
    // and looks for the .json asset.
    WriteContent("sc_resources/Data/GameData.json", kCatalogue);
    std::optional<XWorld> w = XmlManager::LoadInstanceAsXml<XWorld>("Data/GameData");
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->name, "Verdant");
    EXPECT_EQ(w->cachedCount, 0) << "undeclared and transient members are not read";
    ASSERT_EQ(w->routes.size(), 2u);
    const XRoute& forest = w->routes[0];
    ASSERT_EQ(forest.stages.size(), 2u);
    EXPECT_EQ(forest.stages[0].id, "s1");
    EXPECT_EQ(forest.stages[0].enemies, 3);
    EXPECT_FLOAT_EQ(forest.stages[0].speed, 1.5f);
    EXPECT_TRUE(forest.stages[1].boss);
    EXPECT_EQ(forest.stages[1].enemies, 0) << "absent members keep their defaults";
    EXPECT_FLOAT_EQ(forest.stages[1].speed, 1.0f);
    // The self-closing element counts as an empty string and keeps its place in the list.
    EXPECT_EQ(forest.tags, (std::vector<std::string>{"green", ""}));
    EXPECT_EQ(forest.bonus, 7);
    EXPECT_TRUE(w->routes[1].stages.empty());
    EXPECT_FALSE(w->routes[1].bonus.has_value());
    // The single item replaces the default {1, 2}; appending would give {1, 2, 4}.
    EXPECT_EQ(w->sizes, std::vector<int>{4});
    ASSERT_TRUE(w->finale);
    EXPECT_EQ(w->finale->id, "end");
    EXPECT_FLOAT_EQ(w->finale->speed, -2.0f);

    EXPECT_FALSE(XmlManager::LoadInstanceAsXml<XWorld>("Data/Nope"));
    EXPECT_TRUE(Log::Contains("Asset not found : Assets/SCResources/Data/Nope.json"));
    // An asset that exists but is empty also gives no object, just like a missing one.
    WriteContent("sc_resources/Data/Empty.json", "");
    EXPECT_FALSE(XmlManager::LoadInstanceAsXml<XWorld>("Data/Empty"));
}

TEST_F(DataReaders, BadXmlGivesNoObjectAndOneLine) {
    struct Case {
        const char* xml;
        const char* logged;
    };
    // In order: an unclosed root, a word where a nested number belongs, a fraction in a list of
    // ints, and text without any element. For bad values the logged line must name the field.
    const Case cases[] = {
        {"<GameData><name>x</name>", "XML text cannot be read"},
        {"<GameData><routes><Route><stages><Stage><enemies>many</enemies></Stage></stages></Route></routes></"
         "GameData>",
         "enemies"},
        {"<GameData><sizes><int>1.5</int></sizes></GameData>", "sizes"},
        {"just text", "XML text cannot be read"},
    };
    for (const Case& c : cases) {
        // Two cases expect the same words, so a line left from an earlier case could satisfy a
        // later one.
        Log::ClearCaptured();
        EXPECT_FALSE(XmlManager::DeserializeObject<XWorld>(c.xml)) << c.xml;
        EXPECT_TRUE(Log::Contains(c.logged)) << c.xml;
    }
}

TEST_F(DataReaders, PersistentXmlFilesStayInTheDataFolder) {
    Log::ClearCaptured();
    EXPECT_FALSE(XmlManager::LoadXml<XWorld>("absent"));
    EXPECT_TRUE(Log::Captured().empty()) << "a missing file is not an error";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(engine::Application::persistentDataPath() + "/world.xml") << "<W><name>Local</name></W>";
    auto w = XmlManager::LoadXml<XWorld>("world");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->name, "Local");
    // The last name starts inside the folder but ends above it: "a", back to the folder, then one
    // more step up. Looking only at the first part of a name would miss it.
    for (const char* name : {"../world", "/etc/passwd", "a/../../world"}) {
        Log::ClearCaptured();
        EXPECT_EQ(XmlManager::LoadXMLinPersistentDataPath(name), "") << name;
        EXPECT_TRUE(Log::Contains("leaves the data folder")) << name;
    }
}

TEST_F(DataReaders, JsonHelperWrapsTopLevelArrays) {
    const std::string empty = JsonHelper::ToJson(std::vector<XStage>{});
    EXPECT_NE(empty.find('\n'), std::string::npos) << "written indented";
    engine::OrderedJson parsed;
    // The text is parsed before it is compared, so the indentation does not matter.
    ASSERT_TRUE(engine::ParseJsonText(empty, parsed, nullptr));
    // An empty list is still written as an "Items" member holding an empty array, not as null or a
    // missing member.
    EXPECT_EQ(parsed, engine::OrderedJson({{"Items", engine::OrderedJson::array()}}));
    EXPECT_TRUE(JsonHelper::FromJson<XStage>(empty).empty());
    // Each stage sets a different member, so a mix-up of the two on the way back would show.
    std::vector<XStage> stages(2);
    stages[0].id = "a";
    stages[1].enemies = 4;
    auto back = JsonHelper::FromJson<XStage>(JsonHelper::ToJson(stages));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].id, "a");
    EXPECT_EQ(back[1].enemies, 4);
    EXPECT_TRUE(JsonHelper::FromJson<int>("[1,2]").empty()) << "a bare array is not a wrapper";
}

}  // namespace
