/*
 * Fills one box of the bonds page from an NPC record and a love value, and passes a press of its
 * memory button on to that page. UpdateThis stores the record's display name and
 * MemoryButtonClicked later hands over the same name, so the box has to be filled before its
 * button is pressed. Each bound widget is checked on its own, so an unset reference leaves out
 * just that piece.
 */
#include "game/dialogue/UIBondBox.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "game/dialogue/MemoryController.h"
#include "game/dialogue/UIProfileBonds.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/Misc.h"
#include "game/frame/Resources.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIMainProfile.h"
#include "game/records/NPC.h"

namespace {
constexpr const char* kPortraitPath = "Sprites/UI/Bonds/bonds_";
constexpr const char* kLockedColour = "100400FF";

// The character functions are undefined for negative values, so each byte passes through unsigned
// char here and in Upper.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
void SetWidth(engine::Image* image, float width) {
    engine::RectTransform* rect = image ? image->rectTransform() : nullptr;
    if (!rect) return;
    engine::Vector2 size = rect->sizeDelta();
    size.x = width;
    rect->setSizeDelta(size);
}
}  // namespace

void UIBondBox::UpdateThis(const NPC& npc, float love, bool enabled) {
    name = npc.displayName;
    LocalizationManager* lm = Lm();
    bondDisplayName = lm ? lm->GetLocalText(npc.prefabID) : npc.prefabID;

    if (engine::Image* portrait = avatar.get()) {
        const std::string path = kPortraitPath + Lower(name);
        // The sprite key changes only after the texture has loaded. On a miss the previous sprite
        // stays, and the tint below is still applied.
        if (Quillora::Resources::Load<engine::TextureAsset>(path, CachedObjectTag::PROFILE)) {
            portrait->setSpriteKey(Quillora::Resources::KeyOf(path));
            portrait->SetNativeSize();
        } else {
            engine::Log::Warningf("Bond box: no portrait at {}", path);
        }
        portrait->setColor(enabled ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : Misc::HexToColor(kLockedColour));
    }
    if (engine::Text* label = nameLabel.get()) label->setText(enabled ? Upper(bondDisplayName) : "???");

    bool hasMemories = false;
    if (enabled) {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        InitController* init = InitController::Instance();
        const CharData* chars = init ? init->curCharData().get() : nullptr;
        std::shared_ptr<NPC::Save> save = slot ? slot->GetNPCSave(chars, Lower(name)) : nullptr;
        // A name of two words never matches in lower case alone; the NPC id always does.
        if (!save && slot) save = slot->GetNPCSave(chars, npc.prefabID);
        MemoryController* memories = MemoryController::Instance();
        // The button needs a save record, a memory controller and at least one memory; a locked
        // box skips this lookup and hides it.
        hasMemories = save && memories && !memories->GetMemoryStatusesByTargetID(save->prefabID).empty();
    }
    if (engine::Button* button = memoryButton.get()) button->gameObject()->SetActive(hasMemories);

    const float whole = std::floor(love);
    const float part = love - whole;
    // A love of 2.5 gives whole 2 and part 0.5: hearts 0 and 1 get the full width, heart 2 gets 40
    // of 80, and the rest are hidden. A love of exactly 3 has no part, so heart 3 stays hidden
    // instead of showing at zero width.
    for (std::size_t i = 0; i < heartIcons.size(); ++i) {
        engine::Image* heart = heartIcons[i].get();
        if (!heart) continue;
        const float index = static_cast<float>(i);
        const bool shown = index < whole || (index == whole && part > 0.0f);
        heart->gameObject()->SetActive(shown);
        if (!shown) continue;
        SetWidth(heart, index == whole ? part * heartIconWidth : heartIconWidth);
    }
}

void UIBondBox::MemoryButtonClicked() {
    UIMainProfile* profile = UIMainProfile::Instance();
    UIProfileBonds* bonds = profile ? profile->profileBonds.get() : nullptr;
    if (!bonds) {
        engine::Log::Warning("Bond box: no bonds page to open the memories from");
        return;
    }
    bonds->MemoryButtonClicked(name);
}
