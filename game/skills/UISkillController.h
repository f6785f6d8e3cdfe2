#pragma once
// The skill bar. So far it carries the three buttons' statuses, which equipping a piece makes
// available: skill_0 the charge (weapon), skill_1 the shield (off hand), skill_2 the potion.
#include <cstdint>
#include <string_view>

#include "game/frame/Singleton.h"

class UISkillController : public Singleton<UISkillController> {
  public:
    class SkillBtn {
      public:
        enum class Status : std::int32_t {
            DISABLED = 0,
            AVAILABLE = 1,
            ACTIVATED = 2,
            COOLDOWN = 3,
            UNUSABLE = 4
        };

        Status prevStatus = Status::COOLDOWN;
        Status status = Status::COOLDOWN;

        Status CurStatus() const { return status; }
        /// A new status remembers the one before; the same status does nothing.
        void setCurStatus(Status value) {
            if (value == status) return;
            prevStatus = status;
            status = value;
        }
        void SetAvailable() { setCurStatus(Status::AVAILABLE); }
        void SetDisabled() { setCurStatus(Status::DISABLED); }
    };

    SkillBtn skill_0;
    SkillBtn skill_1;
    SkillBtn skill_2;

    std::string_view typeName() const override { return "UISkillController"; }
};
