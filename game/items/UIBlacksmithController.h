#pragma once
// The blacksmith ("Blacksmith"): the armour sets of one item tier, a row of four pieces each,
// marking which pieces the player has found, owns, wears and can upgrade now. Tapping an owned
// piece opens the item panel, which does the upgrade or the equip; coming back rebuilds the list.
// It runs the first-upgrade tutorial on the novice set (the list does not scroll until it is
// done) and reports fully upgraded equipment to the achievements. The blacksmith makes no pieces.
//
// The popup rebuilds itself on the next opening only after it was closed (canReopen), so coming
// back from the item panel keeps the tier shown.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/UIBlacksmithSet.h"
#include "game/presentation/ScrollViewSnap.h"
#include "game/presentation/UIObjectBase.h"

/// The tier chooser: one button per tier, the shown one not pressable.
class UIBlacksmithTier : public UIObjectBase {
  public:
    std::vector<engine::Ref<engine::Button>> tierBtns;

    /// index is 1-based.
    void OnBtn_Tier(int index);
    void OnBtn_Blocker() { Disable(); }
    void Disable();
    void RefreshButtons();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIBlacksmithTier"; }

    ENGINE_FIELDS(UIBlacksmithTier, ENGINE_FIELDS_BASE(UIObjectBase) ENGINE_FIELD(tierBtns))
};

class UIBlacksmithController : public Singleton<UIBlacksmithController> {
  public:
    engine::Ref<engine::RectTransform> setContainer;
    engine::Ref<UIBlacksmithSet> setTemplate;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<ScrollViewSnap> scrollSnap;
    engine::Ref<engine::Button> btnTier;
    engine::Ref<engine::Text> btnTierLabel;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<UIBlacksmithTier> UI_TIER;
    engine::Ref<engine::Image> tutBlocker;
    /// Rows stand this far apart, top down.
    float rowHeight = 330.0f;

    int tierSelected = -1;
    int highestSet = -1;
    bool canReopen = true;
    std::vector<engine::Ref<UIBlacksmithSet>> blacksmithSets;

    int TierSelected() const { return tierSelected; }
    /// A new tier rebuilds the list.
    void setTierSelected(int tier);
    /// The piece worn in a slot before an equip made from the item panel (empty when none).
    const std::string& PreviousEquipmentID() const { return PreviousPiece(); }
    void setPreviousEquipmentID(std::string id) { PreviousPiece() = std::move(id); }

    /// Chooses the tier and builds the list.
    void Open();
    /// Builds the list of one tier (0-based).
    void Setup(int tier);
    /// Adds the owned, fully upgraded multi-level pieces to the "upgrade" achievement group.
    static void CheckUpgradeAchievement();
    /// Owned pieces with more than one level that stand at their last level.
    static int FullyUpgradedCount();
    void EnableBtns(bool isEnable);
    engine::Tween TweenTutBlocker(float alpha);
    void ShowTierBtn(bool show);
    void ShowCloseBtn(bool show);
    void OnBtn_Tier();
    void OnBtn_Close();
    void DisableTut();

    /// The remembered piece itself: the item panel reaches it also while no blacksmith was ever
    /// opened, so it lives with the runtime rather than in one popup instance.
    static std::string& PreviousPiece();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIBlacksmithController"; }

    ENGINE_FIELDS(UIBlacksmithController,
                  ENGINE_FIELD(setContainer) ENGINE_FIELD(setTemplate) ENGINE_FIELD(scrollRect)
                      ENGINE_FIELD(scrollSnap) ENGINE_FIELD(btnTier) ENGINE_FIELD(btnTierLabel)
                          ENGINE_FIELD(btnClose) ENGINE_FIELD(UI_TIER) ENGINE_FIELD(tutBlocker)
                              ENGINE_FIELD(rowHeight))

  private:
    void ReleaseTag();
};

/// A button's interactable flag through its trigger when it has one (the trigger shows the look).
void SetButtonInteractable(engine::Button* button, bool on);
