#pragma once
// Movement fragments: the target enemy runs away from the knight, for a time or, faster and
// faster, until it is far enough ahead. A blow that is not returned damage may end the run and
// its whole effect. The per-frame step runs only between apply and revert; it is a flag of its
// own, since switching the component off would run the fragment's clean-up.
#include <memory>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/skills/SkillFragment.h"
#include "game/skills/UnitRef.h"

class IUnitWithHealth;
class PlayerController;

class RunBackwardBasedDuration : public SkillFragment {
  public:
    static constexpr const char* WALK_STR = "walk";

    float duration = 0.0f;
    float moveAwaySpeed = 150.0f;
    engine::Ease easeType = engine::Ease::InQuad;
    bool interruptAble = false;
    float speedCurve = 0.0f;
    engine::Ref<engine::Transform> target;
    engine::Tween speedCurveTween;
    UnitRef<IUnitWithHealth> targetWithHealth;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    void Revert() override;
    void OnDestroyCleanup() override;
    void TargetWithHealth_OnReceivedDamageEventHandler(DamageInfo& dmgInfo);
    /// Ends the effect this fragment belongs to.
    void DestroySkillEffect();
    void Update() override;

    std::string_view typeName() const override { return "RunBackwardBasedDuration"; }
    ENGINE_FIELDS(RunBackwardBasedDuration, ENGINE_FIELD(duration) ENGINE_FIELD(moveAwaySpeed)
                                                ENGINE_FIELD(easeType) ENGINE_FIELD(interruptAble))

  protected:
    /// Moves the target one frame.
    virtual void Step();
    void StartRun(const std::shared_ptr<CastSkillInfo>& info);
    /// The battle's lane speed.
    static float LaneSpeed();
    bool stepping_ = false;
};

class RunBackwardBasedDistance : public RunBackwardBasedDuration {
  public:
    float preferableDist = 0.0f;
    float incrementSpeed = 10.0f;
    float incrementInterval = 1.5f;
    float currentTimer = 0.0f;
    /// -1 until the run's first frame.
    float finalMoveAwaySpeed = -1.0f;

    void Apply(std::shared_ptr<CastSkillInfo> info) override;
    /// The knight, looked up once.
    PlayerController* Player();

    std::string_view typeName() const override { return "RunBackwardBasedDistance"; }
    ENGINE_FIELDS(RunBackwardBasedDistance,
                  ENGINE_FIELDS_BASE(RunBackwardBasedDuration) ENGINE_FIELD(preferableDist)
                      ENGINE_FIELD(incrementSpeed) ENGINE_FIELD(incrementInterval))

  protected:
    void Step() override;

  private:
    engine::Ref<PlayerController> player_;
};
