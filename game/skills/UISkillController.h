#pragma once
// The battle's bar of three skill buttons: 0 charges, 1 raises the shield, 2 drinks the potion.
// Each button mirrors its spell book (ready, active, counting down) and turns unusable while the
// knight is knocked back, stopped or muted; an active skill keeps its look while unusable. The
// bar also shows the tutorial hint that points at a button and remembers the skill used last.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/fx/Animator.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/presentation/UITooltip.h"

class SpellBook;
class UISkillController;

class UISkillController : public Singleton<UISkillController> {
  public:
    enum class Skill : std::int32_t { CHARGE = 0, SHIELD = 1, POTION = 2 };

    class SkillBtn {
      public:
        enum class Status : std::int32_t {
            DISABLED = 0,
            AVAILABLE = 1,
            ACTIVATED = 2,
            COOLDOWN = 3,
            UNUSABLE = 4
        };

        engine::Ref<engine::Button> btn;
        bool enableOnStart = false;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Image> mainSprite;
        engine::Ref<engine::Image> cover;
        engine::Ref<engine::Image> hide;
        /// Bundle keys of the icon when usable and when not.
        std::string activeSprite;
        std::string inactiveSprite;
        engine::Ref<engine::Animator> skillReady;
        engine::Ref<engine::Animator> skillActive;
        Status prevStatus = Status::COOLDOWN;
        Status status = Status::COOLDOWN;
        /// The bar that owns the button (set when the bar wakes); it decides whether the ready
        /// effects show.
        engine::Ref<UISkillController> bar;

        Status CurStatus() const { return status; }
        /// A new status remembers the one before and restyles the button; the same does nothing.
        void setCurStatus(Status value);
        void SetAvailable() { setCurStatus(Status::AVAILABLE); }
        void SetDisabled() { setCurStatus(Status::DISABLED); }
        /// True asks for the unusable look; false returns an unusable button to its last status.
        /// Disabled and cooling buttons are left alone.
        void SetUsablility(bool unusable);
        /// Switches both ready effects off.
        void DisableEffects();

        ENGINE_FIELDS(SkillBtn, ENGINE_FIELD(btn) ENGINE_FIELD(enableOnStart) ENGINE_FIELD(label)
                                    ENGINE_FIELD(mainSprite) ENGINE_FIELD(cover) ENGINE_FIELD(hide)
                                        ENGINE_FIELD(activeSprite) ENGINE_FIELD(inactiveSprite)
                                            ENGINE_FIELD(skillReady) ENGINE_FIELD(skillActive))
    };

    static constexpr const char* PLAYER_SKILL_POTION_STR = "player_skill_potion";

    SkillBtn skill_0;
    SkillBtn skill_1;
    SkillBtn skill_2;
    engine::Ref<engine::Image> blocker;
    Skill _latestSkill = Skill::CHARGE;
    engine::Ref<UITooltipChild> skillTooltip;
    std::int32_t currentShowingTooltipIndex = -1;

    Skill latestSkill() const { return _latestSkill; }
    void setLatestSkill(Skill value) {
        if (value != _latestSkill) _latestSkill = value;
    }
    /// The record of a button by index (0 charge, 1 shield, 2 potion); null for any other.
    SkillBtn* Btn(int index);
    /// The bar is on screen for the player: its canvas group is not fully transparent.
    bool BarVisible() const;

    /// Fills the three records from the children "skill_0" to "skill_2".
    void GetSkillBtns();
    void OnSkillBtn(engine::Button* source);
    bool UseChargeSkill();
    bool UseShieldUpSkill();
    bool UsePotionSkill();
    /// Loads the buttons' icons from the chosen perks and the worn potion.
    void SetupIcon();
    void ShowBlocker(bool show);
    void SetSkillsUsablility(bool charge, bool shield, bool potion);
    /// Knockback, a stopped knight or a mute make charge and shield unusable.
    void CheckSkillUsability();
    /// Shows or stops a button's tutorial hint; true when the hint is (or stays) on.
    bool BlinkSkill(int index, bool isBlink);
    void KillTooltip();
    void DisableAllEffects();
    void HideSkillPanel();
    void OnSpellBookState(SpellBook* spell);
    void OnSpellCoolDown(SpellBook* spell, float value);
    /// The remaining-seconds text: empty for 0, one decimal below 10, else the nearest whole.
    static std::string CoolDownText(float value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UISkillController"; }

    ENGINE_FIELDS(UISkillController, ENGINE_FIELD(skill_0) ENGINE_FIELD(skill_1) ENGINE_FIELD(skill_2)
                                         ENGINE_FIELD(blocker) ENGINE_FIELD(skillTooltip))

  private:
    engine::Routine WaitPlayerKBFinish(int index);
    /// The button of a book of the knight: 0 charge, 1 shield, 2 potion; -1 for any other.
    int IndexOf(SpellBook* spell);
    void Subscribe(SpellBook* book, bool on);
    /// Knocked back or muted: a ready book waits before its button shows it.
    static bool KnightHeld();

    engine::RoutineHandle chargeWaitPlayerKBFinishCo;
    engine::RoutineHandle shieldWaitPlayerKBFinishCo;
    engine::RoutineHandle potWaitPlayerKBFinishCo;
};
