#include "game/battle/BossPhaseController.h"

#include "game/battle/EnemyController.h"
#include "game/frame/Yielders.h"
#include "game/skills/BaseSkillbook.h"

void BossPhaseController::Init() {
    for (BossPhaseInfo& phase : bossPhaseInfos) {
        phase.isDones = false;
        if (BaseSkillbook* book = phase.skillbook.get()) book->enableSkillbook = false;
    }
}

void BossPhaseController::OnEnable() {
    if (debug) return;
    Init();
    StopRoutine(scan_);
    scan_ = StartRoutine(Scan());
}

void BossPhaseController::OnDisable() {
    StopRoutine(scan_);
}

engine::Routine BossPhaseController::Scan() {
    // A zero or negative interval would spin within one frame; checks then run once a frame.
    const float interval = scanInterval > 0.0f ? scanInterval : 0.0f;
    while (true) {
        if (enabled()) CheckPhases();
        if (interval > 0.0f)
            co_await Yielders::Get(interval);
        else
            co_await engine::NextFrame();
    }
}

void BossPhaseController::CheckPhases() {
    EnemyController* b = boss.get();
    if (!b) return;
    const float hp = b->GetHp();
    if (hp == -1.0f) return;
    // Backwards, so a phase can only follow one that started in an earlier check.
    for (std::size_t i = bossPhaseInfos.size(); i-- > 0;) {
        BossPhaseInfo& phase = bossPhaseInfos[i];
        if (phase.isDones || !(phase.bossHealths > hp)) continue;
        if (i == 0 || bossPhaseInfos[i - 1].isDones) {
            phase.isDones = true;
            if (BaseSkillbook* book = phase.skillbook.get()) book->enableSkillbook = true;
        }
    }
}
