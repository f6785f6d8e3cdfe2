#include "game/skills/BaseSkillStaff.h"

engine::Transform* BaseSkillStaff::Owner() {
    return transform()->parent();
}

std::vector<BaseSkillbook*> BaseSkillStaff::GetReadySkillbooks() const {
    // No skillbook kind exists yet, so none is ever ready.
    return {};
}

void BaseSkillStaff::ResetSkillbooks() {}

void BaseSkillStaff::StopCastCurrentSkill() {
    if (castSkillCoroutine.isRunning()) StopRoutine(castSkillCoroutine);
    castSkillCoroutine = {};
}

void BaseSkillStaff::CastSkill(BaseSkillbook* skillbook) {
    castSkillCoroutine = StartRoutine(CastRoutine(skillbook));
}

engine::Routine BaseSkillStaff::CastRoutine(BaseSkillbook* skillbook) {
    currentSkillbook = skillbook;
    // A book the staff cannot run ends its cast at once, as a disabled one does.
    OnFinishCastSkill.Invoke(*this);
    co_return;
}
