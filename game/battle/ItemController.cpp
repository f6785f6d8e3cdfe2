/*
 * Runs pooled loot pick-ups from drop to pay-out. Awake puts each one into a shared pool and
 * switches it off; Spawn and SpawnCoin take a free one of the wanted kind, enable it and hand it
 * to Drop, which starts the timed routine that makes it touchable and later sends it flying.
 * LateUpdate moves a flying pick-up, Collect pays it out on contact or on CollectAllActives, and a
 * delayed call then resets and disables it. The enabled flag alone marks a pick-up as taken or
 * free, so ResetItem by itself does not release one.
 */
#include "game/battle/ItemController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/frame/Yielders.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/effects/ParticlesFactory.h"

namespace {
using List = std::vector<engine::Ref<ItemController>>;
// Pool and Active store the same type, so the tag is what gives each its own storage; with one
// shared tag both functions would name the same list.
struct PoolTag {};
struct ActiveTag {};
struct CounterTag {};
std::unique_ptr<List>& Pool() {
    return engine::RuntimeStatic<std::unique_ptr<List>, PoolTag>();
}
std::unique_ptr<List>& Active() {
    return engine::RuntimeStatic<std::unique_ptr<List>, ActiveTag>();
}
int& Counter() {
    return engine::RuntimeStatic<int, CounterTag>();
}

constexpr engine::Vector3 kParked{0.0f, 10000.0f, 0.0f};
// Pick-ups sit on their own layer, so only the knight's trigger volume meets them.
constexpr int kItemLayer = 9;

bool Contains(const List& list, const ItemController* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& r) { return r.get() == item; });
}

// A critically damped spring towards target, per axis.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when smoothTime is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. With smoothTime 0.3 and dt 0.02, x is about 0.133
    // and e about 0.875; starting at rest 100 units from the target, the first step covers only
    // about 0.8 units, and the velocity handed back makes later steps longer.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (out > target)) {
        // Both comparisons agree once the step has crossed the target: from 0 towards 10 an out of
        // 10.4 gives true and true, from 20 towards 10 an out of 9 gives false and false.
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

// Chooses the icon for items whose look depends on the save or the running event. An empty result
// makes Spawn leave the sprite alone; that is the outcome for ITEM-207 without a save slot or with
// a division outside 1 to 3.
std::string DropSpriteName(const ItemData::Item& item) {
    if (item.id == "ITEM-207") {
        std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
        switch (slot ? slot->divisionID : -1) {
            case 3:
                return "misc_division_token_purple";
            case 2:
                return "misc_division_token_green";
            case 1:
                return "misc_division_token_red";
            default:
                return {};
        }
    }
    if (item.id == "ITEM-146") {
        if (Global::specialEvent == "halloween") return "misc_event_token_halloween";
        if (Global::specialEvent == "christmas") return "misc_event_token_christmas";
        return "misc_event_token";
    }
    return item.GetIconSprite(0);
}
}  // namespace

std::vector<engine::Ref<ItemController>>* ItemController::items() {
    return Pool().get();
}
std::vector<engine::Ref<ItemController>>* ItemController::activeItems() {
    return Active().get();
}
int ItemController::itemRandomCounter() {
    return Counter();
}

int ItemController::GetRandomItemCounter() {
    // Advances before returning, so a counter of 0 yields 1, and 5 yields 6 % 6 = 0.
    Counter() = (Counter() + 1) % 6;
    return Counter();
}

// ---------------------------------------------------------------- parts

engine::SpriteRenderer* ItemController::Sprite() {
    // One lookup fills all five parts, and the other accessors call Sprite() first for that
    // reason. The flag is set before searching, so a part that is absent stays null and is not
    // searched for again.
    if (!tryParts_) {
        tryParts_ = true;
        if (engine::Transform* shadow = transform()->Find("Shadow"))
            shadow_ = engine::Ref<engine::SpriteRenderer>(
                shadow->gameObject()->GetComponent<engine::SpriteRenderer>());
        // The shadow has to be known by now: the first renderer that is not the shadow becomes the
        // item's sprite.
        for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (r != shadow_.get()) {
                sprite_ = engine::Ref<engine::SpriteRenderer>(r);
                break;
            }
        skel_ =
            engine::Ref<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
        animator_ = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
        collider_ = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    }
    return sprite_.get();
}
engine::SpriteRenderer* ItemController::SpriteShadow() {
    Sprite();
    return shadow_.get();
}
engine::SkeletonAnimation* ItemController::SkelAnim() {
    Sprite();
    return skel_.get();
}
engine::Animator* ItemController::ItemAnimator() {
    Sprite();
    return animator_.get();
}
engine::Collider2D* ItemController::Collider() {
    Sprite();
    return collider_.get();
}

// ---------------------------------------------------------------- drops

ItemController* ItemController::Spawn(ItemData::ItemPtr itemData, engine::Vector3 position, bool isSpawn) {
    List* list = items();
    if (!itemData || !list) return nullptr;
    // A scripted drop takes the common pick-up; the catalogue item keeps its own kind.
    const std::string& wanted = isSpawn ? std::string(DEFAULT_STR) : itemData->dropPrefabName;
    ItemController* pick = nullptr;
    // Free means disabled. Pick-ups with an empty type or no animator are passed over, so an item
    // whose dropPrefabName is empty finds nothing unless the drop is scripted.
    for (const auto& ref : *list)
        if (ItemController* p = ref.get();
            p && !p->enabled() && !p->type.empty() && p->ItemAnimator() && p->type == wanted) {
            pick = p;
            break;
        }
    if (!pick) return nullptr;
    pick->setEnabled(true);
    // A catalogue item named "Coin" leaves itemData unset, and Collect then pays it out as coins
    // from value.
    if (itemData->name != COIN_STR) pick->itemData = itemData;
    pick->Drop(position, isSpawn);
    if (engine::SpriteRenderer* sprite = pick->Sprite()) {
        const std::string name = DropSpriteName(*itemData);
        UIGameController* ui = UIGameController::Instance();
        if (ui && !name.empty()) ui->ChangeSprite(sprite, name);
    }
    return pick;
}

ItemController* ItemController::SpawnCoin(int coinAmt, engine::Vector3 position, bool isSpawn) {
    List* list = items();
    if (!list) return nullptr;
    for (const auto& ref : *list)
        if (ItemController* p = ref.get(); p && !p->enabled() && p->type == COIN_STR) {
            p->setEnabled(true);
            // Collect tells coins from items by a null itemData, so it must be empty here.
            p->itemData.reset();
            p->value = static_cast<float>(coinAmt);
            p->Drop(position, isSpawn);
            return p;
        }
    return nullptr;
}

void ItemController::Drop(engine::Vector3 position, bool fromScript) {
    transform()->setPosition(position);
    if (engine::Animator* anim = ItemAnimator()) {
        anim->SetTrigger(ITEM_DROP_ANIM);
        anim->SetInteger(ITEM_DROP_VARIATION, GetRandomItemCounter());
    } else {
        // The shared counter moves on even without an animator, so each drop uses up one
        // variation.
        GetRandomItemCounter();
    }
    isSpawn = fromScript;
    if (engine::Collider2D* c = Collider()) c->setEnabled(false);
    // A routine left from an earlier drop would switch the collider on before this drop's own
    // delay has passed.
    StopRoutine(colliderRoutine_);
    colliderRoutine_ = StartRoutine(TurnOnItemCollider());
}

engine::Routine ItemController::TurnOnItemCollider() {
    co_await Yielders::Get(TIME_TO_ABLE_TO_PICK_UP);
    if (!enabled()) co_return;
    // The empty state takes over from the pop-out animation before the code below repositions the
    // sprite.
    if (engine::Animator* anim = ItemAnimator()) anim->Play(EMPTY_STATE_STR);
    // The pop-out moved the sprite; the object takes its place so the flight starts from there.
    if (engine::SpriteRenderer* sprite = Sprite()) {
        // The sprite's world position must be read before its local offset is cleared. With the
        // object at x 100 and the sprite 40 to its right, unscaled, the object moves to 140 and
        // the sprite, back at local 0, still shows at 140.
        const engine::Vector3 at = sprite->transform()->position();
        transform()->setPosition(at);
        sprite->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    }
    if (engine::SpriteRenderer* shadow = SpriteShadow())
        shadow->transform()->setLocalPosition({0.0f, -30.0f, 0.0f});
    if (engine::Collider2D* c = Collider()) c->setEnabled(true);
    PlayerController* knight = PlayerController::Instance();
    // A pick-up level with the knight counts as ahead, and so does one dropped while there is no
    // knight; both wait the longer time, about 11 s after the drop in total.
    const bool behind = knight && transform()->position().x < knight->transform()->position().x;
    if (!behind) co_await Yielders::Get(TIME_FLY_TOWARD_PLAYER);
    // The knight may have touched it during the wait, or it may have been switched off, so both
    // are checked again.
    if (enabled() && !itemBeingPicked) GoToPlayerTransform();
}

// ---------------------------------------------------------------- flight and collection

void ItemController::GoToPlayerTransform() {
    if (engine::Animator* anim = ItemAnimator()) anim->SetTrigger(ITEM_BEGIN_ABSORB);
    StartFollowPlayer();
}

void ItemController::StartFollowPlayer() {
    followPlayer = true;
    RestartFollowSpeed();
}

void ItemController::RestartFollowSpeed() {
    // Two tweens alive at once would both write smoothTime.
    followSpeedTween.Kill();
    smoothTime = 0.3f;
    engine::Ref<ItemController> self(this);
    // A shorter smoothTime means a stiffer spring, so the flight speeds up over half a second.
    // With the default InCubic ease the change comes late: after 0.25 s only an eighth of the way
    // is done and smoothTime is still about 0.26.
    followSpeedTween = engine::Tweens::Value(this, 0.3f, 0.01f, 0.5f, [self](float v) {
                           if (ItemController* p = self.get()) p->smoothTime = v;
                       }).SetEase(followPlayerEaseType);
}

void ItemController::ShowLootParticle() {
    if (ParticlesFactory* factory = ParticlesFactory::Instance())
        factory->Spawn(ParticleType::GAINED_LOOT, nullptr, transform()->position(), false);
}

void ItemController::LateUpdate() {
    if (!followPlayer) return;
    PlayerController* knight = PlayerController::Instance();
    // Without a living knight the flight is called off. The pick-up stays enabled where it is,
    // with its collider off.
    if (!knight || knight->IsDead()) {
        ResetItem();
        return;
    }
    // The target is read anew each frame, so the flight bends after a moving knight; curVel
    // carries the speed of each axis over to the next frame.
    const engine::Vector3 target = knight->transform()->position() + itemOffset;
    const engine::Vector3 cur = transform()->position();
    const float dt = engine::Time::deltaTime();
    transform()->setPosition({SmoothDamp(cur.x, target.x, curVel.x, smoothTime, dt),
                              SmoothDamp(cur.y, target.y, curVel.y, smoothTime, dt),
                              SmoothDamp(cur.z, target.z, curVel.z, smoothTime, dt)});
}

void ItemController::OnTriggerEnter2D(engine::Collider2D* other) {
    Contact(other);
}
void ItemController::OnTriggerStay2D(engine::Collider2D* other) {
    Contact(other);
}

void ItemController::Contact(engine::Collider2D* other) {
    if (!other || !enabled() || !other->gameObject()->CompareTag(PLAYER_TAG_STR)) return;
    followPlayer = true;
    RestartFollowSpeed();
    Collect();
}

void ItemController::Collect() {
    // The collider stays on until ResetItem, so contacts can go on arriving after the first; this
    // flag keeps the pay-out to one.
    if (itemBeingPicked) return;
    PlayerController* knight = PlayerController::Instance();
    // Remembered so that ResetItem can take the pick-up off the knight again.
    exParent = engine::Ref<engine::Transform>(transform()->parent());
    if (knight) transform()->SetParent(knight->transform(), true);
    itemBeingPicked = true;
    if (engine::Animator* anim = ItemAnimator()) anim->SetTrigger(ITEM_PICK_UP);
    BattleController* battle = BattleController::Instance();
    MainController* main = CachedObject::MAIN_GAME();
    if (itemData) {
        if (battle) battle->AddItemCollect(itemData->Simple(1));
        if (main) main->PlayAudio(PICK_UP_ITEM_STR, true);
    } else {
        auto stats = knight ? knight->ProcessedCharStats() : nullptr;
        // Without stats the pile pays its plain value. With a gain of 1.5, 3 coins make 4.5 and
        // pay 4, while 5 coins make 7.5 and pay 8.
        const float gain = stats ? stats->GOLDGAIN() : 1.0f;
        // Halves go to the even neighbour.
        if (battle) battle->collectedCoin += static_cast<int>(std::nearbyint(value * gain));
        if (main && type == COIN_STR) main->PlayAudio(PICK_UP_COIN_STR, true);
    }
    if (isSpawn && battle) battle->AddSpawnCount();
    // Leaves the active list at once, although it stays enabled for another second, so the bulk
    // operations below no longer reach it.
    if (List* active = activeItems())
        std::erase_if(*active, [this](const auto& r) { return !r || r.get() == this; });
    resetCall_.Kill();
    engine::Ref<ItemController> self(this);
    // The second gives the pick-up animation time to show. Resetting comes before disabling, so
    // the pick-up is off the knight when OnDisable parks it.
    resetCall_ = engine::Tweens::DelayedCall(this, 1.0f, [self] {
        if (ItemController* p = self.get()) {
            p->ResetItem();
            p->setEnabled(false);
        }
    });
}

// Undoes a flight or collection but neither disables the pick-up nor takes it off the active list;
// callers that want it back in the pool disable it next.
void ItemController::ResetItem() {
    if (engine::Collider2D* c = Collider()) c->setEnabled(false);
    StopRoutine(colliderRoutine_);
    followSpeedTween.Kill();
    followPlayer = false;
    if (engine::Animator* anim = ItemAnimator()) {
        // A trigger that was set but not yet consumed would otherwise fire on the next drop.
        anim->ResetTrigger(ITEM_PICK_UP);
        anim->ResetTrigger(ITEM_BEGIN_ABSORB);
    }
    itemBeingPicked = false;
    // exParent is set only by Collect, so a pick-up that was never collected keeps its parent.
    if (exParent) transform()->SetParent(exParent.get(), true);
    exParent.reset();
}

// ---------------------------------------------------------------- pool

void ItemController::CollectAllActives() {
    List* active = activeItems();
    if (!active) return;
    // Collect erases from the active list, which would invalidate a loop running over the list
    // itself.
    const List copy = *active;
    for (const auto& ref : copy)
        if (ItemController* p = ref.get(); p && p->enabled()) p->Collect();
}

void ItemController::DisableAllActives() {
    List* active = activeItems();
    if (!active) return;
    // Disabling a pick-up erases it from the active list in OnDisable, so the loop needs a copy
    // here too.
    const List copy = *active;
    for (const auto& ref : copy)
        if (ItemController* p = ref.get()) {
            p->ResetItem();
            p->setEnabled(false);
        }
    active->clear();
}

void ItemController::ReposActiveItems(float oldPosX, float newPosX) {
    List* active = activeItems();
    if (!active) return;
    for (const auto& ref : *active)
        if (ItemController* p = ref.get()) {
            engine::Vector3 pos = p->transform()->position();
            // A shift from 5000 to 200 moves each by -4800, which keeps its distance to the
            // others. Collected pick-ups have left the list and travel as children of the knight.
            pos.x += newPosX - oldPosX;
            p->transform()->setPosition(pos);
        }
}

void ItemController::Awake() {
    if (!Pool()) Pool() = std::make_unique<List>();
    if (!Active()) Active() = std::make_unique<List>();
    Pool()->emplace_back(this);
    gameObject()->setLayer(kItemLayer);
    // Being disabled is what offers it to Spawn and SpawnCoin.
    setEnabled(false);
}

void ItemController::OnEnable() {
    if (!Active()) Active() = std::make_unique<List>();
    // Guards against a second entry, which would make ReposActiveItems shift the same pick-up
    // twice.
    if (!Contains(*Active(), this)) Active()->emplace_back(this);
    if (engine::SkeletonAnimation* sk = SkelAnim(); sk && sk->state()) {
        sk->state()->SetAnimation(0, spawnAnim, false);
        sk->state()->AddAnimation(0, IDLE_STR, true, 0.0f);
    }
    if (engine::Collider2D* c = Collider()) c->setEnabled(false);
}

void ItemController::OnDisable() {
    // Parked out of sight, and the item forgotten, until the next drop.
    transform()->setPosition(kParked);
    itemData.reset();
    if (List* active = activeItems())
        std::erase_if(*active, [this](const auto& r) { return !r || r.get() == this; });
}

void ItemController::OnDestroy() {
    // Erasing also sweeps out references that have become empty.
    if (Pool()) std::erase_if(*Pool(), [this](const auto& r) { return !r || r.get() == this; });
    if (Active()) std::erase_if(*Active(), [this](const auto& r) { return !r || r.get() == this; });
}
