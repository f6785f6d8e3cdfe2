#pragma once
// One indicator bubble of the town. A bubble points at an NPC (or, with a roomIndex, at a house
// section): over its target while the target's section is in view, else at the screen edge on the
// target's side, mirrored to point outward. Showing and hiding are tweens; the punch and scale
// ids are shared by every bubble, so showing one stops the punch of the one shown before it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/CachedObject.h"

class NPCController;
struct IndicatorInfo;

class UIIndicator : public CachedObject {
  public:
    enum class ScreenPosition : std::int32_t { NONE = 0, LEFT = 1, RIGHT = 2, MIDDLE = 3 };

    static constexpr const char* PUNCH_ROTATION_ID = "punch_rotation";
    static constexpr const char* PUNCH_SEQUENCE_ID = "punch_sequence";
    static constexpr const char* SCALE_ID = "scale";
    /// The idle-reward bubble stays under its own parent when hidden.
    static constexpr const char* OFFLINE_BONUS_NAME = "Offline Bonus Indicator";

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Image> bubble;
    engine::Ref<engine::GameObject> icons;
    engine::Ref<engine::Image> icon;
    /// The icon's outline: an image drawn behind the icon, switched with middleNoStroke.
    engine::Ref<engine::GameObject> iconStroke;
    std::int32_t priority = 0;
    // Bundle keys of the pictures (below "Assets/SCResources/", no suffix).
    std::string sideSprite;
    std::string middleSprite;
    std::string sideIcon;
    /// Empty: the icon is never changed.
    std::string middleIcon;
    /// [0] for an NPC that can give a gift, [1] for one that can receive one.
    std::vector<std::string> middleIcons;
    bool noMiddle = false;
    bool independent = false;
    bool middleNoStroke = false;
    ScreenPosition screenPosition = ScreenPosition::NONE;
    /// An NPC id, else an NPC type.
    std::string target;
    engine::Tween bubbleTween;
    engine::Ref<NPCController> targetNpc;
    std::int32_t roomIndex = -1;
    float halfScreenSize = 0.0f;
    float leftThreshold = 0.0f;
    float rightThreshold = 0.0f;
    float npcPos = 0.0f;
    std::int32_t targetRoomIndex = -1;

    bool Showed() const { return showed; }

    /// Finds the target and measures its place in the scrolled strip, then updates the position.
    void InitPanel();
    /// LEFT, MIDDLE or RIGHT from the scroll offset, then lays the bubble out there.
    void UpdatePosition();
    /// Records the position and lays the bubble out for it.
    void Reposition(const IndicatorInfo& info);
    void ShowIndicator(bool show, bool tween);
    /// Scrolls to the target, or talks to it when it is already in view.
    void IndicatorButtonClicked();
    void PunchRotation();
    void ShowScale(float value);
    void LoopPunch();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIIndicator"; }

    ENGINE_FIELDS(UIIndicator,
                  ENGINE_FIELD(content) ENGINE_FIELD(bubble) ENGINE_FIELD(icons) ENGINE_FIELD(icon)
                      ENGINE_FIELD(iconStroke) ENGINE_FIELD(priority) ENGINE_FIELD(sideSprite)
                          ENGINE_FIELD(middleSprite) ENGINE_FIELD(sideIcon) ENGINE_FIELD(middleIcon)
                              ENGINE_FIELD(middleIcons) ENGINE_FIELD(noMiddle) ENGINE_FIELD(independent)
                                  ENGINE_FIELD(middleNoStroke) ENGINE_FIELD(screenPosition)
                                      ENGINE_FIELD(target) ENGINE_FIELD(roomIndex))

  private:
    void KillTweens();
    void LayOutMiddle();
    void LayOutSide(bool left);
    NPCController* ResolveTarget();
    /// Where the bubble rests while hidden (the controller's disable holder).
    void Park();
    bool showed = false;
};

/// One request from the town. Only show, screenPosition and addToQueue are read by the bubbles.
struct IndicatorInfo {
    bool show = false;
    UIIndicator::ScreenPosition screenPosition = UIIndicator::ScreenPosition::NONE;
    engine::Ref<engine::Transform> parent;
    bool addToQueue = false;
    engine::Ref<NPCController> target;
};
