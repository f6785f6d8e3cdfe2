#pragma once
// Small pop-ups that mark the outcome of a blow or a heal at a unit: a sprite, a text mesh and a
// particle effect that play a short scripted animation and switch themselves off. They are placed
// in the scene ahead of time and kept in one registry; a request takes the first free one of its
// kind and side.
// Rules:
//  - creation registers the pop-up and disables it; that first disable only marks it initiated,
//    so a pop-up the scene starts enabled plays first at its first spawn;
//  - every enable after that plays the kind's animation;
//  - a disable, by its own last step or from outside, stops the particle, the tweens and the
//    pending steps, and frees the pop-up for the next spawn.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/TextMesh.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"

class AttackStatusController : public CachedObject {
  public:
    enum class Type : std::int32_t {
        CRIT = 0,
        MISS = 1,
        BLOCK = 2,
        DODGE = 3,
        DMG = 4,
        HEAL = 5,
        HEAL_TEXT = 6
    };

    Type type = Type::CRIT;
    /// Shown for the knight (true) or for enemies (false).
    bool isPlayerStatus = true;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::TextMesh> text;
    /// Set at the first disable; only an initiated pop-up plays when enabled.
    bool initiated = false;
    engine::Tween mainTween, spriteTween, textTween;

    /// Every pop-up, in creation order.
    static std::vector<engine::Ref<AttackStatusController>>& statuses();
    /// The first disabled pop-up of that kind and side, moved to the world position (under parent
    /// when given, keeping that position) and enabled; null when none is free. text is not shown.
    static AttackStatusController* Spawn(Type type, engine::Vector3 position, engine::Transform* parent,
                                         const std::string& text, bool isPlayer);
    /// The same, left where it is.
    static AttackStatusController* Spawn(Type type, bool isPlayer);
    void Disable() { setEnabled(false); }
    /// The kind's animation; a pop-up with no kind of its own shows as it is and stays.
    virtual void Play() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "AttackStatusController"; }
    ENGINE_FIELDS(AttackStatusController, ENGINE_FIELD(type) ENGINE_FIELD(isPlayerStatus)
                                              ENGINE_FIELD(particle) ENGINE_FIELD(sprite) ENGINE_FIELD(text))

  protected:
    static AttackStatusController* FindFree(Type type, bool isPlayer);
    /// Runs fn after that many seconds of game time, unless the pop-up is disabled first.
    void Step(float seconds, std::function<void()> fn);
    void PlayParticle();
    void SetAlpha(float alpha);
    /// Fades the sprite, and the text when withText, from 1 to 0 over 0.2 s.
    void FadeOut(bool withText);
};

/// A blocked blow: a bouncing scale.
class BlockStatus : public AttackStatusController {
  public:
    void Play() override;
    std::string_view typeName() const override { return "BlockStatus"; }
};

/// A critical blow: a burst of scale that settles.
class CriticalStatus : public AttackStatusController {
  public:
    void Play() override;
    std::string_view typeName() const override { return "CriticalStatus"; }
};

/// A missed blow: a small hop to the side and back.
class MissStatus : public AttackStatusController {
  public:
    engine::Vector3 oriPos{};
    void Play() override;
    std::string_view typeName() const override { return "MissStatus"; }
};

/// A dodged blow: a hop back and forth.
class DodgeStatus : public AttackStatusController {
  public:
    engine::Vector3 oriPos{};
    void Play() override;
    std::string_view typeName() const override { return "DodgeStatus"; }
};

/// A damage figure: its text pops in and fades.
class DamageStatus : public AttackStatusController {
  public:
    static constexpr const char* DISABLE_METHOD = "Disable";
    void Play() override;
    std::string_view typeName() const override { return "DamageStatus"; }

  private:
    engine::Ref<engine::Transform> textTransform;
};

/// A heal on the knight: its particle, then off after a second.
class HealStatus : public AttackStatusController {
  public:
    engine::Vector3 initTextPos{};
    engine::Vector3 tweenTextPos{};
    bool playParticleEffect = true;
    bool playTextEffect = false;

    void Play() override;
    /// Fades the text in over 0.2 s and out over 0.2 s after 0.8 s.
    void FadeIn();
    std::string_view typeName() const override { return "HealStatus"; }
    ENGINE_FIELDS(HealStatus, ENGINE_FIELDS_BASE(AttackStatusController) ENGINE_FIELD(initTextPos)
                                  ENGINE_FIELD(tweenTextPos) ENGINE_FIELD(playParticleEffect)
                                      ENGINE_FIELD(playTextEffect))
};
