#pragma once
// The quest-progress overlay shown on the way from a route to the town. While it shows, the main
// controller's load routine waits on its waitInput flag; Continue clears it. Hide slides the
// overlay up off the screen over 0.5 s and then switches it off.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Singleton.h"

class UIQuestLoading : public Singleton<UIQuestLoading> {
  public:
    engine::Ref<engine::RectTransform> content;

    /// Shows the overlay for the handler's progressed and completed quests; true when any shows.
    bool Setup();
    /// Lets the main controller's load routine go on.
    void Continue();
    /// Slides the overlay away over 0.5 s.
    void Hide();
    /// The overlay is up.
    bool IsShowing() const;

    std::string_view typeName() const override { return "UIQuestLoading"; }

    ENGINE_FIELDS(UIQuestLoading, ENGINE_FIELD(content))
};
