#pragma once
// The completion carousel: one quest box per completed quest, side by side one hide offset
// (MainController.hideX) apart, with the shown quest's rewards listed beside it. Each tap slides
// the row one box along; the tap after the last box closes the carousel and goes on to the
// notice board (opened to show no list) in the town, or to the battle's final result on a route.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/presentation/UISingleton.h"
#include "game/quests/UIQuestBox.h"
#include "game/quests/UIQuestRewards.h"
#include "game/records/Quest.h"

class UIQuestComplete : public UISingleton<UIQuestComplete> {
  public:
    /// How the board is opened after the carousel: not the board's own list.
    static constexpr int kBoardOpenType = 3;
    static constexpr float kSlideTime = 0.5f;

    engine::Ref<UIQuestBox> questObj;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<UIQuestRewards> rewards;

    /// Fills the carousel with the quests and shows the first; false when there is none.
    bool Setup(std::vector<std::shared_ptr<Quest>> quests);
    /// Slides to the next quest, or goes on after the last.
    void OnTap();
    /// The quest shown now, or none.
    std::shared_ptr<Quest> CurrentQuest() const;
    int index() const { return index_; }

    void OnDisable() override;
    std::string_view typeName() const override { return "UIQuestComplete"; }

    ENGINE_FIELDS(UIQuestComplete, ENGINE_FIELDS_BASE(UIObjectBase) ENGINE_FIELD(questObj)
                                       ENGINE_FIELD(content) ENGINE_FIELD(rewards))

  private:
    void ShowRewards();
    void Finish();
    void DestroyBoxes();
    float Step() const;

    std::vector<std::shared_ptr<Quest>> quests_;
    int index_ = 0;
};
