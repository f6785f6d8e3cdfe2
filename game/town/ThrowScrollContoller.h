#pragma once
// The scroll the town knight throws when he hands over a delivery: a copy of the scroll figure
// spins out of his hand, lands, fades while it opens and shows the delivery scroll screen, then
// the whole object goes. A longer hand-over that lifts the delivered item out of the scroll is
// kept for the scroll figure's "show_item" event, though nothing attaches it.
//
// Rules:
// - everything timed here belongs to this object: when it is destroyed the fade, the delayed
//   return, the item's and the scroll's moves are killed and the skeleton handlers detached;
// - the item's icon is looked up in the catalogue by name and loaded only from inside the bundle.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/frame/CachedObject.h"

class ThrowScrollContoller : public CachedObject {
  public:
    static constexpr const char* kFadeId = "fade_scroll_anim";
    static constexpr const char* kGiveDelayId = "delay_give_anim";
    static constexpr const char* kLetterSprite = "Sprites/UI/Delivery/delivery_letter";
    static constexpr const char* kShineFx = "satchelier_fx/UI_particle/item_shine_scroll_item";

    /// The scroll figure to copy (an inactive object of the template).
    engine::Ref<engine::GameObject> scrollGO;
    engine::Ref<engine::SkeletonAnimation> scrollAnim;
    engine::Ref<engine::GameObject> itemGO;
    engine::Ref<engine::Transform> scrollParent;
    /// The handed-over item's catalogue name; empty shows the letter.
    std::string giveAnimItem;

    /// Throws the scroll holding the named item.
    void Init(const std::string& itemID);
    /// The scroll opens and fades; the delivery scroll screen shows.
    void ShowItem();
    void DestroyScroll();
    /// The "show_item" event of the scroll figure: the item rises out of the scroll.
    void AnimationEvent(engine::TrackEntry& state, const engine::EventData& e);
    engine::Routine WaitAwhile();
    void KeepItem();
    void AnimationComplete(engine::TrackEntry& trackEntry);
    void ReturnScroll();

    void Awake() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "ThrowScrollContoller"; }

    ENGINE_FIELDS(ThrowScrollContoller, ENGINE_FIELD(scrollGO))

  private:
    engine::Transform* ScrollTransform() const;
    void KillAll();
};
