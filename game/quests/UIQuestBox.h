#pragma once
// One quest on the notice board or the progress popup: its texts, its figure, its progress and,
// when there is something to take, the claim, watch or skip button.
//
// Rules:
// - A quest that is not an ad quest is claimed only when its record is completed and not yet
//   claimed; anything else does nothing, so a reward is never paid twice or early.
// - Every filling sets the bar, the button and the progress text, so a reused box never keeps the
//   previous quest's state.
// - The figure comes from the bundle; a quest whose target has no figure hides it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/frame/CachedObjectTag.h"
#include "game/playerdata/QuestSave.h"
#include "game/records/Quest.h"

class UIQuestBox : public CachedObject {
  public:
    static constexpr const char* MERCHANT_PATH = "Prefabs/NPC/Pompon/travelling_merchant_1";
    static constexpr const char* ENEMY_PATH = "Prefabs/Enemy/";

    engine::Ref<engine::Text> title, desc, progress;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Button> removeBtn;
    engine::Ref<engine::SkeletonAnimation> skelAnim;
    engine::Ref<engine::Image> buttonIcon;
    engine::Ref<engine::Text> buttonLabel;
    std::string treasureBoxIcon = "icon_treasure_box";
    std::string watchAdsIcon = "icon_ads";
    std::shared_ptr<Quest> currentQuest;
    std::shared_ptr<QuestSave> currentQuestSave;

    /// The figure's bundle path for a quest in the current world.
    static std::string FigurePath(const Quest& quest);

    /// Fills the box; tag files the figure in the asset cache.
    void UpdateThis(std::shared_ptr<Quest> quest, CachedObjectTag tag);
    /// The action button: claim, watch or skip.
    void BoxClicked();
    /// An ad quest paid by an ad or a charge: completed, claimed, rewarded, refilled.
    void LocalCompleteQuest();
    void ConfirmSkipYesVideo();
    void AdCloseHandler();

    std::string_view typeName() const override { return "UIQuestBox"; }

    ENGINE_FIELDS(UIQuestBox,
                  ENGINE_FIELD(title) ENGINE_FIELD(desc) ENGINE_FIELD(progress) ENGINE_FIELD(progressBar)
                      ENGINE_FIELD(removeBtn) ENGINE_FIELD(skelAnim) ENGINE_FIELD(buttonIcon)
                          ENGINE_FIELD(buttonLabel) ENGINE_FIELD(treasureBoxIcon) ENGINE_FIELD(watchAdsIcon))

  private:
    void SetFigure(const Quest& quest, CachedObjectTag tag);
    void SetButton(const std::string& sprite, std::string_view labelId, bool shown);
    void SetProgress(std::string_view textOrId, bool localize);
    void StartReward();
};
