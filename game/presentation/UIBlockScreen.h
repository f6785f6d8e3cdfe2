#pragma once
// A plain transparent input blocker over the whole screen, off from its first frame until asked.
#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

class UIBlockScreen : public Singleton<UIBlockScreen> {
  public:
    engine::Ref<engine::GameObject> blockScreenGO;

    /// Switches the blocker on or off.
    void BlockScreen(bool show);

    void Start() override;
    std::string_view typeName() const override { return "UIBlockScreen"; }

    ENGINE_FIELDS(UIBlockScreen, ENGINE_FIELD(blockScreenGO))
};
