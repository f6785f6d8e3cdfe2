#pragma once
// The achievements screen ("Achievement"): one row per group, showing the group's first tier that
// is not both achieved and claimed (its last tier once all are claimed), with its badge, texts and
// progress, and a claim of 5 gems per tier number. A second button opens the game service's own
// view, offering to sign in first when it is not connected.
//
// Rules:
// - A claim refreshes the rows in place; the claimed row animates to its next tier.
// - A badge comes from the bundle by the achievement's name; a miss shows the unknown badge.
// - The claims are written to the save when the screen closes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/quests/AchievementManager.h"

namespace Quillora::GameServices {
class IGameServiceHandler;
}

class UIAchievementSlot : public CachedObject {
  public:
    static constexpr const char* CHINA_ACH_ICON_PATH = "Sprites/UI/Achievements/china_achievement_icon_";
    static constexpr const char* ACH_ICON_PATH = "Sprites/UI/Achievements/achievement_icon_";
    static constexpr const char* UNKNOWN_ACH_ICON_PATH = "Sprites/UI/Achievements/achievement_icon_unknown";

    std::function<void(UIAchievementSlot*)> onclick;
    engine::Ref<engine::Text> title, desc;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressLabel;
    engine::Ref<engine::Image> achievementIcon;
    engine::Ref<engine::ParticleSystem> claimEffect, gemEffect;
    std::vector<std::int32_t> maxParticles{10, 20, 30};
    engine::Ref<engine::ParticleSystem> starEffects;
    AchievementManager::ModelPtr model;
    std::int32_t tier = -1;
    std::int32_t modelIndex = -1;

    /// The badge path the row shows for its model and tier (the update flag: just claimed).
    std::string BadgePath(bool update) const;
    void UpdateThis(AchievementManager::ModelPtr m, int tier_, int rowIndex, bool update);
    void ClaimButtonClicked();
    int GemRewardAmount() const { return tier * 5; }
    void OnClick() {
        if (onclick) onclick(this);
    }

    void Awake() override;
    std::string_view typeName() const override { return "UIAchievementSlot"; }

    ENGINE_FIELDS(UIAchievementSlot,
                  ENGINE_FIELD(title) ENGINE_FIELD(desc) ENGINE_FIELD(claimButton) ENGINE_FIELD(progressBar)
                      ENGINE_FIELD(progressLabel) ENGINE_FIELD(achievementIcon) ENGINE_FIELD(claimEffect)
                          ENGINE_FIELD(gemEffect) ENGINE_FIELD(maxParticles) ENGINE_FIELD(starEffects))

  private:
    void SetBadge(const std::string& path);
};

class UIAchievement : public Singleton<UIAchievement> {
  public:
    engine::Ref<engine::RectTransform> contentHolder;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<UIAchievementSlot> content;
    bool hasNewAchievement = false;
    std::int32_t hasClaimableIndex = -1;
    std::vector<engine::Ref<UIAchievementSlot>> rows;

    void Init();
    engine::Routine Refresh();
    void RefreshList(bool update, int rowIndex);
    void ClearList();
    void ShareButtonClicked();
    void OnCompleteActivateGameServiceYesDialog();
    void OnCompleteActivateGameServiceNoDialog() {}
    void OnCompleteActivateGameServiceDialog(bool result);
    void CloseButtonClicked();
    static Quillora::GameServices::IGameServiceHandler* GameServiceHandler();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIAchievement"; }

    ENGINE_FIELDS(UIAchievement, ENGINE_FIELD(contentHolder) ENGINE_FIELD(scrollView) ENGINE_FIELD(content))
};
