// The knight's parts (found once) and the figures derived from his stat block.
#include "game/battle/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/battle/AilmentController.h"
#include "game/battle/BattleController.h"
#include "game/battle/RunnerController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelper.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperStats.h"
#include "game/records/DamageInfo.h"

// Returns null until the current character data exists, so callers have to check it. The reference
// is to the member itself, not to a copy.
const std::shared_ptr<CharData::Stat>& PlayerController::charStats() {
    if (!tryGetCharStats_) {
        InitController* init = InitController::Instance();
        if (init && init->curCharData()) {
            // Set only once character data is there: earlier calls leave the flag down and try
            // again. From here on the result is final, even a null one, so the warning below
            // appears once.
            tryGetCharStats_ = true;
            charStats_ = init->curCharData()->GetLivePlayerStat(classType);
            if (!charStats_) engine::Log::Warningf("No player stat block for the class {}", classType);
        }
    }
    return charStats_;
}

std::shared_ptr<CharData::Stat> PlayerController::ProcessedCharStats() {
    const auto& live = charStats();
    if (!live) return nullptr;
    // The flag on the live block is the only sign that the buffed block is stale. AddStatBuff,
    // RemoveStatBuff and setLevel raise it; code that edits statBuffs directly must raise it too,
    // or the old figures stay in use.
    if (live->statsChanged || !processedCharStats_) {
        live->statsChanged = false;
        processedCharStats_ = ScHelper::UpdateProcessedCharStats(*live, statBuffs);
    }
    return processedCharStats_;
}

bool PlayerController::IsDead() {
    // The limit is 1, not 0, so 0.4 health already counts as dead. Without a stat block GetHp
    // gives 0, which also reads as dead.
    return GetHp() < 1.0f || curState_ == State::DEFEATED;
}

bool PlayerController::HpIsEnough() {
    const auto& stats = charStats();
    const float max = stats ? stats->MAXHP() : 0.0f;
    // A missing block leaves max at 0, so the first test guards both the division and the use of
    // stats. With 50 of 100 health this passes, while isReadyToBattle, which needs 60, does not.
    return max > 0.0f && stats->HP() / max >= 0.5f;
}

bool PlayerController::isReadyToBattle() {
    const auto& stats = charStats();
    const float max = stats ? stats->MAXHP() : 0.0f;
    return max > 0.0f && stats->HP() / max >= 0.6f;
}

int PlayerController::RegenAmt() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Recovery level 4 gives 12 + 3 * 4 = 24; no save slot counts as level 0.
    return 12 + 3 * (slot ? slot->recoveryRateLevel : 0);
}

int PlayerController::NextRegenAmt() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Same formula one level up (27 at level 4), so a change to RegenAmt has to be repeated here.
    return 12 + 3 * ((slot ? slot->recoveryRateLevel : 0) + 1);
}

float PlayerController::Knockback() {
    auto stats = ProcessedCharStats();
    return stats ? stats->MKB() : 0.0f;
}

RunnerController* PlayerController::runner() {
    // Searched again while none is found: the runner may be added after the knight.
    if (!tryGetRunner_ || !runner_) {
        tryGetRunner_ = true;
        runner_ = engine::Ref<RunnerController>(GetComponent<RunnerController>());
    }
    return runner_.get();
}

InventoryController* PlayerController::inventory() {
    if (!tryGetInventory_ || !inventory_) {
        tryGetInventory_ = true;
        InventoryController* inv = GetComponent<InventoryController>();
        // Unlike runner(), this adds the missing component, so a mere read can change the knight's
        // object.
        if (!inv) inv = gameObject()->AddComponent<InventoryController>();
        inventory_ = engine::Ref<InventoryController>(inv);
    }
    return inventory_.get();
}

ArmourController* PlayerController::armour() {
    // Not cached: each call searches the children again.
    return GetComponentInChildren<ArmourController>(true);
}

AilmentController* PlayerController::ailment() {
    if (!tryGetAilment_ || !ailment_) {
        tryGetAilment_ = true;
        AilmentController* a = GetComponent<AilmentController>();
        if (!a) a = gameObject()->AddComponent<AilmentController>();
        ailment_ = engine::Ref<AilmentController>(a);
    }
    return ailment_.get();
}

engine::SkeletonAnimation* PlayerController::SkelAnim() {
    if (!tryGetSkelAnim_) {
        // Raised before the search, so there is one attempt only. If neither the children nor the
        // prefab yield a figure, later calls keep returning null.
        tryGetSkelAnim_ = true;
        skelAnim_ =
            engine::Ref<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
        if (!skelAnim_) {
            // Without a figure the knight still needs one to animate: make the shipped one.
            if (engine::GameObject* tmpl = Quillora::Resources::Load<engine::GameObject>(
                    "Prefabs/Player/pSkelAnim", CachedObjectTag::NONE)) {
                engine::GameObject* made = engine::Instantiate(tmpl, gameObject());
                made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
                made->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
                skelAnim_ = engine::Ref<engine::SkeletonAnimation>(
                    made->GetComponentInChildren<engine::SkeletonAnimation>(true));
            }
        }
    }
    return skelAnim_.get();
}

float PlayerController::MoveSpeed() {
    BattleController* battle = BattleController::Instance();
    auto stats = ProcessedCharStats();
    const float base = battle ? battle->moveSpeed : 0.0f;
    // A missing stat block counts as factor 1, but a missing battle gives speed 0. For example,
    // 100 * 1.2 * 0.5 = 60.
    return base * (stats ? stats->MVSPD() : 1.0f) * moveMulti;
}

float PlayerController::KnockbackSpeed() {
    BattleController* battle = BattleController::Instance();
    return battle ? battle->knockbackSpeed : 0.0f;
}

void PlayerController::Show(bool show, bool instant, float speed) {
    engine::SkeletonAnimation* anim = SkelAnim();
    engine::Skeleton* figure = anim ? anim->skeleton() : nullptr;
    if (!figure) return;
    if (!instant) {
        figure->setAlpha(show ? 1.0f : 0.0f);
        return;
    }
    // The figure is not an engine object; the tween is bound to the knight instead.
    engine::Ref<engine::SkeletonAnimation> ref(anim);
    engine::Tweens::To(
        this,
        [ref]() {
            // The figure may be gone while the tween runs; then the getter answers 1 and the
            // setter does nothing.
            engine::Skeleton* f = ref ? ref->skeleton() : nullptr;
            return f ? f->alpha() : 1.0f;
        },
        [ref](float a) {
            if (engine::Skeleton* f = ref ? ref->skeleton() : nullptr) f->setAlpha(a);
        },
        1.0f, speed);
}

bool PlayerController::InBattle() const {
    MainController* main = MAIN_GAME();
    return main && main->CurState() == MainController::State::BATTLE;
}

// The service locator's accessor, beside the class it reads.
PlayerController* CachedObject::PLAYER() {
    return PlayerController::Instance();
}

// The helper's heals of the knight, beside the unit they heal.
void ScHelper::PlayerFullRegen(int amount, PlayerController* player, engine::Transform* healer) {
    if (!player) return;
    DamageInfo heal;
    // A heal is a blow with negative damage: 25 becomes -25 and takes the ordinary path through
    // DecrementHP. So a DEFEATED knight gets nothing, isImmortal stops the heal from being
    // applied, and an applied heal fires the received-damage chain as well.
    heal.damage = -static_cast<float>(amount);
    heal.victim = engine::Ref<engine::Transform>(player->transform());
    if (healer) heal.attacker = engine::Ref<engine::Transform>(healer);
    heal.accuracyPass = true;
    player->DecrementHP(heal);
}

void ScHelper::PlayerFullRegen(int amount, const engine::Component* healer) {
    // Either pointer may be null: without a knight the other overload returns at once, and without
    // a healer the attacker stays unset.
    PlayerFullRegen(amount, PlayerController::Instance(), healer ? healer->transform() : nullptr);
}
