#pragma once
// A loot pick-up on the route: an item or a coin pile that pops out of a defeated enemy or a drop
// batch, lies still a moment, then flies to the knight and is collected into the battle's tallies.
// Pooled: each registers itself when made and switches itself off at once; a drop switches a free
// one of the wanted kind on.
//
// Rules callers rely on:
// - A pick-up is touchable 1 s after its drop; behind the knight it then flies at once, ahead of
//   him 10 s later.
// - A pick-up is collected once, however many frames the knight touches it.
// - A scripted drop looks for a "Default" pick-up and leaves the catalogue item as it is.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/ItemData.h"

namespace engine {
class Animator;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

class ItemController : public CachedObject, public engine::ITriggerHandler2D {
  public:
    static constexpr const char* ITEM_DROP_ANIM = "item_drop";
    static constexpr const char* ITEM_DROP_VARIATION = "item_drop_variation";
    static constexpr const char* ITEM_PICK_UP = "item_pick_up";
    static constexpr const char* ITEM_BEGIN_ABSORB = "item_begin_absorb";
    static constexpr const char* PICK_UP_ITEM_STR = "loot_pick_up_item";
    static constexpr const char* PICK_UP_COIN_STR = "loot_pick_up_coin";
    static constexpr const char* COIN_STR = "Coin";
    static constexpr const char* DEFAULT_STR = "Default";
    static constexpr const char* ITEM_STR = "Item";
    static constexpr const char* PLAYER_TAG_STR = "Player";
    static constexpr const char* IDLE_STR = "idle";
    static constexpr const char* EMPTY_STATE_STR = "empty";
    static constexpr const char* TURN_ON_ITEM_COLLIDER_STR = "TurnOnItemCollider";
    static constexpr float TIME_TO_ABLE_TO_PICK_UP = 1.0f;
    static constexpr float TIME_FLY_TOWARD_PLAYER = 10.0f;

    // ---- template fields ----
    /// "Coin" for coin piles, else the drop template name items ask for; empty is never used.
    std::string type;
    /// Coins in the pile (set for each coin drop).
    float value = 1.0f;
    std::string spawnAnim = "idle";
    engine::Ease followPlayerEaseType = engine::Ease::InCubic;

    // ---- run-time ----
    /// The catalogue item of an item pick-up; none marks a coin pile.
    ItemData::ItemPtr itemData;
    bool isSpawn = false;
    bool itemBeingPicked = false;
    bool followPlayer = false;
    engine::Vector3 curVel{};
    float smoothTime = 0.3f;
    engine::Tween followSpeedTween;
    engine::Ref<engine::Transform> exParent;
    static constexpr engine::Vector3 itemOffset{0.0f, 50.0f, 0.0f};

    /// Every registered pick-up in creation order; none before the first is made.
    static std::vector<engine::Ref<ItemController>>* items();
    /// The pick-ups switched on and not yet collected.
    static std::vector<engine::Ref<ItemController>>* activeItems();
    static int itemRandomCounter();
    /// The next pop-out variation, 1..5 then 0, across the battle.
    static int GetRandomItemCounter();

    /// Drops an item pick-up; none for a null item or when no suitable pick-up is free.
    static ItemController* Spawn(ItemData::ItemPtr itemData, engine::Vector3 position, bool isSpawn);
    /// Drops a coin pile of coinAmt coins; none when no "Coin" pick-up is free.
    static ItemController* SpawnCoin(int coinAmt, engine::Vector3 position, bool isSpawn);
    /// Collects every active pick-up at once.
    static void CollectAllActives();
    /// Switches off and forgets every active pick-up.
    static void DisableAllActives();
    /// Moves every active pick-up by newPosX - oldPosX along x.
    static void ReposActiveItems(float oldPosX, float newPosX);

    /// Starts the flight to the knight without the absorb trigger (animation events call it).
    void StartFollowPlayer();
    void ShowLootParticle();
    /// Collects the pick-up into the battle's tallies; nothing when already being picked.
    void Collect();
    void ResetItem();

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    std::string_view typeName() const override { return "ItemController"; }

    ENGINE_FIELDS(ItemController, ENGINE_FIELD(type) ENGINE_FIELD(value) ENGINE_FIELD(spawnAnim)
                                      ENGINE_FIELD(followPlayerEaseType))

  private:
    void Drop(engine::Vector3 position, bool fromScript);
    void Contact(engine::Collider2D* other);
    void GoToPlayerTransform();
    void RestartFollowSpeed();
    engine::Routine TurnOnItemCollider();
    engine::SpriteRenderer* Sprite();
    engine::SpriteRenderer* SpriteShadow();
    engine::SkeletonAnimation* SkelAnim();
    engine::Animator* ItemAnimator();
    engine::Collider2D* Collider();

    bool tryParts_ = false;
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::SpriteRenderer> shadow_;
    engine::Ref<engine::SkeletonAnimation> skel_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::Collider2D> collider_;
    engine::RoutineHandle colliderRoutine_;
    engine::Tween resetCall_;
};
