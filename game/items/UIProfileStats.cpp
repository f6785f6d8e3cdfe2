#include "game/items/UIProfileStats.h"

#include "engine/core/Time.h"
#include "game/frame/InitController.h"
#include "game/items/UIProfileController.h"

namespace {
bool InGameState() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}
}  // namespace

UIProfileController* UIProfileStats::profileUI() {
    if (!tryGetProfileUI_) {
        tryGetProfileUI_ = true;
        profileUI_ = engine::Ref<UIProfileController>(GetComponentInChildren<UIProfileController>(true));
    }
    return profileUI_.get();
}

void UIProfileStats::OnEnable() {
    if (!InGameState()) return;
    InitPanel();
}

void UIProfileStats::InitPanel() {
    // The header is all the panel holds until the inventory's equipment exists.
    if (UIProfileController* header = profileUI()) header->UpdateProfile(false);
}

void UIProfileStats::RemoveEquipImage() {
    for (auto& icon : itemIcons)
        if (engine::Image* image = icon.get()) image->setSprite(nullptr);
}

void UIProfileStats::Update() {
    if (engine::Time::frameCount() % 2 == 0 || !InGameState()) return;
    if (UIProfileController* header = profileUI()) header->UpdateHP();
}
