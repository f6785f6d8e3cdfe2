#pragma once
// One offer on the delivery board: its title, parcel icon, rank word and scroll, and either the
// view button or, once delivered, the completed label.
//
// Rules:
// - A rank outside the rank pictures shows no word and no scroll (one log line): the rank comes
//   from the catalogue and may not match the pictures.
// - The parcel icon comes from the item catalogue; a parcel that is not an item keeps the icon.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/GameData.h"

class UIDeliveryBox : public CachedObject {
  public:
    engine::Ref<engine::Image> subjectIcon, rankWord, rankScroll;
    engine::Ref<engine::Text> title, completedLabel;
    engine::Ref<engine::Button> viewButton;
    /// Bundle paths of the pictures, indexed by the offer's rank.
    std::vector<std::string> rankingWords, chinaRankingWords, rankingScrolls;

    /// Whether the offer's stage was delivered in this period.
    static bool IsCompleted(const GameData::Stage& stage);
    /// The picture path at that rank; empty (logged) outside the list.
    static std::string RankPicture(const std::vector<std::string>& list, int rank, std::string_view what);

    void UpdateThis(const GameData::StagePtr& stage);
    void BoxClicked();

    std::string_view typeName() const override { return "UIDeliveryBox"; }

    ENGINE_FIELDS(UIDeliveryBox, ENGINE_FIELD(subjectIcon) ENGINE_FIELD(rankWord) ENGINE_FIELD(rankScroll)
                                     ENGINE_FIELD(title) ENGINE_FIELD(completedLabel) ENGINE_FIELD(viewButton)
                                         ENGINE_FIELD(rankingWords) ENGINE_FIELD(chinaRankingWords)
                                             ENGINE_FIELD(rankingScrolls))
};
