#pragma once
// The "Idle" popup: the count of derezizeva delivered while away, the reward (a coin slot, then an
// experience slot) and its collect button. A reward is granted once: collecting clears it.
#include <optional>
#include <string>

#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/UIItemCraftReq.h"
#include "game/town/GameIdle.h"

class UIGameIdle : public Singleton<UIGameIdle> {
  public:
    engine::Ref<engine::GameObject> holderGO;
    engine::Ref<engine::Image> dim;
    engine::Ref<engine::Text> content;
    engine::Ref<UIItemCraftReq> uiItemCraftReq;
    engine::Ref<engine::Button> watchAdsButton;
    std::int32_t amount = 0;
    bool expGained = false;
    std::optional<GameIdleInfo> localInfo;

    /// Shows a computed reward (in a battle, the battle stops while the popup is up).
    void SetupReward(const GameIdleInfo& info);
    /// "<n> derezizeva <was|were> delivered ..." in the loaded language.
    std::string GetContentText(const GameIdleInfo& info) const;
    /// Writes the message again in the loaded language.
    void ReInitText();
    /// The second reward slot shows the experience icon of the loaded language.
    void ShowExpIcon();
    /// Grants the shown reward; nothing when none is shown.
    void CollectReward();

    std::string_view typeName() const override { return "UIGameIdle"; }

    ENGINE_FIELDS(UIGameIdle, ENGINE_FIELD(holderGO) ENGINE_FIELD(dim) ENGINE_FIELD(content)
                                  ENGINE_FIELD(uiItemCraftReq) ENGINE_FIELD(watchAdsButton))
};
