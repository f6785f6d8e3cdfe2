/*
 * Places the battle's chest, opens it and passes its drops on. Spawn enables the chest, which puts
 * it on the lane in its closed pose, and then stores the drops and the look. Collect adds the
 * drops to the battle's loot, plays the opening and, after a delay, switches the treasure screen
 * on. Without drops, or without a treasure screen, the battle is set to RESULT_EQUIP_ITEM instead,
 * so it does not wait for a screen that never closes.
 */
#include "game/battle/TreasureController.h"

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/items/UITreasureController.h"
#include "game/presentation/effects/SkeletonWrapper.h"

namespace {
constexpr engine::Vector3 kParked{0.0f, 10000.0f, 0.0f};
}

void TreasureController::Awake() {
    // Off and out of sight until a stage places it.
    transform()->setPosition(kParked);
    setEnabled(false);
}

// Searches for the child skeleton once and remembers the outcome even if nothing was found, so a
// skeleton added after the first call is not picked up.
engine::SkeletonAnimation* TreasureController::Figure() {
    if (!tryFigure_) {
        tryFigure_ = true;
        figure_ =
            engine::Ref<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
    }
    return figure_.get();
}

void TreasureController::OnEnable() {
    Singleton<TreasureController>::OnEnable();
    if (BattleController* battle = BattleController::Instance()) {
        // Only x and z follow the spawn point: with SpawnPos at x 500 the chest stands at x 600,
        // at the fixed height of -170. Without a battle it stays parked.
        const engine::Vector3 at = battle->SpawnPos();
        transform()->setPosition({at.x + 100.0f, -170.0f, at.z});
    }
    if (engine::SkeletonAnimation* figure = Figure()) {
        // The closed pose is the same for every look; treasureVisual is stored only after the
        // switch-on and is first used in Collect.
        SkeletonWrapper::PlayWithDefault(figure, "treasureA_idle_closed", false);
        if (figure->skeleton())
            if (auto* shadow = figure->skeleton()->FindSlot("shadow")) shadow->color.a = 0.5f;
    }
}

void TreasureController::OnDisable() {
    transform()->setPosition(kParked);
}

TreasureController* TreasureController::Spawn(const std::vector<::Spawn::ItemDrop>& drops,
                                              const std::string& visual) {
    TreasureController* chest = Instance();
    if (!chest) {
        engine::Log::Warning("No treasure chest in the battle; the stage's chest is not shown");
        return nullptr;
    }
    chest->setEnabled(true);
    chest->items = drops;
    chest->treasureVisual = visual;
    return chest;
}

// Meant to run once per Spawn: items stays filled afterwards, so another call would tally the same
// drops again.
void TreasureController::Collect(float delay) {
    BattleController* battle = BattleController::Instance();
    if (items.empty()) {
        engine::Log::Info("no items, going to result equip item");
        if (battle) battle->setCurState(BattleController::State::RESULT_EQUIP_ITEM);
        return;
    }
    // A drop whose id the catalogue does not know is left out of the tally, as are all drops when
    // there is no catalogue. The chest opens all the same.
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (battle)
        for (const Spawn::ItemDrop& drop : items)
            if (ItemData::ItemPtr item = catalogue ? catalogue->GetItemAll(drop.itemId) : nullptr) {
                ItemData::SimpleItem loot(item->id, drop.quantity);
                loot.fromTB = true;
                battle->AddItemCollect(loot);
            }
    if (battle) battle->AddSpawnCount();
    float length = 0.0f;
    if (auto* figure = Figure(); figure && figure->state()) {
        // The look "B" asks for "treasureB_open" and falls back to "treasureA_open". If neither
        // exists, length stays 0 and the screen comes after 0.2 s plus delay; a 1 s opening with a
        // delay of 0.5 makes it 1.7 s.
        std::string open = "treasure" + treasureVisual + "_open";
        if (!figure->state()->HasAnimation(open)) open = "treasureA_open";
        if (figure->state()->HasAnimation(open)) {
            figure->state()->SetAnimation(0, open, false);
            length = figure->state()->GetDuration(open);
        }
    }
    const std::string visual = treasureVisual;
    engine::Tweens::DelayedCall(this, length + 0.2f + delay, [visual] {
        UITreasureController* screen = UITreasureController::Instance();
        if (!screen) {
            engine::Log::Warning("No treasure screen; the chest's items go on with the loot");
            if (BattleController* b = BattleController::Instance())
                b->setCurState(BattleController::State::RESULT_EQUIP_ITEM);
            return;
        }
        screen->SetBoxVisual(visual, true);
        screen->setEnabled(true);
    });
}

// Example: the knight goes from x 900 to 100 with the chest at 1200. The new x is 100 - (900 -
// 1200) = 400, still 300 ahead of him.
void TreasureController::Repos(float oldPosX, float newPosX) {
    engine::Vector3 p = transform()->position();
    p.x = newPosX - (oldPosX - p.x);
    transform()->setPosition(p);
}
