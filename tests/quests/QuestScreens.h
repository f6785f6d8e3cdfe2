#pragma once
// Small stand-ins for the quest screens' scene objects, built in code: a quest box with its texts
// and button, the refresh-choice popup, an alacrity offer with charges.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/items/BundleController.h"
#include "game/items/UIShopConfirmation.h"
#include "game/quests/BoardRefresh.h"
#include "game/quests/UIQuestBox.h"
#include "support/EngineFixture.h"

namespace quest_screens {

inline engine::GameObject* Ui(const char* name, engine::GameObject* parent) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
}
template <class T>
engine::Ref<T> Child(const char* name, engine::GameObject* parent) {
    return engine::Ref<T>(Ui(name, parent)->AddComponent<T>());
}

/// An inactive box template under parent.
inline UIQuestBox* MakeBox(engine::GameObject* parent) {
    engine::GameObject* go = Ui("Box", parent);
    auto* box = go->AddComponent<UIQuestBox>();
    box->title = Child<engine::Text>("Title", go);
    box->desc = Child<engine::Text>("Desc", go);
    box->progress = Child<engine::Text>("Progress", go);
    box->progressBar = Child<engine::Image>("Bar", go);
    box->removeBtn = Child<engine::Button>("Action", go);
    box->buttonLabel = Child<engine::Text>("ActionLabel", go);
    go->SetActive(false);
    return box;
}

/// An inactive refresh-choice popup under parent.
inline UIShopConfirmation* MakeConfirmation(engine::GameObject* parent) {
    engine::GameObject* go = Ui("Confirm", parent);
    auto* popup = go->AddComponent<UIShopConfirmation>();
    popup->gemButton = Child<engine::Button>("Gem", go);
    popup->adsButton = Child<engine::Button>("Ad", go);
    popup->adsButtonLabel = Child<engine::Text>("AdLabel", go);
    go->SetActive(false);
    return popup;
}

/// An offer controller whose alacrity offer is bought and holds that many charges.
inline std::shared_ptr<BundleStatus> GiveCharges(int charges) {
    auto* bundles = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
    BundleList ring;
    ring.bundleID = BoardRefresh::kChargeOffer;
    BundleItem item;
    item.id = "ITEM-206";
    item.baseAmount = 2;
    item.resetThreshold = 1440;
    ring.bundleItems = {item};
    bundles->defaultSettings.bundleLists = {ring};
    auto status = std::make_shared<BundleStatus>();
    status->bundleID = BoardRefresh::kChargeOffer;
    status->purchased = true;
    status->value = charges;
    status->timeUnix = std::to_string(testing_support::kFixedDateMs);
    bundles->statusWrapper.bundleStatus = {status};
    return status;
}

}  // namespace quest_screens
