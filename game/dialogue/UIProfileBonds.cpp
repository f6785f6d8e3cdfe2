/*
 * Keeps one box on the page for each dateable NPC and refreshes them when the page is enabled
 * during play. Setup works in two passes over the catalogue: the first counts the dateable NPCs
 * and grows bondBoxes to that number, the second walks the same NPCs with the same test, so the
 * j-th dateable NPC meets the j-th box. madeList_ makes the search for the template a one-time
 * step. MemoryButtonClicked stands apart from this and uses only the popup manager and the
 * memories screen.
 */
#include "game/dialogue/UIProfileBonds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "game/dialogue/UIBondBox.h"
#include "game/dialogue/UIMemoriesController.h"
#include "game/frame/InitController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/records/NPC.h"

namespace {
// An exact, case-sensitive match by linear search; an empty list holds nothing.
bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
// A box without one of its connector images is accepted.
void ShowImage(engine::Image* image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}
}  // namespace

// Outside the game state nothing is built and madeList_ stays false, so the template search waits
// for the first showing during play.
void UIProfileBonds::OnEnable() {
    InitController* init = InitController::Instance();
    if (init && init->isGameState()) Setup();
}

void UIProfileBonds::Setup() {
    engine::Transform* container = bondBoxContainer.get();
    if (!madeList_) {
        // Set before the search, so a search that finds no box warns once and is not repeated.
        madeList_ = true;
        bondBoxes.clear();
        UIBondBox* first = nullptr;
        if (container)
            for (int i = 0; i < container->childCount() && !first; ++i)
                if (engine::Transform* child = container->GetChild(i))
                    first = child->gameObject()->GetComponent<UIBondBox>();
        if (first)
            bondBoxes.emplace_back(first);
        else
            engine::Log::Warning("Bonds page: no bond box under the container");
    }
    InitController* init = InitController::Instance();
    std::shared_ptr<CharData> chars = init ? init->curCharData() : nullptr;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!container || !chars || !slot || bondBoxes.empty()) return;
    UIBondBox* first = bondBoxes.front().get();
    if (!first) return;

    std::size_t dateables = 0;
    for (const auto& npc : chars->npcs)
        if (npc && npc->dateable.isDateable) ++dateables;
    // The template counts as a box: with 5 dateable NPCs and only the template, 4 copies are made,
    // their names ending in 1 to 4.
    while (bondBoxes.size() < dateables) {
        engine::GameObject* made = engine::Instantiate(first->gameObject(), container->gameObject());
        UIBondBox* copy = made ? made->GetComponent<UIBondBox>() : nullptr;
        // A failed copy does not grow the list, so going on would repeat this loop forever.
        if (!copy) break;
        made->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        made->setName(first->gameObject()->name() + " " + std::to_string(bondBoxes.size()));
        bondBoxes.emplace_back(copy);
    }

    std::size_t j = 0;
    for (const auto& npc : chars->npcs) {
        if (!npc || !npc->dateable.isDateable) continue;
        // Reached when copying stopped early; the remaining NPCs get no box.
        if (j >= bondBoxes.size()) break;
        UIBondBox* box = bondBoxes[j].get();
        if (box) {
            box->gameObject()->SetActive(true);
            const bool met =
                Holds(slot->unlockedDateables, npc->prefabID) || Holds(slot->unlockedNPCs, npc->prefabID);
            std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars.get(), npc->prefabID);
            ShowImage(box->connectorCenter.get(), j > 0);
            ShowImage(box->connectorLeft.get(), j > 0);
            ShowImage(box->connectorRight.get(), j > 0);
            box->UpdateThis(*npc, met && save ? save->Love() : 0.0f, met);
        }
        // Advances even when the box is gone, so later NPCs keep their own places.
        ++j;
    }
}

// The memories screen is looked up only after the popup is open, and the current popup is hidden
// last. When the popup is not registered, the early return leaves the page showing.
void UIProfileBonds::MemoryButtonClicked(const std::string& npcName) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    try {
        popups->OpenPopup("Memories");
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warning(std::string("The memories cannot open: ") + e.what());
        return;
    }
    if (UIMemoriesController* memories = UIMemoriesController::Instance()) memories->SetupPopup(npcName);
    popups->HidePopup();
}
