#pragma once
// The battle HUD's warning of a projectile coming in from off screen. The battle panel enables it
// for a new projectile and stops it at once when the projectile comes near or goes. Enabling
// shows the normal or the dangerous background and pops and shakes its exclamations; for half a
// second of real time it counts as tweening, and a new projectile in that time stops it first.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "game/presentation/UIObjectBase.h"

class UIProjectileIndicator : public UIObjectBase {
  public:
    enum class Type : std::int32_t { Normal = 0, Dangerous = 1 };

    /// One exclamation mark and the strength of its punch rotation.
    struct ShakeExclamation {
        engine::Ref<engine::GameObject> exclamation;
        engine::Vector3 shakeWeight{};
        ENGINE_FIELDS(ShakeExclamation, ENGINE_FIELD(exclamation) ENGINE_FIELD(shakeWeight))
    };

    Type type = Type::Normal;
    engine::Ref<engine::GameObject> normalBG;
    ShakeExclamation normal;
    engine::Ref<engine::GameObject> dangerousBG;
    /// The two dangerous exclamations.
    std::vector<ShakeExclamation> dangerous;
    /// Rest rotations, saved when the warning is created.
    engine::Vector3 normalRot{};
    std::vector<engine::Vector3> dangerousRot;

    bool isTweening() const { return _isTweening; }
    /// Closes the warning and snaps it to its hidden place at once.
    void StopInstantly();
    void StopTweening() { _isTweening = false; }
    /// Mirrors the warning (inverse) and moves it to pos.
    void Repos(bool inverse, engine::Vector3 pos);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIProjectileIndicator"; }

    ENGINE_FIELDS(UIProjectileIndicator,
                  ENGINE_FIELDS_BASE(UIObjectBase) ENGINE_FIELD(type) ENGINE_FIELD(normalBG)
                      ENGINE_FIELD(normal) ENGINE_FIELD(dangerousBG) ENGINE_FIELD(dangerous))

  private:
    void OnClose();
    /// Kills the mark's tweens, resets its rotation, then punches and pops it to rest.
    void Shake(const ShakeExclamation& mark, engine::Vector3 restRot, engine::Vector3 restScale);

    bool _isTweening = false;
};
