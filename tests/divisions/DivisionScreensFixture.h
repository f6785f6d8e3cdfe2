#pragma once
// The division fixture with what the donation, reward and quest screens need: the inventory on
// the knight, the division's route cleared for the desk and a division joined on both sides.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/divisions/DivisionAddOns.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/LevelSave.h"
#include "game/town/NPCController.h"
#include "tests/divisions/DivisionFixture.h"

class DivisionScreensFixture : public DivisionFixture {
  protected:
    void SetUp() override {
        DivisionFixture::SetUp();
        inventory = knight->gameObject()->AddComponent<InventoryController>();
        auto route = std::make_shared<LevelSave>("Rovu Ruvoduz");
        route->stageCount = 5;
        for (int i = 0; i < 5; ++i) route->stageSaves.push_back(std::make_shared<StageSave>(10.0f, false));
        slot->levelSaves.push_back(route);
        slot->divisionPlayerID = 12;
        slot->divisionID = 2;
        server.Edit([](Fake::State& s) {
            s.spid = 12;
            s.did = 2;
            s.totalCredit = 2500;
            s.worldRanking = 7;
            s.totals = {100, 300, 200};
        });
    }

    /// Holds `quantity` of the item (a fresh stack, replacing what was held).
    void Hold(const std::string& id, int quantity) {
        inventory->Remove(id);
        if (quantity > 0)
            inventory->Add(std::make_shared<ItemData::SimpleItem>(id, quantity, 0), false, false);
    }
    int Held(const std::string& id) {
        InventoryController::StackPtr stack = inventory->GetItemInInventory(id);
        return stack ? stack->quantity : 0;
    }
    /// Talks to the division desk and waits until its screen is up.
    void TalkToDesk() {
        if (!desk) {
            auto* go = engine::GameObject::Create("division_desk");
            go->AddComponent<NPCController>();
            desk = go->AddComponent<DivisionOverall>();
        }
        NPCController::setInteractedNPC(desk->npcComp());
        desk->CheckPlayer();
        Answer();
        StepFrames(10, kFrame);
    }
    bool Logged(const std::string& part) {
        for (const auto& line : engine::Log::Captured())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

    InventoryController* inventory = nullptr;
    DivisionOverall* desk = nullptr;
};
