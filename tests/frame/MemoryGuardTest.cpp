// The memory guard: set-ups empty the asset cache every time and unload only when the world
// changed; the forced request clears at most once per 30 s and never in battle; the low-memory
// warning only logs the figures.
#include <gtest/gtest.h>

#include "MainControllerFixture.h"
#include "engine/assets/Bundle.h"
#include "game/frame/Resources.h"
#include "game/frame/ScMemoryController.h"

namespace {

class MemoryGuardTest : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        auto data = std::make_shared<GameData>();
        for (const char* name : {"Alpha", "Beta"}) {
            auto w = std::make_shared<GameData::World>();
            w->name = name;
            data->worlds.push_back(w);
        }
        AddInit()->_curGameData = data;
        slot = SlotWithStages(1);
        UseSlot(slot);
        engine::GameObject::Create("Resources")->AddComponent<Quillora::Resources>();
        guard = engine::GameObject::Create("Guard")->AddComponent<ScMemoryController>();
        Step(kFrame);  // registration finds both controllers
    }

    /// Loads one text asset through the cache; the bundle keeps it while the cache holds it.
    void LoadOne() {
        auto asset = Quillora::Resources::Load<engine::TextAsset>("Data/GameDataJSON", CachedObjectTag::NONE);
        ASSERT_TRUE(asset);
        ASSERT_FALSE(Quillora::Resources::cachedObjects().empty());
        loaded = asset;
    }
    /// The asset LoadOne loaded is still held by the bundle (not unloaded).
    bool stillLoaded() const { return !loaded.expired(); }

    std::weak_ptr<const engine::TextAsset> loaded;

    std::shared_ptr<SaveSlot> slot;
    ScMemoryController* guard = nullptr;
};

TEST_F(MemoryGuardTest, SetupsEmptyTheCacheEachTimeAndUnloadOnlyOnANewWorld) {
    LoadOne();
    town->OnSetupVillage.Invoke(*town);
    EXPECT_TRUE(Quillora::Resources::cachedObjects().empty());
    EXPECT_FALSE(stillLoaded()) << "the first set-up of a run always unloads";
    EXPECT_EQ(guard->loadedCurrentWorldName, "Alpha");

    LoadOne();
    battle->OnSetupBattle.Invoke(*battle);
    EXPECT_TRUE(Quillora::Resources::cachedObjects().empty());
    EXPECT_TRUE(stillLoaded()) << "same world: nothing unloaded";

    slot->setCurrentWorldIndex(1);
    town->OnSetupVillage.Invoke(*town);
    EXPECT_FALSE(stillLoaded());
    EXPECT_EQ(guard->loadedCurrentWorldName, "Beta");
}

TEST_F(MemoryGuardTest, ForcedRequestClearsOnceInThirtySecondsAndNeverInBattle) {
    LoadOne();
    guard->EmergencyUnloadMemory("true");
    EXPECT_TRUE(Quillora::Resources::cachedObjects().empty()) << "entries of no required tag go at once";
    EXPECT_TRUE(stillLoaded());
    Step(0.12);
    EXPECT_FALSE(stillLoaded()) << "unloaded after 0.1 s";

    LoadOne();
    Step(10.0);
    guard->EmergencyUnloadMemory("true");
    Step(0.2);
    EXPECT_FALSE(Quillora::Resources::cachedObjects().empty()) << "locked for 30 s";
    Step(20.5);
    guard->EmergencyUnloadMemory("true");
    EXPECT_TRUE(Quillora::Resources::cachedObjects().empty()) << "the lock is over";

    EnterBattle();
    LoadOne();
    Step(31.0);
    guard->EmergencyUnloadMemory("true");
    Step(0.2);
    EXPECT_FALSE(Quillora::Resources::cachedObjects().empty());
}

TEST_F(MemoryGuardTest, LowMemoryWarningOnlyLogsTheFigures) {
    LoadOne();
    engine::Log::ClearCaptured();
    rt().BroadcastLowMemory();
    const auto lines = engine::Log::Captured();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].text.rfind("Effective Memory is ", 0), 0u);
    EXPECT_EQ(lines[1].text.rfind("currentMemory Memory is ", 0), 0u);
    EXPECT_EQ(lines[2].text.rfind("memoryFilledRate Memory is ", 0), 0u);
    EXPECT_FALSE(Quillora::Resources::cachedObjects().empty());
}

}  // namespace
