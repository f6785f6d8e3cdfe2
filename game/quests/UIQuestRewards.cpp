/*
 * Lists a quest's rewards as rows copied from a template into a panel. Show first empties the
 * panel through Clear, then makes one copy per reward and fills in its picture from IconFor and
 * its text from AmountText. A missing picture or label leaves the row in place, so the row count
 * still follows the rewards.
 */
#include "game/quests/UIQuestRewards.h"

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/UIGameController.h"

std::string UIQuestRewards::AmountText(const Quest::Reward& reward) {
    const std::string n = std::to_string(reward.quantity);
    return reward.type == Quest::Reward::rType::exp ? n + " EXP" : "x" + n;
}

// An empty result means no picture was found, and Show then leaves the copy's own sprite alone.
// Only item rewards need the catalogue lookup by id.
std::string UIQuestRewards::IconFor(const Quest::Reward& reward) const {
    switch (reward.type) {
        case Quest::Reward::rType::exp:
            return UIGameController::MISC_EXP;
        case Quest::Reward::rType::treasure:
            return treasureBoxIcon;
        case Quest::Reward::rType::item:
            break;
    }
    std::shared_ptr<ItemData> items = ITEM_DATA();
    ItemData::ItemPtr item = items ? items->GetItemAll(reward.id) : nullptr;
    if (!item) {
        engine::Log::Warningf("Quest reward names an unknown item \"{}\"", reward.id);
        return {};
    }
    return item->GetIconSprite(0);
}

void UIQuestRewards::Clear() {
    engine::RectTransform* panel = content.get();
    if (!panel) return;
    // Runs from the last child down because detaching one shortens the list; counting up would
    // skip rows.
    for (int i = panel->childCount() - 1; i >= 0; --i)
        if (engine::Transform* child = panel->GetChild(i)) {
            // Out of the list at once: its layout and the next fill never see a dying row.
            child->SetParent(nullptr, false);
            engine::Object::Destroy(child->gameObject());
        }
}

void UIQuestRewards::Show(const Quest& quest) {
    // Runs before the reference check, so old rows go even when no new ones can be built.
    Clear();
    engine::RectTransform* panel = content.get();
    engine::Image* row = rewardObj.get();
    if (!panel || !row) {
        engine::Log::Warning("Quest rewards: no row template or list; the rewards are not listed");
        return;
    }
    UIGameController* ui = UI_GAME();
    for (const Quest::Reward& reward : quest.rewards) {
        engine::GameObject* copy = engine::Instantiate(row->gameObject(), panel->gameObject());
        if (!copy) continue;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        copy->SetActive(true);
        const std::string icon = IconFor(reward);
        if (auto* image = copy->GetComponent<engine::Image>(); image && ui && !icon.empty())
            ui->ChangeSprite(image, icon, CachedObjectTag::QUEST);
        if (auto* label = copy->GetComponentInChildren<engine::Text>()) label->setText(AmountText(reward));
    }
}
