#pragma once
// One set row of the blacksmith: the set's title and bonus, a frame lit when the full set is worn
// and the four pieces as item cells. During the first-upgrade tutorial the cell of the novice
// off hand is lifted above the blocker and is the only one that answers until it is tapped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/items/UIInventorySlot.h"
#include "game/playerdata/ArmourSet.h"
#include "game/playerdata/ItemData.h"

class UIGemController;

class UIBlacksmithSet : public CachedObject {
  public:
    static constexpr const char* kNoviceSet = "Novice's Set";
    static constexpr const char* kGrey = "9B9B9BFF";

    engine::Ref<engine::Text> title, detail;
    engine::Ref<engine::Image> gem;
    engine::Ref<engine::Image> lockedFrame;
    std::string avaiFrame, unavaiFrame;  // sprite keys
    engine::Ref<engine::RectTransform> slotContainer;
    engine::Ref<engine::GameObject> fullSetEffect;
    /// Cells stand this far apart.
    float slotSpacing = 190.0f;

    ArmourSet activeArmourSet;
    std::vector<std::shared_ptr<ItemData::SimpleItem>> items;
    std::vector<ItemData::ItemPtr> itemDatas;
    std::vector<engine::Ref<UIInventorySlot>> slots;
    bool setIsAvailable = false;
    bool tutUpgradeIsOn = false;
    int wornCount = 0;

    /// Fills the row from a set at a position of its tier.
    void AssignTag(const ArmourSet& set, int index);
    /// A piece tapped.
    void OnBtn(engine::Button* source);
    engine::Routine Tut_Upgrade();
    void SetTutUpgradeSlotNull();
    void OnCloseItemDisplayUI();
    UIInventorySlot* tutUpgradeSlot() const { return tutUpgradeSlot_.get(); }
    /// Lifts the cell above the blocker (its own drawing layer); null drops the lift.
    void setTutUpgradeSlot(UIInventorySlot* cell);
    /// The row's rarity gem badge, attached to `gem` on first use.
    UIGemController* gemControl();

    std::string_view typeName() const override { return "UIBlacksmithSet"; }

    ENGINE_FIELDS(UIBlacksmithSet,
                  ENGINE_FIELD(title) ENGINE_FIELD(detail) ENGINE_FIELD(gem) ENGINE_FIELD(lockedFrame)
                      ENGINE_FIELD(avaiFrame) ENGINE_FIELD(unavaiFrame) ENGINE_FIELD(slotContainer)
                          ENGINE_FIELD(fullSetEffect) ENGINE_FIELD(slotSpacing))

  private:
    void MakeSlots();
    engine::Ref<UIInventorySlot> tutUpgradeSlot_;
    engine::Ref<UIGemController> gemControl_;
};
