#pragma once
// The refresh-choice popup of the shop, the boards, the division quests, the premium shop and
// the recovery panel: gems (choice 1), an ad or an alacrity charge (2), or close (3). The opener
// sets requiredGem and the ad button's look and listens on choiceSelected; handlers are dropped
// when the popup is disabled or destroyed.
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class UIShopConfirmation : public CachedObject {
  public:
    engine::Event<int> choiceSelected;
    engine::Ref<engine::Text> descLabel;
    engine::Ref<engine::Button> gemButton, adsButton;
    engine::Ref<engine::GameObject> dim;
    engine::Ref<engine::Text> gemButtonLabel, adsButtonLabel;
    engine::Ref<engine::Image> adsIcon;
    std::string adsSprite;  // the default ad icon
    int requiredGem = 0;

    static constexpr float kHiddenY = 3000.0f;

    /// Slides the popup in or out (or places it at once) and fades its dim.
    void ShowPopup(bool show, bool tween);
    void GemButtonClicked() { choiceSelected.Invoke(1); }
    void WatchAdsButtonClicked() { choiceSelected.Invoke(2); }
    /// Raises 3, then slides the popup out.
    void CloseButtonClicked();
    void ClearListener() { choiceSelected.RemoveAllListeners(); }

    void OnEnable() override;
    void OnDisable() override { ClearListener(); }
    void OnDestroy() override { ClearListener(); }
    std::string_view typeName() const override { return "UIShopConfirmation"; }

    ENGINE_FIELDS(UIShopConfirmation,
                  ENGINE_FIELD(descLabel) ENGINE_FIELD(gemButton) ENGINE_FIELD(adsButton) ENGINE_FIELD(dim)
                      ENGINE_FIELD(gemButtonLabel) ENGINE_FIELD(adsButtonLabel) ENGINE_FIELD(adsIcon)
                          ENGINE_FIELD(adsSprite) ENGINE_FIELD(requiredGem))
};
