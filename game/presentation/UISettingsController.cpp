/*
 * Runs the town's settings screen: sound levels, cloud sync, game-service sign-in, language,
 * restored purchases, links and the version label. OnEnable resets the screen's state and rebuilds
 * what it shows; after that a handler changes a stored value or asks a service, then calls the
 * matching refresh method, which reads the state back. Inner popups form a stack in target, with
 * the last entry on top, and share a single dim that is moved among its siblings to lie just under
 * the top one. Answers from dialogs, tweens and services arrive later, so their listeners are
 * removed again and their callbacks check that the screen still exists.
 */
#include "game/presentation/UISettingsController.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/frame/CurrentBundleVersion.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/playerdata/SaveFileController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScCloudUploader.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UISettingLevels.h"
#include "game/services/BaseIapController.h"
#include "game/services/IGameServiceHandler.h"
#include "game/services/PlayerDebuggerActivator.h"
#include "game/services/QMobileNativeMessage.h"
#include "game/town/GameIdle.h"
#include "game/town/UIVillageController.h"

using engine::GameObject;
using engine::SystemLanguage;
using Quillora::GameServices::GameServiceManager;

namespace {
constexpr float kContainerHeight = 1205.0f;
constexpr const char* kGameLanguagePref = "game_language";

std::string Localized(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    // Without a localization manager the id itself is shown, so the label is not left blank.
    return lm ? lm->GetLocalText(id) : std::string(id);
}

std::string Localized(std::string_view id, const std::vector<std::string>& args) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id, args) : std::string(id);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->setText(std::move(text));
}

/// The server setting is present and reads "True" or "true".
bool ServerSettingIsTrue(const char* key) {
    InitController* init = InitController::Instance();
    if (!init || !init->gameSettings.is_object() || !init->gameSettings.contains(key)) return false;
    const auto& v = init->gameSettings[key];
    // A JSON string is read as it is, since dump would put quotes around it. Other types are
    // compared in their JSON form: the boolean true dumps as "true" and passes, the number 1 dumps
    // as "1" and does not.
    const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
    return text == "True" || text == "true";
}

// The system-language names in the order of their numbers, as the language buttons pass them.
// clang-format off
constexpr std::array<const char*, 43> kLanguageNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown"};
// clang-format on

/// A language by its enumeration name or its number; none for anything else.
std::optional<SystemLanguage> ParseLanguage(const std::string& text) {
    // The position in the table is the language's number: "English" is at index 10, so the name
    // and the text "10" give the same language.
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (text == kLanguageNames[i]) return static_cast<SystemLanguage>(i);
    int number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The whole text must be a number that fits an int: "10a" stops before the end and is refused,
    // and so is an overflowing value. The range is not checked here, so "999" is returned and left
    // to the support test in ChangeLanguage.
    if (!text.empty() && ec == std::errc() && ptr == end) return static_cast<SystemLanguage>(number);
    return std::nullopt;
}

std::shared_ptr<Quillora::GameServices::IGameServiceHandler> GameServiceHandler() {
    // Returns a shared pointer, so a caller's copy keeps the handler alive while it is being used.
    return GameServiceManager::gameServiceHandler;
}
}  // namespace

// ---------------------------------------------------------------- opening and closing

void UISettingsController::OnEnable() {
    Singleton<UISettingsController>::OnEnable();
    // A screen closed with popups open or taps counted starts afresh. Since target is emptied, the
    // popups and the dim below must be switched off too, or what is visible would no longer match
    // the stack.
    counter = 0;
    target.clear();
    versionToggle = 0;
    for (const auto* popup : {&languagesPopup, &cloudSavePopup, &statisticsPopup, &redeemPopup})
        if (GameObject* go = popup->get()) go->SetActive(false);
    if (TweenAlpha* d = dim.get()) d->gameObject()->SetActive(false);
    ShowLevelLabels();
    SetText(achievementLabel, Localized("setting_village_google_play"));
    if (engine::Image* img = achievementImage.get(); img && !googlePlayIcon.empty())
        img->setSpriteKey(googlePlayIcon);
    RefreshCloudSyncLabel();
    RefreshLastSyncLabel();
    RefreshGameServiceButton();
    if (GameObject* c = container.get())
        if (auto* rt = c->GetComponent<engine::RectTransform>())
            rt->setSizeDelta({rt->sizeDelta().x, kContainerHeight});
    Localize();
    // False keeps the clipboard untouched when the screen merely opens.
    ShowVersionLabel(false);
}

void UISettingsController::OnDisable() {
    // Purchase events are dropped as soon as the screen closes. The game-service listeners stay
    // until OnDestroy, so a sign-in or sign-out that ends after closing is still handled.
    UnsubscribePurchases();
}

void UISettingsController::OnDestroy() {
    UnsubscribePurchases();
    if (auto handler = GameServiceHandler()) {
        handler->OnConnectedEventHandler.RemoveListeners(this);
        handler->OnDisconnectedEventHandler.RemoveListeners(this);
    }
    Singleton<UISettingsController>::OnDestroy();
}

void UISettingsController::Localize() {
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UISettingsController::CloseButtonClicked() {
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
}

void UISettingsController::EscapeButtonClicked() {
    // Escape peels off one layer at a time: the top inner popup if one is open, otherwise the
    // settings screen itself.
    if (!target.empty())
        ShowInnerPopup(false);
    else
        CloseButtonClicked();
}

// ---------------------------------------------------------------- levels

void UISettingsController::ShowLevelLabels() {
    MainController* main = CachedObject::MAIN_GAME();
    if (!main) return;
    setting_levels::ShowLevel(bgmVolumeLabel.get(), bgmButton.get(), main->BgmLabels(),
                              main->BgmVolumeIndex());
    setting_levels::ShowLevel(sfxVolumeLabel.get(), sfxButton.get(), main->SfxLabels(),
                              main->SfxVolumeIndex());
}

void UISettingsController::BGMButtonClicked() {
    MainController* main = CachedObject::MAIN_GAME();
    if (!main) return;
    // Goes one past the current index without a bound; the labels are then redrawn from the index
    // the controller really holds.
    main->setBgmVolumeIndex(main->BgmVolumeIndex() + 1);
    ShowLevelLabels();
}

void UISettingsController::SFXButtonClicked() {
    MainController* main = CachedObject::MAIN_GAME();
    if (!main) return;
    main->setSfxVolumeIndex(main->SfxVolumeIndex() + 1);
    ShowLevelLabels();
}

// ---------------------------------------------------------------- cloud sync

void UISettingsController::RefreshCloudSyncLabel() {
    // Takes the stored switch as the truth and overwrites the member, so a toggle that was not
    // stored is undone by the next refresh.
    cloudSaveToggle = MainController::IsCloudSaveEnabled();
    auto handler = ScCloudUploader::CloudSaveHandler();
    const bool connected = handler && handler->IsConnected();
    if (connected) {
        ScCloudUploader* uploader = ScCloudUploader::Instance();
        const bool inStep =
            uploader && (uploader->uploadCloudSuccess || uploader->isCloudSaveOnParWithLocalSave);
        // The off text wins whatever the uploader says. With the switch on, the on text needs a
        // successful upload or a cloud save level with the local one; until then, or without an
        // uploader, the label reads N/A.
        SetText(cloudSyncLabel, !cloudSaveToggle ? Localized("setting_sync_off")
                                : inStep         ? Localized("setting_sync_on")
                                                 : std::string("N/A"));
    } else {
        SetText(cloudSyncLabel, Localized("setting_sync_not_available"));
    }
    // The button follows the connection and not the switch, so sync can be turned on again after
    // it was turned off.
    if (ButtonEventExtensionTrigger* button = cloudSyncButton.get()) button->setInteractable(connected);
}

void UISettingsController::RefreshLastSyncLabel() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    // A slot that has no sync time yet clears the label, which would otherwise keep an older text.
    if (slot && !slot->lastSyncTime.empty())
        SetText(lastSyncLabel, Localized("setting_village_last_sync", {slot->lastSyncTime}));
    else
        SetText(lastSyncLabel, "");
}

void UISettingsController::SwitchCloudSyncOff() {
    cloudSaveToggle = false;
    // Without an uploader the setting is written here, because RefreshCloudSyncLabel reads it back
    // and would show the old state otherwise.
    if (ScCloudUploader* uploader = ScCloudUploader::Instance()) {
        uploader->ToggleCloudSync(false);
    } else {
        engine::Log::Warning("Settings: no cloud uploader; the cloud switch is stored off directly");
        MainController::setIsCloudSaveEnabled(false);
    }
}

void UISettingsController::CloudSaveButtonClicked() {
    // The old value is kept because the next line flips the member, and the branch depends on what
    // it was before the press.
    const bool wasOn = cloudSaveToggle;
    cloudSaveToggle = !cloudSaveToggle;
    // Switching off takes effect at once with a plain message; switching on waits for the player's
    // answer.
    if (wasOn) {
        QMobileNativeMessage("turn_off_cloud_sync", "turn_off_cloud_sync_msg", "btn_ok");
        SwitchCloudSyncOff();
        RefreshCloudSyncLabel();
        return;
    }
    // The answer comes when the screen may already be gone, so the callbacks hold a Ref and test
    // it rather than capture this.
    engine::Ref<UISettingsController> self(this);
    QMobileNativeDialog(
        "cloud_sync_on_restart_confirm", "cloud_sync_on_restart_confirm_msg", "btn_restart", "btn_no",
        [self] {
            UISettingsController* s = self.get();
            if (!s) return;
            s->cloudSaveToggle = true;
            s->RefreshCloudSyncLabel();
            s->RefreshLastSyncLabel();
            if (ScCloudUploader* uploader = ScCloudUploader::Instance())
                uploader->ToggleCloudSync(true);
            else
                engine::Log::Warning("Settings: no cloud uploader; cloud sync cannot be switched on");
        },
        [self] {
            UISettingsController* s = self.get();
            if (!s) return;
            // Declining also stores the switch as off, which takes back the flip made when the
            // button was pressed.
            s->SwitchCloudSyncOff();
            s->RefreshCloudSyncLabel();
            s->RefreshLastSyncLabel();
        });
}

// ---------------------------------------------------------------- game service

void UISettingsController::RefreshGameServiceButton() {
    // Reads the saved preference, not the live connection. With nothing saved the default 1 counts
    // as signed in, so the button then offers to log out.
    currentGameServiceButtonState =
        engine::PlayerPrefs::GetInt(GameServiceManager::DEFAULT_STATE_PREF, 1) == 1
            ? GameServiceButtonState::SIGNED_IN
            : GameServiceButtonState::LOG_OUT;
}

void UISettingsController::AchievementsButtonClicked() {
    engine::Ref<UISettingsController> self(this);
    // The state chosen at the last refresh decides which question is asked; nothing changes until
    // the player confirms.
    if (currentGameServiceButtonState == GameServiceButtonState::SIGNED_IN) {
        QMobileNativeDialog("confirm_log_out_title", "confirm_log_out_msg", "btn_logout", "btn_no", [self] {
            UISettingsController* s = self.get();
            if (!s) return;
            auto handler = GameServiceHandler();
            if (handler) {
                // Removing before adding leaves one listener even if an earlier sign-out has not
                // reported back. It is added before DisableGameServiceState, so an event raised
                // during that call is heard too.
                handler->OnDisconnectedEventHandler.RemoveListener(
                    s, &UISettingsController::OnGameServiceDisconnected);
                handler->OnDisconnectedEventHandler.AddListener(
                    s, &UISettingsController::OnGameServiceDisconnected);
            }
            // Saved before the handler is asked, and even when there is none, because
            // RefreshGameServiceButton below reads this value to turn the button round.
            engine::PlayerPrefs::SetInt(GameServiceManager::DEFAULT_STATE_PREF, 0);
            engine::PlayerPrefs::Save();
            if (handler)
                handler->DisableGameServiceState();
            else
                engine::Log::Warning("Settings: no game-service handler to sign out");
            s->RefreshGameServiceButton();
            s->RefreshCloudSyncLabel();
        });
    } else if (currentGameServiceButtonState == GameServiceButtonState::LOG_OUT) {
        QMobileNativeDialog("confirm_log_in_title", "confirm_log_in_msg", "btn_login", "btn_no", [self] {
            UISettingsController* s = self.get();
            if (!s) return;
            auto handler = GameServiceHandler();
            if (handler) {
                // Mirrors the sign-out: one listener, in place before EnableGameServiceState is
                // called.
                handler->OnConnectedEventHandler.RemoveListener(
                    s, &UISettingsController::OnGameServiceConnected);
                handler->OnConnectedEventHandler.AddListener(s,
                                                             &UISettingsController::OnGameServiceConnected);
            }
            engine::PlayerPrefs::SetInt(GameServiceManager::DEFAULT_STATE_PREF, 1);
            engine::PlayerPrefs::Save();
            if (handler)
                handler->EnableGameServiceState();
            else
                engine::Log::Warning("Settings: no game-service handler to sign in");
            s->RefreshGameServiceButton();
            s->RefreshCloudSyncLabel();
        });
    }
}

void UISettingsController::OnGameServiceDisconnected() {
    // Listens for one event per sign-out, so a disconnection that the player did not ask for later
    // on shows no success message.
    if (auto handler = GameServiceHandler())
        handler->OnDisconnectedEventHandler.RemoveListener(this,
                                                           &UISettingsController::OnGameServiceDisconnected);
    QMobileNativeMessage("logout_success_title", "logout_success_msg", "btn_ok");
    RefreshCloudSyncLabel();
}

void UISettingsController::OnGameServiceConnected() {
    if (auto handler = GameServiceHandler())
        handler->OnConnectedEventHandler.RemoveListener(this, &UISettingsController::OnGameServiceConnected);
    // A connection makes the sync button pressable, so the label and button are refreshed here,
    // when it has really been made, and not just when it was requested.
    RefreshCloudSyncLabel();
}

void UISettingsController::OnBaseGameServiceInit() {
    // Without a handler no achievements are shown, but both cloud labels are still brought up to
    // date.
    if (auto handler = GameServiceHandler()) handler->ShowAchsUI();
    RefreshCloudSyncLabel();
    RefreshLastSyncLabel();
}

// ---------------------------------------------------------------- language

void UISettingsController::ChooseLanguageButtonClicked(const std::string& language) {
    StartRoutine(ChangeLanguage(language));
}

engine::Routine UISettingsController::ChangeLanguage(std::string language) {
    // The name is a by-value parameter because the routine suspends below, when the caller's
    // string may no longer exist. Both checks come before anything is stored, so a bad name leaves
    // the current language and the preference as they were.
    const std::optional<SystemLanguage> parsed = ParseLanguage(language);
    if (!parsed) {
        engine::Log::Errorf("Language not recognised:{}", language);
        co_return;
    }
    if (!ScHelper::IsThisLanguagesSupported(*parsed)) {
        engine::Log::Errorf("Language not supported:{}", language);
        co_return;
    }
    engine::PlayerPrefs::SetInt(kGameLanguagePref, static_cast<int>(*parsed));
    engine::PlayerPrefs::Save();
    // The texts below must wait for this load to finish, or they would be filled from the old
    // language.
    if (LocalizationManager* lm = LocalizationManager::Instance()) co_await lm->LoadLanguage(*parsed);
    Localize();
    // The game-service label is set by code, not by the screen's localized labels, so it would
    // otherwise keep the old language until the screen is opened again.
    SetText(achievementLabel, Localized("setting_village_google_play"));
    if (UIVillageController* hud = UIVillageController::Instance()) hud->UpdateLocalizedText();
    ShowLevelLabels();
    RefreshCloudSyncLabel();
    RefreshLastSyncLabel();
    // Redraws the label in its current mode: versionToggle is kept and nothing is copied.
    ShowVersionLabel(false);
    GameIdle::ReInitText();
    // Closes the top inner popup, normally the language list; with none open it returns at once.
    ShowInnerPopup(false);
}

// ---------------------------------------------------------------- inner popups

void UISettingsController::LanguagesButtonClicked() {
    OpenInnerPopup(languagesPopup.get());
}

void UISettingsController::StatisticsButtonClicked() {
    OpenInnerPopup(statisticsPopup.get());
}

void UISettingsController::RedeemButtonClicked() {
    OpenInnerPopup(redeemPopup.get());
}

void UISettingsController::StatisticShareButtonClicked() {
    // The statistics' share button leads to the redeem box as well.
    RedeemButtonClicked();
}

void UISettingsController::OpenInnerPopup(GameObject* popup) {
    if (!popup) {
        engine::Log::Warning("Settings: the inner popup is missing from the screen");
        return;
    }
    // The dim is placed before the popup is shown, so it already lies under the new popup and over
    // those opened earlier.
    PlaceDimBelow(popup);
    target.emplace_back(popup);
    ShowInnerPopup(true);
}

void UISettingsController::ShowInnerPopup(bool show) {
    if (target.empty()) return;
    // A copy, not a reference into target, because the completion callback needs the popup after
    // the list may have changed.
    engine::Ref<GameObject> popup = target.back();
    // An entry whose object has been destroyed is dropped without any animation.
    if (!popup) {
        target.pop_back();
        return;
    }
    TweenAlpha* fade = dim.get();
    if (show) {
        // Only the first popup fades the dim in; for a second one the dim is already up and has
        // just been moved.
        const bool first = target.size() == 1;
        if (fade) fade->gameObject()->SetActive(true);
        popup->SetActive(true);
        auto* slide = popup->GetComponent<TweenPosition>();
        // Snapping to the hidden state first makes the animation start from there, even if the
        // last one was interrupted.
        TweenActionInfo snap;
        snap.toTween = false;
        if (fade && first) fade->Hide(snap);
        if (slide) slide->Hide(snap);
        if (fade && first) fade->Play(TweenActionInfo{});
        if (slide) slide->Play(TweenActionInfo{});
        return;
    }
    // The dim fades out even when other popups remain; InnerPopupHidden then brings it back under
    // the next one.
    if (fade) fade->Hide(TweenActionInfo{});
    auto* slide = popup->GetComponent<TweenPosition>();
    engine::Tween out = slide ? slide->Hide(TweenActionInfo{}) : engine::Tween{};
    // With no slide component, or an empty tween from it, no completion would arrive, so the popup
    // is finished off here.
    if (out.empty()) {
        InnerPopupHidden(popup);
        return;
    }
    // The popup stays in target until its slide has ended, so the stack still counts it during the
    // animation.
    engine::Ref<UISettingsController> self(this);
    out.OnComplete(this, [self, popup] {
        if (UISettingsController* s = self.get()) s->InnerPopupHidden(popup);
    });
}

void UISettingsController::InnerPopupHidden(engine::Ref<GameObject> popup) {
    // A popup the screen no longer holds (reopened meanwhile, or closed twice) is left alone.
    auto it = std::find(target.begin(), target.end(), popup);
    if (it == target.end()) return;
    TweenAlpha* fade = dim.get();
    // Tested before the erase below, so a size of 1 means this is the last popup: the dim goes
    // back to the first place and is switched off.
    if (target.size() == 1 && fade) {
        fade->transform()->SetSiblingIndex(0);
        fade->gameObject()->SetActive(false);
    }
    if (GameObject* go = popup.get()) go->SetActive(false);
    target.erase(it);
    // With another popup left, the dim is played again and moved under the new top entry.
    if (target.empty() || !fade) return;
    fade->Play(TweenActionInfo{});
    PlaceDimBelow(target.back().get());
}

void UISettingsController::PlaceDimBelow(GameObject* sibling) {
    TweenAlpha* fade = dim.get();
    if (!fade || !sibling) return;
    engine::Transform* d = fade->transform();
    engine::Transform* s = sibling->transform();
    // Sibling indices can be compared only under the same parent.
    if (s->parent() != d->parent()) {
        engine::Log::Warningf("Settings: the dim is not beside {}", sibling->name());
        return;
    }
    const int place = s->GetSiblingIndex();
    // Taking the dim out shifts later siblings down by one. With the dim at 1 and the popup at 4,
    // it goes to 3 and the popup ends at 4; with the dim at 5 and the popup at 2, it goes to 2 and
    // pushes the popup to 3.
    d->SetSiblingIndex(d->GetSiblingIndex() < place ? place - 1 : place);
}

void UISettingsController::PlaceDimAbove(GameObject* sibling) {
    TweenAlpha* fade = dim.get();
    if (!fade || !sibling) return;
    engine::Transform* d = fade->transform();
    engine::Transform* s = sibling->transform();
    if (s->parent() != d->parent()) {
        engine::Log::Warningf("Settings: the dim is not beside {}", sibling->name());
        return;
    }
    const int place = s->GetSiblingIndex();
    // The same shift, for the place just after the sibling: from 1 with the sibling at 4 the dim
    // goes to 4 and the sibling drops to 3; from 5 with the sibling at 2 it goes to 3.
    d->SetSiblingIndex(d->GetSiblingIndex() < place ? place : place + 1);
}

void UISettingsController::BlockRedeemPopup() {
    // Lays the dim over the redeem popup until UnblockRedeemPopup moves it back under. Neither
    // call changes target or switches the dim on or off.
    PlaceDimAbove(redeemPopup.get());
}

void UISettingsController::UnblockRedeemPopup() {
    PlaceDimBelow(redeemPopup.get());
}

// ---------------------------------------------------------------- restore purchases

void UISettingsController::RestorePurchaseButtonClicked() {
    PlaceDimAbove(container.get());
    BaseIapController* store = BaseIapController::Instance();
    if (!store) {
        // Without a purchase controller nothing can be restored; say so as the store would.
        PurchaseResult unavailable;
        OnRestorePurchaseFinished(unavailable);
        return;
    }
    // Both listeners are removed before they are added, so repeated presses do not handle a result
    // twice, and both are in place before RestorePurchase is called. They stay subscribed until
    // the screen is disabled or destroyed, so a product reported after the finish is still
    // granted.
    store->OnRestorePurchase.RemoveListener(this, &UISettingsController::OnRestorePurchaseFinished);
    store->OnRestorePurchase.AddListener(this, &UISettingsController::OnRestorePurchaseFinished);
    store->OnPurchaseComplete.RemoveListener(this, &UISettingsController::OnRestoredProduct);
    store->OnPurchaseComplete.AddListener(this, &UISettingsController::OnRestoredProduct);
    store->RestorePurchase();
}

void UISettingsController::OnRestorePurchaseFinished(const PurchaseResult& result) {
    // Undoes the PlaceDimAbove of the button press, on success and on failure alike.
    if (TweenAlpha* fade = dim.get()) fade->transform()->SetSiblingIndex(0);
    if (result.isSucess) {
        QMobileNativeMessage("restore_complete", "restore_completed_msg", "btn_ok");
        return;
    }
    engine::Log::Infof("restore purchase failed: {}", PurchaseFailureReasonName(result.failedReason));
    QMobileNativeMessage("restore_failed", "restore_failed_msg", "btn_ok");
}

void UISettingsController::OnRestoredProduct(const PurchaseResult& result) {
    // Failed results, results without a product and products that match no bundle are passed over
    // without a message; the player hears of the outcome from OnRestorePurchaseFinished.
    if (!result.isSucess || !result.product) return;
    BundleController* bundles = BundleController::Instance();
    if (!bundles) return;
    const BundleList* bundle = bundles->GetBundleByStoreID(result.product->definition.id);
    if (!bundle) return;
    const std::string id = bundle->bundleID;
    // A bundle already marked as purchased is skipped, or restoring again would hand out its items
    // a second time.
    if (bundles->GetBundleStatusByID(id)->purchased) return;
    bundles->PurchaseBundle(id);
    bundles->AddBundleItem(id);
}

void UISettingsController::UnsubscribePurchases() {
    // Runs from both OnDisable and OnDestroy, so it must cope with listeners that are already gone
    // and with a missing store.
    BaseIapController* store = BaseIapController::Instance();
    if (!store) return;
    store->OnRestorePurchase.RemoveListener(this, &UISettingsController::OnRestorePurchaseFinished);
    store->OnPurchaseComplete.RemoveListener(this, &UISettingsController::OnRestoredProduct);
}

// ---------------------------------------------------------------- links

void UISettingsController::CreditsButtonClicked() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    try {
        popups->OpenPopup("Credits");
    } catch (const PopupNotFoundException&) {
        return;  // the exception has logged itself; the settings stay open
    }
    // Names its own object, because Credits is open too by now. Hiding comes after opening so that
    // a failed opening does not leave the player without a screen.
    popups->HidePopup(gameObject());
}

void UISettingsController::OpenLink(const char* settingKey, const char* fallback) {
    // The address in the engine settings takes precedence; the fallback serves when the key is not
    // set.
    engine::Browser::OpenURL(engine::Settings::Get().GetString(settingKey, fallback));
}

void UISettingsController::OurGamesButtonClicked() {
    OpenLink("links.ourGames", "https://www.satchelier.invalid/games");
}

void UISettingsController::RateUsButtonClicked() {
    OpenLink("links.rateUs", "https://www.satchelier.invalid/store");
}

void UISettingsController::SupportButtonClicked() {
    OpenLink("links.support", "https://www.satchelier.invalid/support");
}

void UISettingsController::FeedbackButtonClicked() {
    OpenLink("links.feedback", "https://www.satchelier.invalid/feedback");
}

// ---------------------------------------------------------------- version label and support save

void UISettingsController::VersionLabelClicked() {
    // Steps through 0, 1, 2 and back to 0: version, player id, advertising id.
    versionToggle = (versionToggle + 1) % 3;
    ShowVersionLabel(true);
}

void UISettingsController::ShowVersionLabel(bool copyToClipboard) {
    std::string text;
    switch (versionToggle) {
        case 1: {
            std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
            // With no save slot the label is emptied.
            text = slot ? slot->playerID : std::string();
            break;
        }
        case 2: {
            const std::string& id = PlayerDebuggerActivator::advertisingIdInHex();
            // An empty id is shown as NONE, and a tap copies that word as well.
            text = id.empty() ? "NONE" : id;
            break;
        }
        default:
            // Also catches a value outside 0 to 2 and brings it back to the version. This case
            // returns before the clipboard line, so the version text is not copied.
            versionToggle = 0;
            SetText(versionLabel,
                    Localized("setting_village_version", {CurrentBundleVersion::AndroidVersion()}));
            return;
    }
    SetText(versionLabel, text);
    if (copyToClipboard) engine::Clipboard::setText(text);
}

void UISettingsController::DebugButtonClicked() {
    // Tested before the count, so taps made while the server setting is off do not add up.
    if (!ServerSettingIsTrue("settings_save_file")) return;
    // With a threshold of 5, four taps return here and the fifth goes on. OnEnable clears the
    // count, so the taps must fall within one opening of the screen.
    if (++counter < tapThreshold) return;
    // Reset before the transfer is looked up, so a further attempt needs the full number of taps
    // again, even if this one finds nothing.
    counter = 0;
    SaveFileController* support = SaveFileController::Instance();
    if (!support) {
        engine::Log::Warning("Settings: no support save transfer in the scene; nothing loaded");
        return;
    }
    // A second server setting chooses which of the two save transfers is started.
    if (ServerSettingIsTrue("save_file_advance"))
        support->GetAdvanceSaveSlot();
    else
        support->GetSaveSlot(SUPPORT_SAVE_FILE);
}
