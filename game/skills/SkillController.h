#pragma once
// An older timed skill kept for the battle's end: every controller sits in one registry, and the
// result sequence disables them all. Activation and its callbacks stay for templates that use them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"

class SkillController : public CachedObject {
  public:
    enum class Type : std::int32_t { Charge = 0, Shield_Up = 1, Potion = 2 };

    std::function<void(Type, const std::string&)> onSkillActive;
    std::function<void(Type, float)> onSkillUpdate;
    Type type = Type::Charge;
    float effect = 0.0f;
    float activeTime = 0.0f;
    float coolDown = 0.0f;
    /// Sent to the knight by name when the skill starts.
    std::string message;
    bool isInactive = false;
    float timer = 0.0f;

    /// Every controller made, in creation order.
    static std::vector<engine::Ref<SkillController>>& skills();
    /// Enables the first disabled controller of the type.
    static void ActivateSkill(Type type);
    static void DisableAll();
    /// After delay seconds of real time (at once when not above 0) starts counting the cooldown.
    void SetInactive(float delay);
    void SetInactive();
    void Disable();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    std::string_view typeName() const override { return "SkillController"; }
    ENGINE_FIELDS(SkillController, ENGINE_FIELD(type) ENGINE_FIELD(effect) ENGINE_FIELD(activeTime)
                                       ENGINE_FIELD(coolDown) ENGINE_FIELD(message))

  private:
    engine::Tween inactiveTween_;
};
