#pragma once
// One leaderboard row: the place (icons for the podium, "<n>." below it), the name as plain
// text, the division emblem, the credits, the country flag and the rank change.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "game/divisions/LeaderboardPlayer.h"
#include "game/frame/CachedObject.h"

class UIDivisionLeaderboardSlot : public CachedObject, public engine::IRecyclingCell {
  public:
    int index = -1;
    engine::Ref<engine::Text> indexLabel;
    engine::Ref<engine::Image> index1Icon, index2Icon, index3Icon;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Image> divisionIcon;
    engine::Ref<engine::Text> creditLabel;
    engine::Ref<engine::Image> flagIcon;
    engine::Ref<engine::RectTransform> positionHolder;
    engine::Ref<engine::Text> positionLabel;
    engine::Ref<engine::Image> positionUpIcon, positionDownIcon, positionEqualIcon;

    /// The recycling list shows row `idx` (0-based) in this cell.
    void ScrollCellIndex(int idx) override;
    /// Fills the row.
    void UpdateThis(const LeaderboardPlayer& player);

    std::string_view typeName() const override { return "UIDivisionLeaderboardSlot"; }
    ENGINE_FIELDS(UIDivisionLeaderboardSlot,
                  ENGINE_FIELD(index) ENGINE_FIELD(indexLabel) ENGINE_FIELD(index1Icon)
                      ENGINE_FIELD(index2Icon) ENGINE_FIELD(index3Icon) ENGINE_FIELD(nameLabel)
                          ENGINE_FIELD(divisionIcon) ENGINE_FIELD(creditLabel) ENGINE_FIELD(flagIcon)
                              ENGINE_FIELD(positionHolder) ENGINE_FIELD(positionLabel)
                                  ENGINE_FIELD(positionUpIcon) ENGINE_FIELD(positionDownIcon)
                                      ENGINE_FIELD(positionEqualIcon))
};
