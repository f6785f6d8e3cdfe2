#pragma once
// The town's settings screen, the popup "Settings Village": music and effect levels, the display
// language, the cloud-sync switch and its status, game-service sign-in and sign-out, restoring
// store purchases, links, a version label that cycles through the version and the ids support
// asks for, and a hidden button that loads a save prepared by support.
//
// Rules:
// - Every opening starts afresh: the hidden button's count, the inner popups and the version
//   label's cycle are reset and every shown value is read again.
// - Inner popups (language list, statistics, redeem box) stack over a shared dim that lies just
//   below the newest one; the back key closes them newest first, then the screen.
// - The level buttons stay pressable in their off look, so the next press turns the sound on.
// - The game-service subscriptions live from the confirming answer until the event arrives; the
//   purchase subscriptions from the restore press until the popup is disabled.
// - Main thread only; the language change is a routine of this screen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SystemInfo.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/presentation/BaseTweenAction.h"
#include "game/presentation/BaseUIPanel.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/services/PurchaseResult.h"

class UISettingsController : public Singleton<UISettingsController>, public BaseUIPanel {
  public:
    enum class GameServiceButtonState : std::int32_t { NONE = 0, SIGNED_IN = 1, LOG_OUT = 2 };

    /// The save prepared by support that the hidden button loads without the advance switch.
    static constexpr const char* SUPPORT_SAVE_FILE = "China_Review_Version.json";

    /// The shared dim behind the newest inner popup (an image with an alpha action).
    engine::Ref<TweenAlpha> dim;
    /// The screen's panel.
    engine::Ref<engine::GameObject> container;
    /// The inner popups, each sliding with its position action; the cloud one is only hidden.
    engine::Ref<engine::GameObject> languagesPopup, cloudSavePopup, statisticsPopup, redeemPopup;
    engine::Ref<engine::Text> bgmVolumeLabel, sfxVolumeLabel;
    engine::Ref<engine::Button> bgmButton, sfxButton;
    engine::Ref<engine::Text> achievementLabel;
    engine::Ref<engine::Image> achievementImage;
    /// Bundle keys of the game-service button's pictures; the screen always shows googlePlayIcon.
    std::string gameCenterIcon, googlePlayIcon;
    engine::Ref<engine::Text> versionLabel;
    /// What the version label shows: 0 the version, 1 the player id, 2 the advertising id.
    int versionToggle = 0;
    engine::Ref<engine::Text> lastSyncLabel, cloudSyncLabel;
    engine::Ref<ButtonEventExtensionTrigger> cloudSyncButton;
    /// The open inner popups, newest last.
    std::vector<engine::Ref<engine::GameObject>> target;
    /// Presses of the hidden button since the screen opened.
    int counter = 0;
    int tapThreshold = 10;
    GameServiceButtonState currentGameServiceButtonState = GameServiceButtonState::NONE;
    /// The screen's copy of the cloud-sync switch.
    bool cloudSaveToggle = true;

    // ---- handlers bound to the screen's buttons ----
    void BGMButtonClicked();
    void SFXButtonClicked();
    void LanguagesButtonClicked();
    /// Starts the language change; the argument is a system-language name ("English") or number.
    void ChooseLanguageButtonClicked(const std::string& language);
    void CloudSaveButtonClicked();
    /// The game-service sign-in / sign-out button.
    void AchievementsButtonClicked();
    /// Shows the game service's leaderboards-or-achievements choice.
    void OnBaseGameServiceInit();
    void StatisticsButtonClicked();
    void RedeemButtonClicked();
    void StatisticShareButtonClicked();
    void RestorePurchaseButtonClicked();
    void CreditsButtonClicked();
    void OurGamesButtonClicked();
    void RateUsButtonClicked();
    void SupportButtonClicked();
    void FeedbackButtonClicked();
    void VersionLabelClicked();
    /// The hidden support-save button.
    void DebugButtonClicked();
    void CloseButtonClicked();

    // ---- operations other screens call ----
    /// The back key: closes the newest inner popup, else the screen.
    void EscapeButtonClicked() override;
    /// Plays the newest inner popup in (true) or out (false).
    void ShowInnerPopup(bool show);
    /// Puts the dim in front of the redeem box while its request runs.
    void BlockRedeemPopup();
    /// Puts the dim back behind the redeem box.
    void UnblockRedeemPopup();

    /// The cloud-sync status label and the switch's pressability.
    void RefreshCloudSyncLabel();
    /// The last-sync label: the save's last sync time, or empty.
    void RefreshLastSyncLabel();
    /// The game-service button's state from the stored preference.
    void RefreshGameServiceButton();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UISettingsController"; }

    ENGINE_FIELDS(UISettingsController,
                  ENGINE_FIELD(dim) ENGINE_FIELD(container) ENGINE_FIELD(languagesPopup)
                      ENGINE_FIELD(cloudSavePopup) ENGINE_FIELD(statisticsPopup) ENGINE_FIELD(redeemPopup)
                          ENGINE_FIELD(bgmVolumeLabel) ENGINE_FIELD(sfxVolumeLabel) ENGINE_FIELD(bgmButton)
                              ENGINE_FIELD(sfxButton) ENGINE_FIELD(achievementLabel)
                                  ENGINE_FIELD(achievementImage) ENGINE_FIELD(gameCenterIcon)
                                      ENGINE_FIELD(googlePlayIcon) ENGINE_FIELD(versionLabel)
                                          ENGINE_FIELD(versionToggle) ENGINE_FIELD(lastSyncLabel)
                                              ENGINE_FIELD(cloudSyncLabel) ENGINE_FIELD(cloudSyncButton)
                                                  ENGINE_FIELD(tapThreshold))

  private:
    engine::Routine ChangeLanguage(std::string language);
    void Localize();
    void ShowLevelLabels();
    void ShowVersionLabel(bool copyToClipboard);
    void SwitchCloudSyncOff();
    void OpenInnerPopup(engine::GameObject* popup);
    void InnerPopupHidden(engine::Ref<engine::GameObject> popup);
    void PlaceDimBelow(engine::GameObject* sibling);
    void PlaceDimAbove(engine::GameObject* sibling);
    void OpenLink(const char* settingKey, const char* fallback);
    void OnGameServiceConnected();
    void OnGameServiceDisconnected();
    void OnRestorePurchaseFinished(const PurchaseResult& result);
    void OnRestoredProduct(const PurchaseResult& result);
    void UnsubscribePurchases();
};
