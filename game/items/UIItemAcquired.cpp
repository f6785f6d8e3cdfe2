#include "game/items/UIItemAcquired.h"

#include "game/frame/LocalizationManager.h"

namespace {
std::string AcquiredTitle() {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(UIItemAcquired::ACQUIRED_STR) : std::string(UIItemAcquired::ACQUIRED_STR);
}
}  // namespace

void UIItemAcquired::Acquired(const ItemData::Item& item) {
    title = AcquiredTitle();
    Open(item.id, 1, 2.0f);
}

void UIItemAcquired::Acquired(const ItemData::SimpleItem& item) {
    title = AcquiredTitle();
    Open(item.id, item.quantity, 2.0f);
}

void UIItemAcquired::Show(const ItemData::Item& item, const std::string& shownTitle) {
    title = shownTitle;
    Open(item.id, 1, 2.0f);
}

void UIItemAcquired::Open(const std::string& itemId, int quantity, float stay) {
    shownItemId = itemId;
    shownQuantity = quantity;
    stayDuration = stay;
}
