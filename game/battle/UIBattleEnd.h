#pragma once
// A "to the village" button for the battle screen: while the component is on the button shows and
// ends the battle when pressed; off, it hides and stops listening.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "game/frame/Singleton.h"

class UIBattleEnd : public Singleton<UIBattleEnd> {
  public:
    engine::Ref<engine::Button> btnToVillage;

    /// Puts the knight back at his start, ends the battle and switches every enemy off; only while
    /// the button shows.
    void OnToVillage();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIBattleEnd"; }
    ENGINE_FIELDS(UIBattleEnd, ENGINE_FIELD(btnToVillage))
};
