/*
 * Holds the panel's widget references, the running state of an infusion hold and of the token
 * carousel, and the handlers that buttons and scroll events call. The widgets and tuning values
 * are registered in the field list near the end, while progress members are left out of it and
 * start from the defaults written here. Thin overloads feed one shared method each: both arrows go
 * through OnBtn_Arrow, and the short forms of UpdateDetails and UpgradeDelay fill in the usual
 * arguments.
 */
#pragma once
// The "Ranking" screen: the licence card, the rank experience bar, the rank's idle-reward bonuses
// and a carousel of the rank tokens. Holding the infuse button repeats infusions ever faster;
// a step raised pauses the hold for the level-up sequence, which resumes it while still held.
#include <string>
#include <vector>

#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/UIPotionMaterial.h"
#include "game/presentation/UITooltip.h"
#include "game/town/UILicenseController.h"

class UIRankingController : public Singleton<UIRankingController> {
  public:
    static constexpr const char* kLevelUpSequence = "levelup_sequence";

    engine::Ref<engine::Image> blocker;
    engine::Ref<engine::Text> titleLabel, percentageLabel;
    engine::Ref<engine::Button> leftBtn, rightBtn, upgradeBtn, closeBtn;
    engine::Ref<engine::Text> coinGainLabel, expGainLabel, itemGainLabel;
    engine::Ref<UILicenseController> license;
    engine::Ref<engine::Animator> licenseAnimator;
    engine::Ref<engine::RectTransform> bottomButtonParent;
    engine::Ref<engine::Image> currentBar, bar, rankBackgroundBar;
    // Not in the field list, so it starts at 0 whatever the template holds.
    float startScroll = 0.0f;
    // The 0.08 is only a default: the field is registered, so loaded data can replace it.
    float threshold = 0.08f;
    engine::Ref<engine::GameObject> slidingDotParent;
    engine::Ref<engine::Image> slidingDot, slidingDotSelected;
    std::vector<std::string> capSprites, suitSprites;
    engine::Ref<engine::Text> codeLabel;
    engine::Ref<engine::Image> expImage;
    std::string chinaExpIcon;
    engine::Ref<UIPotionMaterial> materialSelection;
    engine::Ref<engine::GameObject> scrollParent;
    engine::Ref<engine::ScrollRect> scrollView;
    // Left out of the field list, unlike potionUpgrades below, so code has to fill it before use;
    // it starts empty.
    std::vector<engine::Ref<UIPotionMaterial>> potionMats;
    std::vector<engine::Ref<engine::ParticleSystem>> potionUpgrades;
    std::vector<std::string> expBarSprites, rankBgBarSprites;
    std::vector<engine::Color> rankColors;
    engine::Ref<UITooltipChild> tooltip;
    bool canUpgrade = true;
    // This count sets the pace through UpgradeDelay, so a value carried over from an earlier hold
    // would make the next hold start at the faster pace.
    std::int32_t upgradeTime = 0;
    std::vector<engine::Ref<engine::Image>> slidingDots;
    bool firstLoad = false;

    /// Seconds to the next infusion of a hold, by the infusions done so far.
    static float UpgradeDelay(int upgradeTime);
    // Uses the panel's own count; the static form lets the pace be worked out for any count
    // without a panel.
    float UpgradeDelay() const { return UpgradeDelay(upgradeTime); }

    void SetupUI(bool justUpgraded);
    engine::Routine InitPanel();
    void UpdateDetails(float percentage, bool toAnimate);
    // The plain refresh: percentage 1.0 and no animation.
    void UpdateDetails() { UpdateDetails(1.0f, false); }
    void PlayAnimation();
    void OnBtn_Upgrade();
    void TurnInButtonDown();
    void TurnInButtonUp();
    engine::Routine ContinueTurnIn();
    void UpdateUpgradeBtn(bool checkSame);
    void OnBtn_Arrow(engine::Button* source);
    // OnBtn_Arrow tells the direction from the button it is handed, so each wrapper must pass its
    // own; an unset reference arrives there as null.
    void OnBtn_Left() { OnBtn_Arrow(leftBtn.get()); }
    void OnBtn_Right() { OnBtn_Arrow(rightBtn.get()); }
    void OnStartScroll();
    void OnStopScroll();
    void MoveSlidingDot(int index);
    void MoveScrollView(float endPosition, bool tween, float speed);
    void ShowTooltip(engine::GameObject* source);
    /// ShowTooltip for the bonus object of that name (templates bind the name).
    void ShowTooltipByName(std::string name);
    void HideTooltip();
    void OnBtn_Close();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIRankingController"; }

    // A member added above is neither read nor copied by the registry until it is listed here.
    // Run-time state such as canUpgrade, upgradeTime, slidingDots and firstLoad stays out on
    // purpose of that rule, so it does not travel with a template.
    ENGINE_FIELDS(
        UIRankingController,
        ENGINE_FIELD(blocker) ENGINE_FIELD(titleLabel) ENGINE_FIELD(percentageLabel) ENGINE_FIELD(leftBtn)
            ENGINE_FIELD(rightBtn) ENGINE_FIELD(upgradeBtn) ENGINE_FIELD(closeBtn) ENGINE_FIELD(coinGainLabel)
                ENGINE_FIELD(expGainLabel) ENGINE_FIELD(itemGainLabel) ENGINE_FIELD(license)
                    ENGINE_FIELD(licenseAnimator) ENGINE_FIELD(bottomButtonParent) ENGINE_FIELD(currentBar)
                        ENGINE_FIELD(bar) ENGINE_FIELD(rankBackgroundBar) ENGINE_FIELD(threshold)
                            ENGINE_FIELD(slidingDotParent) ENGINE_FIELD(slidingDot)
                                ENGINE_FIELD(slidingDotSelected) ENGINE_FIELD(capSprites)
                                    ENGINE_FIELD(suitSprites) ENGINE_FIELD(codeLabel) ENGINE_FIELD(expImage)
                                        ENGINE_FIELD(chinaExpIcon) ENGINE_FIELD(materialSelection)
                                            ENGINE_FIELD(scrollParent) ENGINE_FIELD(scrollView)
                                                ENGINE_FIELD(potionUpgrades) ENGINE_FIELD(expBarSprites)
                                                    ENGINE_FIELD(rankBgBarSprites) ENGINE_FIELD(rankColors)
                                                        ENGINE_FIELD(tooltip))

  private:
    // Both parameters are taken by value because a routine can go on after the call that started
    // it has returned; a reference to a temporary string would dangle by then.
    engine::Routine TextEffect(engine::Ref<engine::Text> label, std::string text);
    int ItemCount() const;
    // Kept as a member because a hold spans separate press and release calls, and a local handle
    // would be gone between them.
    engine::RoutineHandle hold_;
};
