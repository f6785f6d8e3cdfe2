#pragma once
// The base of panels that open and close on their own. Enabling the component opens the panel,
// disabling it closes it: the container slides or scales in or out (UIShowHide), the blockers
// behind it fade, the slide sounds play, and onOpen / onClose are raised when the moves end. The
// panel that opened last (with canSetAsActive) is the active one, which the back key closes; it
// stays active until its hide move has ended. At creation the panel puts itself in its hidden
// pose and disables itself; that first disable and the first enable before it only mark start-up.
#include <string>

#include "engine/json/Fields.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/frame/CachedObject.h"
#include "game/presentation/UIShowHide.h"

class UIObjectBase : public CachedObject {
  public:
    engine::Event<> onOpen;
    engine::Event<> onDisable;
    engine::Event<> onClose;
    engine::Ref<engine::GameObject> container;
    bool centralizeUI = true;
    bool canSetAsActive = true;
    UIShowHide hideUI, showUI, overlayUI, unoverlayUI;
    bool playUIShowHideAudio = true;
    engine::Ref<engine::SpriteRenderer> blocker;
    engine::Ref<engine::Image> blockerUGUI;
    engine::Ref<engine::CanvasGroup> blockerCanvasGroup;
    float blockerAlpha = 0.5f;
    bool initiated = false;
    bool unoverlayOnClose = false;

    /// The panel the back key closes, or null.
    static UIObjectBase* activeUI();
    static void setActiveUI(UIObjectBase* panel);

    /// Fades every present blocker in or out over 0.3 s of unscaled time.
    void ShowBlocker(bool show);
    /// Adds order to the sorting order of every sprite and text mesh under the panel.
    void AddOrder(int order);
    /// The end of the show move.
    void OnOpenEvent();
    /// The end of the hide move.
    void OnCloseEvent();
    /// Plays the slide sound of a move.
    void OnExecuteUI(std::string command);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    ENGINE_FIELDS(UIObjectBase,
                  ENGINE_FIELD(container) ENGINE_FIELD(centralizeUI) ENGINE_FIELD(canSetAsActive)
                      ENGINE_FIELD(hideUI) ENGINE_FIELD(showUI) ENGINE_FIELD(overlayUI)
                          ENGINE_FIELD(unoverlayUI) ENGINE_FIELD(playUIShowHideAudio) ENGINE_FIELD(blocker)
                              ENGINE_FIELD(blockerUGUI) ENGINE_FIELD(blockerCanvasGroup)
                                  ENGINE_FIELD(blockerAlpha))

  private:
    engine::GameObject* Container() const;
    void Hook(bool on);
};
