#pragma once
// The two-second "item acquired" banner. So far it keeps what it was last asked to show (the
// item, the amount and the title); the banner with its cell and moves comes with the item panels.
#include <string>
#include <string_view>

#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"

class UIItemAcquired : public Singleton<UIItemAcquired> {
  public:
    static constexpr const char* ACQUIRED_STR = "item_accquired";
    static constexpr const char* REMOVED_STR = "item_removed";

    std::string title;
    std::string shownItemId;
    int shownQuantity = 0;
    float stayDuration = 0.0f;

    /// The catalogue item, one unit, under the localized "acquired" title.
    void Acquired(const ItemData::Item& item);
    /// The record with its quantity, under the localized "acquired" title.
    void Acquired(const ItemData::SimpleItem& item);
    /// The catalogue item, one unit, under the given title.
    void Show(const ItemData::Item& item, const std::string& shownTitle);
    /// Shows the item for stayDuration seconds.
    void Open(const std::string& itemId, int quantity, float stay);

    std::string_view typeName() const override { return "UIItemAcquired"; }
};
