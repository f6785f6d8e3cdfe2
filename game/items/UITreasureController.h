#pragma once
// The one reveal screen of every treasure and gift box. An opener sets the look, hands over the
// stacks and enables the screen; the box jumps in, opens on the first tap and shows the stacks
// one by one, lowest rarity first, until a tap after the last one closes it. The screen only
// shows: the stacks are given by whoever opened it.
//
// Rules:
// - The first disable (at creation) is not a close; every later enable starts a reveal.
// - From the second stack on a tap is ignored while the stack scales in; the back key is a tap.
// - Disabling at any moment resets the screen without the closing routine or its callback.
// - While the main controller changes state the box draws above the loading screen.
// Main thread; the arrival and the close are step routines of this object.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/UITooltip.h"

class UITreasureController : public Singleton<UITreasureController> {
  public:
    enum class State : std::int32_t { INIT = 0, ITEM = 1, CLOSED = 2 };

    engine::Event<> openedCallback;
    /// Raised once the box has closed; openers subscribe to go on after it.
    engine::Event<> closedCallback;

    engine::Ref<engine::Image> blocker;
    engine::Ref<engine::Image> itemDisplay;
    engine::Ref<engine::Text> quantity;
    engine::Ref<engine::GameObject> container, nextButton;
    engine::Ref<engine::Transform> treasureBox;
    engine::Ref<engine::SkeletonAnimation> frontAnim, backAnim;
    std::vector<engine::Ref<engine::ParticleSystem>> glowParticle, tapParticle;  // by tier
    engine::Ref<UITooltipChild> tooltipChild;
    std::string treasureBoxFrontSkelData, treasureBoxBackSkelData;
    engine::Ref<engine::GameObject> particleGO;

    std::vector<ItemData::SimpleItem> itemList;
    bool isTreasure = true;
    bool initiated = false;
    bool canClick = false;
    int tier = 0;

    static constexpr const char* TreasureIdle = "default";
    static constexpr const char* TreasureOpen = "open";
    static constexpr const char* TreasureJump = "jump";
    static constexpr const char* TreasureTap = "invite_to_tap";
    static constexpr const char* TreasureShake = "shake";
    static constexpr const char* TreasureClose = "end";

    /// The tier (A..D, either case, else 0) and the two skeleton asset names of the look.
    void SetBoxVisual(const std::string& visualName, bool treasure);
    /// The stacks to reveal (copied).
    void SetItems(std::vector<ItemData::SimpleItem> contents);
    /// Stacks from shop rows: each row's catalogue item with the row's quantity.
    void SetItems(const std::vector<ItemData::CraftReq>& rows);

    /// The tap button and the back key: opens, shows the next stack or closes.
    void NextButtonClicked();

    State CurState() const { return curState_; }
    /// INIT starts the arrival, CLOSED the closing routine.
    void setCurState(State state);
    int ItemIndex() const { return itemIndex_; }
    /// Shows that stack, or closes the box past the last one.
    void setItemIndex(int value);
    /// Plays the animation on both layers; the front layer's duration in seconds.
    float PlayAnimation(std::string_view name, bool loop);
    /// The text in the rarity's colour (rarities 1 to 3 with a colour set), else unchanged.
    static std::string SetRarityColor(const std::string& text, int rarity);
    /// Catalogue rarity order of two stacks.
    static int Compare(const ItemData::SimpleItem& a, const ItemData::SimpleItem& b);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UITreasureController"; }

    ENGINE_FIELDS(UITreasureController,
                  ENGINE_FIELD(blocker) ENGINE_FIELD(itemDisplay) ENGINE_FIELD(quantity)
                      ENGINE_FIELD(container) ENGINE_FIELD(nextButton) ENGINE_FIELD(treasureBox)
                          ENGINE_FIELD(frontAnim) ENGINE_FIELD(backAnim) ENGINE_FIELD(glowParticle)
                              ENGINE_FIELD(tapParticle) ENGINE_FIELD(tooltipChild)
                                  ENGINE_FIELD(treasureBoxFrontSkelData) ENGINE_FIELD(treasureBoxBackSkelData)
                                      ENGINE_FIELD(particleGO) ENGINE_FIELD(isTreasure))

  private:
    engine::Routine StateInit();
    engine::Routine StateClosed();
    void StateItem();
    void OnSkelEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void ShowParticles(std::vector<engine::Ref<engine::ParticleSystem>>& set, bool show);
    void SetSortingLayers(const std::string& canvasLayer, const std::string& overlayLayer);
    void HideLabel(bool animated);

    State curState_ = State::CLOSED;
    int itemIndex_ = -1;
    bool cantPlayA2 = false;
    bool listening_ = false;
};
