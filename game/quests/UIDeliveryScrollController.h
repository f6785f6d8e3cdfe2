#pragma once
// The hand-over scroll: a sealed scroll jumps in, opens on its skeleton's events, shows the
// parcel with a one-line description, and closes on a tap. Every showing counts one hand-over in
// the save, also the town's scroll throw without a delivery. The scroll's look follows the tier
// of the running delivery's offer; without one it keeps the look of its last showing.
//
// Rules:
// - A tap closes only once the parcel has arrived.
// - A parcel text that names no catalogue item shows the letter picture and the text itself.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/UITooltip.h"

class UIDeliveryScrollController : public Singleton<UIDeliveryScrollController> {
  public:
    enum class State : std::int32_t { Init = 0, Closed = 1 };
    static constexpr const char* kLetterSprite = "Sprites/UI/Delivery/delivery_letter";

    std::function<void()> openedCallback, closedCallback;
    engine::Ref<engine::CanvasGroup> blocker;
    engine::Ref<engine::Image> itemDisplay;
    engine::Ref<engine::RectTransform> itemDisplayParent;
    engine::Ref<engine::Text> quantity;
    /// The screen's content.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::SkeletonAnimation> scrollAnim;
    engine::Ref<engine::ParticleSystem> glowParticle, openFx, symbolDisappearFx, closeFx;
    engine::Ref<UITooltipChild> tooltipChild;
    std::string scrollTier = "A";
    std::vector<ItemData::SimpleItem> itemList;
    bool initiated = false;
    /// A tap may close the scroll.
    bool canClick = false;
    bool cantPlayA2 = false;

    std::string scrollPrefix() const { return "scroll" + scrollTier + "_"; }
    std::string scrollStart() const { return scrollPrefix() + "jump_start"; }
    std::string scrollIdle() const { return scrollPrefix() + "jump_idle"; }
    std::string scrollEnd() const { return scrollPrefix() + "jump_end"; }

    void Show(bool show);
    State CurState() const { return curState_; }
    void setCurState(State state);
    void NextButtonClicked();
    void OnSkelEvent(engine::TrackEntry& entry, const engine::EventData& e);
    /// Plays a scroll animation on track 0; its length in seconds (0 when it has none).
    float PlayAnimation(const std::string& name, bool loop);
    /// "<color=#rrggbb>" for rarities 1 to 3 with a colour; empty otherwise.
    static std::string GetItemColorCode(int rarity);
    static std::string SetRarityColor(const std::string& text, int rarity);
    void SetItems(std::vector<ItemData::SimpleItem> items) { itemList = std::move(items); }
    void SetItems(const std::vector<ItemData::ItemCraft>& crafts);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIDeliveryScrollController"; }

    ENGINE_FIELDS(UIDeliveryScrollController,
                  ENGINE_FIELD(blocker) ENGINE_FIELD(itemDisplay) ENGINE_FIELD(itemDisplayParent)
                      ENGINE_FIELD(quantity) ENGINE_FIELD(container) ENGINE_FIELD(scrollAnim)
                          ENGINE_FIELD(glowParticle) ENGINE_FIELD(openFx) ENGINE_FIELD(symbolDisappearFx)
                              ENGINE_FIELD(closeFx) ENGINE_FIELD(tooltipChild) ENGINE_FIELD(scrollTier))

  private:
    engine::Routine State_Init();
    engine::Routine State_Closed();
    void Listen(bool on);

    State curState_ = State::Closed;
    bool listening_ = false;
};
