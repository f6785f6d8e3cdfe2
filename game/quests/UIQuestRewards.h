#pragma once
// The reward list beside a completed quest in the completion carousel: one row per reward of the
// quest (a box, an item stack or experience), each with its picture and amount. Rows are copies
// of a template row and are rebuilt on every Show, so a list never keeps the last quest's rows.
#include <string>
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/UISingleton.h"
#include "game/records/Quest.h"

class UIQuestRewards : public UISingleton<UIQuestRewards> {
  public:
    /// Picture of a box reward, as the quest box's claim button shows it.
    std::string treasureBoxIcon = "icon_treasure_box";

    engine::Ref<engine::Image> rewardObj;  // the row template: its picture, with a Text below it
    engine::Ref<engine::RectTransform> content;

    /// Rebuilds the rows for the quest's rewards.
    void Show(const Quest& quest);
    /// Removes every row.
    void Clear();
    /// The amount a row shows: "x<n>" for boxes and items, "<n> EXP" for experience.
    static std::string AmountText(const Quest::Reward& reward);

    std::string_view typeName() const override { return "UIQuestRewards"; }

    ENGINE_FIELDS(UIQuestRewards, ENGINE_FIELDS_BASE(UIObjectBase) ENGINE_FIELD(treasureBoxIcon)
                                      ENGINE_FIELD(rewardObj) ENGINE_FIELD(content))

  private:
    std::string IconFor(const Quest::Reward& reward) const;
};
