#include "game/dialogue/UIProfileBonds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "game/dialogue/UIBondBox.h"
#include "game/frame/InitController.h"
#include "game/frame/Resources.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/town/NPC.h"

namespace {
bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
void ShowImage(engine::Image* image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}
}  // namespace

void UIProfileBonds::OnEnable() {
    InitController* init = InitController::Instance();
    if (init && init->isGameState()) Populate();
}

void UIProfileBonds::Populate() {
    engine::Transform* container = bondBoxContainer.get();
    InitController* init = InitController::Instance();
    std::shared_ptr<CharData> chars = init ? init->curCharData() : nullptr;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!container || !chars || !slot) return;
    for (int i = container->childCount() - 1; i >= 0; --i)
        if (engine::Transform* child = container->GetChild(i)) engine::Object::Destroy(child->gameObject());
    auto* box = Quillora::Resources::Load<UIBondBox>(bondBoxTemplate, CachedObjectTag::PROFILE);
    if (!box) {
        engine::Log::Warningf("Bonds page: no bond box template at '{}'", bondBoxTemplate);
        return;
    }
    bool first = true;
    for (const auto& npc : chars->npcs) {
        if (!npc || !npc->dateable.isDateable) continue;
        engine::GameObject* made = engine::Instantiate(box->gameObject(), container->gameObject());
        UIBondBox* live = made ? made->GetComponent<UIBondBox>() : nullptr;
        if (!live) continue;
        made->SetActive(true);
        const bool unlocked =
            Holds(slot->unlockedDateables, npc->prefabID) || Holds(slot->unlockedNPCs, npc->prefabID);
        std::shared_ptr<NPC::Save> save = unlocked ? slot->GetNPCSave(chars.get(), npc->prefabID) : nullptr;
        live->UpdateThis(*npc, save ? save->Love() : 0.0f, unlocked);
        ShowImage(live->connectorCenter.get(), !first);
        ShowImage(live->connectorLeft.get(), !first);
        ShowImage(live->connectorRight.get(), !first);
        first = false;
    }
}

void UIProfileBonds::MemoryButtonClicked(const std::string& npcName) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    try {
        popups->OpenPopup("Memories");
    } catch (const PopupNotFoundException&) {
        engine::Log::Warningf("Bonds page: no \"Memories\" popup for {}", npcName);
    }
}
