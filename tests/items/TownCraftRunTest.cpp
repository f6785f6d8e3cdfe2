// A seeded run in the town with the shipped screens: the blacksmith is opened at his stall, the
// first-upgrade tutorial's off hand is tapped and upgraded on the item panel, then the alchemist
// is opened and the infuse button is held through a level-up. Two runs from one start give one
// digest of what a player could see and what the slot holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Bundle.h"
#include "engine/core/Time.h"
#include "engine/crypto/Digest.h"
#include "engine/json/Json.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "frame/MainControllerFixture.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/items/InventoryController.h"
#include "game/items/UIBlacksmithController.h"
#include "game/items/UIBlacksmithSet.h"
#include "game/items/UIInventorySlot.h"
#include "game/items/UIItemDisplay.h"
#include "game/items/UIPotionUpgrade.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"
#include "game/town/NPCAddOn.h"

namespace {

// Plays a whole visit to two town screens twice and compares the results. Build sets up the world,
// Play drives the screens and writes what it sees to the trail, and the test starts over in
// between. Both runs must count the same frames, so waits are made in frames and not in real time.
class TownCraftRun : public MainControllerFixture {
  protected:
    /// Everything a run sees, from one start: a new slot in the town with the novice set found.
    void Build() {
        InitController* init = AddInit();
        // The catalogues are loaded again for each run, so nothing the first run did to them can
        // reach the second.
        init->_curGameData = GameData::Load();
        init->_curItemData = ItemData::Load();
        init->_curCharData = CharData::Load();
        ASSERT_TRUE(init->_curGameData && init->_curItemData);
        init->setCurState(InitController::State::Game);
        GiveKnightHealth();
        UseSlot(SlotWithStages(1));
        slot = main->saveSlot();
        slot->coin = 5000;
        inventory = knight->inventory();
        engine::GameObject::Create("UIGame")->AddComponent<UIGameController>();
        for (const char* id : {"ARMOUR-31", "ARMOUR-32", "ARMOUR-33", "ARMOUR-34", "ARMOUR-30"})
            inventory->Add(std::make_shared<ItemData::SimpleItem>(id, 1, 0), false, false);
        // The id is part of the slot's JSON, which goes into the digest, so it has to be the same
        // in both runs.
        slot->playerID = "knight-1";  // a new slot's id is drawn at random
        // What this world's alchemist takes for the potion.
        for (const auto& m : UIPotionUpgrade::OfferedMaterials(*init->_curItemData->GetArmour("ARMOUR-30")))
            inventory->Add(std::make_shared<ItemData::SimpleItem>(m.itemID, 60), false, false);
        // Equip needs somewhere to report this flag; the run does not read it.
        bool dual = false;
        ASSERT_TRUE(inventory->Equip("ARMOUR-31", dual));
        ASSERT_TRUE(inventory->Equip("ARMOUR-30", dual));
        // With this flag unset the blacksmith still has an upgrade tutorial to show, which is
        // where Play gets the cell it taps.
        slot->tut_upgrade = false;

        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto manager =
            engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/UI/PopupManager.template");
        ASSERT_TRUE(manager && manager->root());
        popups = engine::Instantiate(manager->root(), canvas)->GetComponent<PopupManager>();
        ASSERT_NE(popups, nullptr);
        // Replaces the prefab's own list with the three screens this run opens. The list has to be
        // in place before PopulatePopupArray goes through it below.
        popups->popupKeys.clear();
        for (const char* name : {"Blacksmith", "Item Display", "Alchemy"})
            popups->popupKeys.push_back(std::string("Assets/SCResources/Prefabs/UI/Popups/") + name +
                                        ".template");
        LocalizationManager* lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        popups->StartRoutine(popups->PopulatePopupArray());
        // Gives the language and popup routines some frames to run before an NPC asks for a
        // screen.
        StepFrames(5);
        smith = engine::GameObject::Create("Blacksmith NPC")->AddComponent<ArmourUpgrade>();
        alchemist = engine::GameObject::Create("Alchemist NPC")->AddComponent<PotionUpgrade>();
    }

    // A null button fails the test and leaves this helper, not its caller. The assertion needs a
    // function returning void, which is why the tap is not written out in Play.
    static void Tap(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        engine::PointerEventData e;
        b->OnPointerClick(e);
    }
    // The trail is hashed with the slot and also compared on its own, so a replay that differs can
    // be read line by line and not just as two unequal digests.
    void Note(const std::string& what) { trail += what + "\n"; }

    /// Plays the run and gives its digest.
    std::string Play() {
        Build();
        // The blacksmith: the tutorial points at the off hand, which a new game can pay for.
        smith->Interact();
        StepFrames(60);
        UIBlacksmithController* blacksmith = UIBlacksmithController::Instance();
        EXPECT_NE(blacksmith, nullptr);
        // Play returns a string, so it cannot use the ASSERT macros. It pairs an EXPECT with an
        // early return instead, and the empty string tells the test that the run broke off.
        if (!blacksmith || blacksmith->blacksmithSets.empty()) return "";
        UIBlacksmithSet* novice = blacksmith->blacksmithSets[0].get();
        UIInventorySlot* cell = novice ? novice->tutUpgradeSlot() : nullptr;
        EXPECT_NE(cell, nullptr) << "the tutorial's cell";
        if (!cell) return "";
        Note("tutorial " + novice->title->text() + " " + std::to_string(novice->slots.size()));
        engine::PointerEventData e;
        cell->OnPointerClick(e);
        StepFrames(60);
        UIItemDisplay* panel = UIItemDisplay::Instance();
        EXPECT_TRUE(panel && panel->gameObject()->activeInHierarchy()) << "the item panel";
        if (!panel) return "";
        // Taken before the tap, since the upgrade pays from the same slot and the trail shows the
        // balance on both sides of it.
        const int coins = slot->coin;
        Tap(panel->btnUpgrade.get());
        // Waits until the panel says it can be closed, for at most 600 frames, so an upgrade that
        // does not finish fails the checks and does not hang the test.
        for (int i = 0; i < 600 && !panel->canClose; ++i) StepFrames(1);
        Note("upgraded " + panel->activeItem->id + " to " + std::to_string(panel->activeItem->itemLevel) +
             ", coins " + std::to_string(coins) + " -> " + std::to_string(slot->coin));
        EXPECT_EQ(slot->GetItem("ARMOUR-32")->itemLevel, 1);
        StepFrames(120);
        Tap(panel->btnBack.get());
        StepFrames(60);
        Tap(blacksmith->btnClose.get());
        StepFrames(60);

        // The alchemist: hold the infuse button until the healing track levels up.
        alchemist->Interact();
        StepFrames(60);
        UIPotionUpgrade* alchemy = UIPotionUpgrade::Instance();
        EXPECT_NE(alchemy, nullptr);
        if (!alchemy) return "";
        // The choice of potion is given 30 frames to take effect, because the trigger and
        // currentUpgrade are read straight after it.
        alchemy->OnPotionButtonClicked(1);
        StepFrames(30);
        auto* trigger =
            alchemy->upgradeBtn ? alchemy->upgradeBtn->GetComponent<ButtonEventExtensionTrigger>() : nullptr;
        EXPECT_NE(trigger, nullptr);
        if (!trigger || !alchemy->currentUpgrade) return "";
        Note("infusing " + alchemy->currentUpgrade->itemID);
        const int before = slot->GetPotionSave(alchemy->activePotionData)->level_healing();
        // The press is not released until after the loop, so the infusing goes on as it would
        // under a held finger. The level is read again on each pass because it lives in the save.
        trigger->OnPointerDown(e);
        for (int i = 0; i < 1200 && slot->GetPotionSave(alchemy->activePotionData)->level_healing() == before;
             ++i)
            StepFrames(1);
        // Holds on for another 30 frames after the level-up. The check for exactly one level more
        // then also covers that these frames bring no second one.
        StepFrames(30);
        trigger->OnPointerUp(e);
        StepFrames(180);
        const auto potion = slot->GetPotionSave(alchemy->activePotionData);
        EXPECT_EQ(potion->level_healing(), before + 1);
        Note("healing level " + std::to_string(potion->level_healing()) + " herbs " +
             std::to_string(slot->totalHerbsInfused) + " " + alchemy->healingText->text());
        // Puts the frame count into the digest. Two runs that end in the same state but waited a
        // different number of frames in the loops above do not count as equal.
        Note("frame " + std::to_string(engine::Time::frameCount()));
        lastJson = engine::ToJson(*slot);
        return engine::crypto::Md5Hex(trail + lastJson);
    }

    // Build fills the slot and the pointers below anew. Between StartOver and the next Build they
    // still refer to the previous run and must not be used.
    std::shared_ptr<SaveSlot> slot;
    InventoryController* inventory = nullptr;
    PopupManager* popups = nullptr;
    ArmourUpgrade* smith = nullptr;
    PotionUpgrade* alchemist = nullptr;
    std::string trail, lastJson;
};

TEST_F(TownCraftRun, UpgradingAndInfusingFromTheTownReplaysToOneDigest) {
    const std::string first = Play();
    ASSERT_FALSE(first.empty()) << trail;
    const std::string firstTrail = trail;
    const std::string firstJson = lastJson;
    StartOver();
    // The trail is a member that Note appends to; left as it is, the second digest would also
    // cover the first run's lines.
    trail.clear();
    const std::string second = Play();
    EXPECT_EQ(trail, firstTrail);
    EXPECT_EQ(second, first);
    if (firstJson != lastJson) {
        // Finds the first differing character and prints up to 200 from 80 before it: a difference
        // at 300 shows 220 to 419, one at 50 starts at 0. If the second text is a shorter prefix,
        // reading it at its own length gives a null character, which ends the loop.
        std::size_t at = 0;
        while (at < firstJson.size() && firstJson[at] == lastJson[at]) ++at;
        ADD_FAILURE() << firstJson.substr(at > 80 ? at - 80 : 0, 200) << "\n---\n"
                      << lastJson.substr(at > 80 ? at - 80 : 0, 200);
    }
}

}  // namespace
