#pragma once
// A boss's phases: as its health falls below each threshold, in order, the phase's skillbook is
// switched on. Reset whenever the controller is switched on; checked every scanInterval seconds
// while it is on. A phase starts only in a check after the one in which its predecessor started.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "game/battle/EnemyController.h"
#include "game/frame/CachedObject.h"
#include "game/skills/BaseSkillbook.h"

class BossPhaseInfo {
  public:
    std::string phaseName;
    engine::Ref<BaseSkillbook> skillbook;
    /// The health (absolute) below which the phase starts.
    float bossHealths = 0.0f;
    bool isDones = false;

    ENGINE_FIELDS(BossPhaseInfo, ENGINE_FIELD(phaseName) ENGINE_FIELD(skillbook) ENGINE_FIELD(bossHealths))
};

class BossPhaseController : public CachedObject {
  public:
    /// When set, the controller does nothing.
    bool debug = false;
    engine::Ref<EnemyController> boss;
    std::vector<BossPhaseInfo> bossPhaseInfos;
    float scanInterval = 0.02f;

    /// Clears every phase and switches every phase's skillbook off.
    void Init();
    /// One health check.
    void CheckPhases();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "BossPhaseController"; }

    ENGINE_FIELDS(BossPhaseController, ENGINE_FIELD(debug) ENGINE_FIELD(boss) ENGINE_FIELD(bossPhaseInfos)
                                           ENGINE_FIELD(scanInterval))

  private:
    engine::Routine Scan();
    engine::RoutineHandle scan_;
};
