/*
 * Carries out the timed spell fragments: Activate keeps the record, makes the change, waits, then
 * reverts before it fires onActivatedDone, so listeners find the change already undone. Buff_Stat
 * reaches the target's stats through the held record again when it reverts, so the record must
 * last until then. A heal is permanent and its revert only drops the record. Changes to the knight
 * are also shown on screen, as floating text or a buff indicator.
 */
#include "game/skills/MagicFragment.h"

#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeStatic.h"
#include "game/battle/AilmentController.h"
#include "game/battle/AttackStatusController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIBuffIndicatorController.h"
#include "game/frame/Yielders.h"
#include "game/frame/helpers/Helper.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/BaseFloatFontFactory.h"

void MagicFragment::Awake() {
    gameObject()->setName(std::string(typeName()));
}

engine::Routine MagicFragment::Activate(std::shared_ptr<CastSpellInfo>) {
    onActivatedDone.Invoke(this);
    co_return;
}

// A base of 5 seconds with mtpDuration 1.5 lasts 7.5. A multiplier of 0 counts as unset and leaves
// the 5, where multiplying would end the buff at once.
float MagicFragment::GetDuration(float oriDuration, const std::shared_ptr<CastSpellInfo>& castSpellInfo) {
    if (!castSpellInfo || castSpellInfo->mtpDuration == 0.0f) return oriDuration;
    return oriDuration * castSpellInfo->mtpDuration;
}

namespace {
// Tells the knight by his component; a missing record or target counts as not the knight.
bool IsKnight(const std::shared_ptr<CastSpellInfo>& info) {
    engine::Transform* t = info ? info->target.get() : nullptr;
    return t && t->gameObject()->GetComponent<PlayerController>() != nullptr;
}

// Type key for the set of ailment ids already reported.
struct ReportedAilmentTag {};

// A negative value clears every ailment; any other names one ailment type. A value naming none
// would otherwise be cast to a type that does not exist, so it clears nothing and says so once.
void ClearKnightAilment(float value) {
    PlayerController* knight = CachedObject::PLAYER();
    AilmentController* ailments = knight ? knight->ailment() : nullptr;
    if (!ailments) return;
    if (value < 0.0f) {
        ailments->ClearAll();
        return;
    }
    const int id = Helper::Int(value);
    // Only the upper bound needs a test, as negative values have returned above. The insert
    // succeeds once per id, which keeps a repeated cast from filling the log.
    if (id > static_cast<int>(Ailment::Type::Buff)) {
        if (engine::RuntimeStatic<std::set<int>, ReportedAilmentTag>().insert(id).second)
            engine::Log::Warningf("Buff_Stat clears ailment {}, which is no ailment type; nothing cleared",
                                  id);
        return;
    }
    ailments->ClearAilment(static_cast<Ailment::Type>(id));
}
}  // namespace

// ---- BaseState ----

engine::Routine BaseState::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    co_await Yielders::Get(duration);
    RevertStatus();
    onActivatedDone.Invoke(this);
}

// ---- Heal ----

float Heal::HealAmount(const std::shared_ptr<CastSpellInfo>& info) {
    std::shared_ptr<CharData::Stat> stats = info ? info->TargetStats() : nullptr;
    float x = healValue;
    // healValue is a share here, not a number out of 100: 0.25 of 400 maximum health heals 100.
    // Without stats the plain healValue stands.
    if (isPercent && stats) x *= stats->MAXHP();
    // The potion's figure replaces x rather than adding to it, for any Heal aimed at the knight
    // while a potion is equipped. If the slot, the item data or the potion's save is missing, x
    // stays as worked out above.
    if (IsKnight(info))
        if (InventoryController* inventory = CachedObject::INVENTORY())
            if (InventoryController::StackPtr worn = inventory->GetEquippedArmour("Potion")) {
                std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
                ItemData::ItemPtr potion = inventory->GetEquippedArmourData("Potion");
                if (std::shared_ptr<PotionSave> save = slot && potion ? slot->GetPotionSave(potion) : nullptr)
                    x = save->healing();
            }
    return x;
}

engine::Routine Heal::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    // Worked out once, so the floating number and the health added below agree.
    const float x = HealAmount(info);
    if (PlayerController* knight = CachedObject::PLAYER()) {
        if (BaseFloatFontFactory* factory = BaseFloatFontFactory::Instance()) {
            auto text = std::make_shared<FloatTextInfo>();
            text->floatFontType = FloatTextType::HEAL_PLAYER;
            text->owner = engine::Ref<engine::Transform>(knight->transform());
            text->text = "+" + invariant::FloatToString(x);
            text->isPlayer = true;
            factory->Spawn(text);
        }
        AttackStatusController::Spawn(AttackStatusController::Type::HEAL, knight->transform()->position(),
                                      knight->transform(), "", true);
    }
    if (std::shared_ptr<CharData::Stat> stats = info ? info->TargetStats() : nullptr)
        stats->setHP(stats->HP() + x);
    // The health has already been given; the duration only delays the done report.
    co_await Yielders::Get(duration);
    RevertStatus();
    onActivatedDone.Invoke(this);
}

// ---- Buff_Stat ----

engine::Routine Buff_Stat::Activate(std::shared_ptr<CastSpellInfo> info) {
    using Type = CharData::Stat::Type;
    castSpellInfo = info;
    // Kept in a member because RevertStatus, which may also be called from outside this routine,
    // needs it to hide the indicator.
    targetIsKnight_ = IsKnight(info);
    std::shared_ptr<CharData::Stat> stats = info ? info->TargetStats() : nullptr;
    float m = 1.0f;
    if (stats) {
        // Movement speed has its own setter and takes value as it is, whatever isPercent says.
        if (statType == Type::Movement_Speed) {
            stats->UpdatePotionMVSPD(value);
        } else if (statType == Type::Clear_Ailment) {
            // Clearing is immediate and writes no stat, so RevertStatus has an empty branch for
            // it.
            if (targetIsKnight_) ClearKnightAilment(value);
        } else if (isPercent) {
            // The knight's Defense value is a bonus on top of 1, so 0.3 becomes 1.3. Elsewhere
            // value is the whole multiplier, and 1.3 must be given as 1.3.
            m = value + (statType == Type::Defense && targetIsKnight_ ? 1.0f : 0.0f);
            stats->SetMultiValue(statType, m, PlusType::Replace);
            stats->statsChanged = true;
        } else {
            // Flat bonuses add up: two fragments of 10 give 20, and each later takes back its own
            // 10.
            stats->SetModValue(statType, value, PlusType::Addition);
            stats->statsChanged = true;
        }
    }
    const float seconds = GetDuration(duration, info);
    // A flat change is always indicated, a percent one only if it moved m off 1.
    if (targetIsKnight_ && (!isPercent || m != 1.0f))
        if (UIBuffIndicatorController* hud = UIBuffIndicatorController::Instance())
            hud->IndicateBuff(UIBuffObj{statType, seconds});
    co_await Yielders::Get(seconds);
    RevertStatus();
    onActivatedDone.Invoke(this);
}

void Buff_Stat::RevertStatus() {
    using Type = CharData::Stat::Type;
    // The held record marks a change still in force. Without this test a second call would
    // subtract a flat 10 twice and leave the stat 10 too low.
    if (!castSpellInfo) return;
    if (std::shared_ptr<CharData::Stat> stats = castSpellInfo->TargetStats()) {
        if (statType == Type::Movement_Speed) {
            stats->UpdatePotionMVSPD(1.0f);
        } else if (statType == Type::Clear_Ailment) {
        } else if (isPercent) {
            stats->SetMultiValue(statType, 1.0f, PlusType::Replace);
            stats->statsChanged = true;
        } else {
            // Undoes the addition exactly only while value stays unchanged during the activation.
            stats->SetModValue(statType, -value, PlusType::Addition);
            stats->statsChanged = true;
        }
    }
    // Stands outside the stats branch, so the indicator goes even when the stats can no longer be
    // reached.
    if (targetIsKnight_)
        if (UIBuffIndicatorController* hud = UIBuffIndicatorController::Instance())
            hud->HideBuff(UIBuffObj{statType, 0.0f});
    // Dropped last, since the stats above are reached through it.
    castSpellInfo.reset();
}
