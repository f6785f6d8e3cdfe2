#pragma once
// The title menu: while it is enabled in the game state it shows the title screen, puts the knight
// to sleep and lets the back key quit. It switches itself off when created; the scene enables it.
#include <string_view>

#include "engine/core/Input.h"
#include "game/frame/Singleton.h"

class MenuController : public Singleton<MenuController> {
  public:
    void Enable(bool isEnable) { setEnabled(isEnable); }
    /// The main controller's key event: the back key (Escape) quits, any other key is ignored.
    void OnKeyDown(engine::Key key);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string_view typeName() const override { return "MenuController"; }
};
