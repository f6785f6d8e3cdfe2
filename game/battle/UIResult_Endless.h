#pragma once
// The endless route's summary card: off until asked for, parked off screen when off, and sliding
// in with the route's time, coins, experience and loot count when switched on.
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/sprite/TextMesh.h"
#include "game/frame/Singleton.h"

class UIResult_Endless : public Singleton<UIResult_Endless> {
  public:
    static constexpr float SLIDE_TIME = 0.5f;

    engine::Ref<engine::TextMesh> text;

    /// "Duration: <whole seconds>\nCoin: <coins>\nEXP: <experience>\nItems: <stacks>".
    static std::string Summary(float gameTime, int coins, int exp, int stacks);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIResult_Endless"; }
    ENGINE_FIELDS(UIResult_Endless, ENGINE_FIELD(text))
};
