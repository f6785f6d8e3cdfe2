#pragma once
// The experience panel of a result: fills the experience bar step by step, levels the knight up
// on the way and shows the "stage completed" banner after a won route. Every pass of the bar grants
// experience or raises the level, so the routine always ends.
#include <string>
#include <string_view>

#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/ArmourController.h"
#include "game/frame/Singleton.h"

namespace engine {
enum class Key;
}

class UIResult_LevelUp : public Singleton<UIResult_LevelUp> {
  public:
    engine::Ref<engine::Image> expBar;
    engine::Ref<engine::Transform> skelAnimContainer;
    engine::Ref<engine::Text> levelLabel;
    engine::Ref<engine::Text> totalTime;
    engine::Ref<engine::Text> totalExp;
    engine::Ref<engine::GameObject> maxLabel;
    engine::Ref<engine::GameObject> bonusLabel;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnAdd;
    engine::Ref<engine::GameObject> timeGO;
    engine::Ref<engine::GameObject> accExpGO;
    engine::Ref<engine::Transform> expGO;
    engine::Ref<engine::Transform> statue;
    engine::Ref<engine::Text> expLabel;
    engine::Ref<engine::Image> expImage;
    std::string chineseSimpliedExpIcon;
    std::string germanExpIcon;
    std::string russianExpIcon;
    std::string normalExpIcon;
    /// The level-up banner, textured per language.
    engine::Ref<engine::Image> levelUpMaterial;
    std::string levelUpPortugesePath;
    std::string levelUpChineseSimplifiedPath;
    std::string levelUpFrenchPath;
    std::string levelUpGermanPath;
    std::string levelUpRussianPath;
    std::string levelUpSpanishPath;
    std::string levelUpEnglishPath;
    engine::Ref<engine::GameObject> stageCompleted;
    engine::Ref<engine::Animator> stage_text;
    engine::Ref<engine::Animator> stage_banner;
    engine::Ref<engine::ParticleSystem> levelUpParticle;
    engine::Ref<engine::ParticleSystem> fireworksParticle;
    engine::Ref<engine::ParticleSystem> levelBarParticle;
    /// The id of the bar sound that plays.
    std::string expBarAudio;

    /// The bar sound for a step's share of the bar.
    static const char* BarSound(float share);
    /// The pending experience after the stat block's bonuses; 0 at the level cap.
    static int PendingExp(int accEXP, float modEXP, float multiEXP, bool atCap);

    /// The figure's appearance controller, found among the children; null when there is none.
    ArmourController* Armour() const { return GetComponentInChildren<ArmourController>(true); }
    /// The knight figure, made from "Prefabs/Player/pSkelAnim" on first use.
    engine::SkeletonAnimation* Figure();
    void ResetPanel();
    /// Shows Add when spending points is worth it and the stat panel was not opened yet, else Next.
    void UpdatePanel(bool interactable);
    void OnBtnNext();
    void OnBtnAdd();
    void OnKey(engine::Key key);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIResult_LevelUp"; }

    ENGINE_FIELDS(UIResult_LevelUp,
                  ENGINE_FIELD(expBar) ENGINE_FIELD(skelAnimContainer) ENGINE_FIELD(levelLabel) ENGINE_FIELD(totalTime)
                      ENGINE_FIELD(totalExp) ENGINE_FIELD(maxLabel) ENGINE_FIELD(bonusLabel) ENGINE_FIELD(btnNext)
                          ENGINE_FIELD(btnAdd) ENGINE_FIELD(timeGO) ENGINE_FIELD(accExpGO) ENGINE_FIELD(expGO)
                              ENGINE_FIELD(statue) ENGINE_FIELD(expLabel) ENGINE_FIELD(expImage)
                                  ENGINE_FIELD(chineseSimpliedExpIcon) ENGINE_FIELD(germanExpIcon)
                                      ENGINE_FIELD(russianExpIcon) ENGINE_FIELD(normalExpIcon)
                                          ENGINE_FIELD(levelUpMaterial) ENGINE_FIELD(levelUpPortugesePath)
                                              ENGINE_FIELD(levelUpChineseSimplifiedPath) ENGINE_FIELD(levelUpFrenchPath)
                                                  ENGINE_FIELD(levelUpGermanPath) ENGINE_FIELD(levelUpRussianPath)
                                                      ENGINE_FIELD(levelUpSpanishPath) ENGINE_FIELD(levelUpEnglishPath)
                                                          ENGINE_FIELD(stageCompleted) ENGINE_FIELD(stage_text)
                                                              ENGINE_FIELD(stage_banner) ENGINE_FIELD(levelUpParticle)
                                                                  ENGINE_FIELD(fireworksParticle)
                                                                      ENGINE_FIELD(levelBarParticle))

  private:
    engine::Routine BarRoutine();
    void DressFigure();
    void SetLanguageArt();
    bool tryGetFigure_ = false;
    engine::Ref<engine::SkeletonAnimation> figure_;
    engine::RoutineHandle barCo_;
};
