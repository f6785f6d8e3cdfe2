/*
 * Enters the screen and widget types in the component registry, giving each the string a template
 * carries and, where it has them, the methods that can be called by name. Methods are bound as
 * plain member pointers except where the argument must first be turned into what the method takes:
 * an object for the tooltip calls, text for the language choice. UISplash also gets an entry in
 * the engine's routine table. The profile panels come from the item and dialogue folders, so the
 * presentation layer depends on those here.
 */
#include "game/presentation/ScreenComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "engine/routine/RoutineTable.h"
#include "game/dialogue/UIProfileBonds.h"
#include "game/items/UIProfileController.h"
#include "game/items/UIProfileStats.h"
#include "game/presentation/FeedbackController.h"
#include "game/presentation/IconHelper.h"
#include "game/presentation/ScrollViewSnap.h"
#include "game/presentation/UICreditsController.h"
#include "game/presentation/UICursorController.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/UIMainController.h"
#include "game/presentation/UIMainProfile.h"
#include "game/presentation/UIMenuController.h"
#include "game/presentation/UIPlayerName.h"
#include "game/presentation/UISetting.h"
#include "game/presentation/UISettingsController.h"
#include "game/presentation/UISplash.h"
#include "game/presentation/UIStampController.h"
#include "game/presentation/UITooltip.h"

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    // UIObjectBase is not registered in this function. RegisterPresentationComponents enters it
    // before calling here, so that order has to be kept; run alone on an empty registry, this line
    // would name a base that has no entry.
    registry.Register<UITooltip>("UITooltip").Base("UIObjectBase");
    registry.Register<UITooltipChild>("UITooltipChild");
    // No method is bound, so the focus calls cannot be reached by name through this entry; code
    // holding the component makes them.
    registry.Register<ScrollViewSnap>("ScrollViewSnap");
    registry.Register<UIGameController>("UIGameController");
    registry.Register<IconHelper>("IconHelper");
    registry.Register<UICursorController>("UICursorController");
    // The compiler checks the member pointer but not the string beside it. Renaming a method in
    // C++ therefore leaves templates working as long as the string stays, while changing the
    // string cuts off the data that still uses the old one.
    registry.Register<UIStampController>("UIStampController")
        .Method("OnBtn_ListOrGrid", &UIStampController::OnBtn_ListOrGrid)
        .Method("OnBtn_Close", &UIStampController::OnBtn_Close)
        .Method("OnBtn_Share", &UIStampController::OnBtn_Share);
    registry.Register<FeedbackController>("FeedbackController");
    registry.Register<UIPlayerName>("UIPlayerName")
        .Method("OnValueChanged", &UIPlayerName::OnValueChanged)
        .Method("OnEdit", &UIPlayerName::OnEdit)
        .Method("OnEndEdit", &UIPlayerName::OnEndEdit)
        .Method("Selected", &UIPlayerName::Selected)
        .Method("Deselected", &UIPlayerName::Deselected)
        .Method("OnBtn_Random", &UIPlayerName::OnBtn_Random)
        .Method("OnBtn_Confirm", &UIPlayerName::OnBtn_Confirm)
        .Method("CloseButtonClicked", &UIPlayerName::CloseButtonClicked);
    registry.Register<UIMenuController>("UIMenuController")
        .Method("OnBtn_Start", &UIMenuController::OnBtn_Start)
        .Method("OnBtn_DeleteSave", &UIMenuController::OnBtn_DeleteSave);
    registry.Register<UISplash>("UISplash")
        .Method("Init", &UISplash::Init)
        .Method("FadeOut", &UISplash::FadeOut)
        .Method("Disable", &UISplash::Disable);
    // Init_c goes into the routine table and not onto the chain above, where Init is a separate
    // entry. The call is not given the registry, so running this function for a second registry
    // enters Init_c again.
    engine::RegisterRoutine<UISplash>("Init_c", &UISplash::Init_c);
    registry.Register<UICreditsController>("UICreditsController")
        .Method("StartScrolling", &UICreditsController::StartScrolling)
        .Method("PauseScrolling", &UICreditsController::PauseScrolling)
        .Method("ResumeScrolling", &UICreditsController::ResumeScrolling)
        .Method("BackButtonClicked", &UICreditsController::BackButtonClicked);
    registry.Register<UIMainProfile>("UIMainProfile")
        .Method("OnBtn_Stats", &UIMainProfile::OnBtn_Stats)
        .Method("OnBtn_Bonds", &UIMainProfile::OnBtn_Bonds)
        .Method("OnBtn_Share", &UIMainProfile::OnBtn_Share)
        .Method("OnBtn_Close", &UIMainProfile::OnBtn_Close);
    registry.Register<UIMainController>("UIMainController");
    // The profile's two panels and its header.
    // A touch trigger names the touched object by its path under the component's object.
    registry.Register<UIProfileStats>("UIProfileStats")
        .Method("ShowTooltip", std::function<void(UIProfileStats&, const engine::Variant&)>(
                                   [](UIProfileStats& c, const engine::Variant& v) {
                                       // get_if yields null when the argument is not a string,
                                       // where std::get would throw.
                                       const std::string* path = std::get_if<std::string>(&v);
                                       engine::Transform* t = path ? c.transform()->Find(*path) : nullptr;
                                       // The call is made even when nothing was found, so
                                       // ShowTooltip has to expect null. An argument holding the
                                       // number 3, for example, leaves path null, which skips
                                       // Find, leaves t null and passes nullptr on.
                                       c.ShowTooltip(t ? t->gameObject() : nullptr);
                                   }))
        .Method("HideTooltip", &UIProfileStats::HideTooltip);
    // Reads the argument just as UIProfileStats does, in a lambda of its own because the component
    // type differs. A change to how touched objects are named has to be made in both.
    registry.Register<UIProfileController>("UIProfileController")
        .Method("ShowTooltip", std::function<void(UIProfileController&, const engine::Variant&)>(
                                   [](UIProfileController& c, const engine::Variant& v) {
                                       const std::string* path = std::get_if<std::string>(&v);
                                       engine::Transform* t = path ? c.transform()->Find(*path) : nullptr;
                                       c.ShowTooltip(t ? t->gameObject() : nullptr);
                                   }))
        .Method("HideTooltip", &UIProfileController::HideTooltip);
    registry.Register<UIProfileBonds>("UIProfileBonds");
    // ChooseLanguageButtonClicked takes text, so its argument is converted first. A string goes
    // through unchanged and an int becomes its decimal digits: "English" stays "English", and 2
    // arrives as "2". The method therefore sees a number only as a string. An argument of another
    // kind still reaches the method instead of being dropped.
    registry.Register<UISettingsController>("UISettingsController")
        .Method("BGMButtonClicked", &UISettingsController::BGMButtonClicked)
        .Method("SFXButtonClicked", &UISettingsController::SFXButtonClicked)
        .Method("LanguagesButtonClicked", &UISettingsController::LanguagesButtonClicked)
        .Method("ChooseLanguageButtonClicked",
                std::function<void(UISettingsController&, const engine::Variant&)>(
                    [](UISettingsController& s, const engine::Variant& v) {
                        // Editor data names the language ("English") or gives its number.
                        if (auto* name = std::get_if<std::string>(&v))
                            s.ChooseLanguageButtonClicked(*name);
                        else if (auto* number = std::get_if<int>(&v))
                            s.ChooseLanguageButtonClicked(std::to_string(*number));
                        else
                            s.ChooseLanguageButtonClicked("");
                    }))
        .Method("CloudSaveButtonClicked", &UISettingsController::CloudSaveButtonClicked)
        .Method("AchievementsButtonClicked", &UISettingsController::AchievementsButtonClicked)
        .Method("OnBaseGameServiceInit", &UISettingsController::OnBaseGameServiceInit)
        .Method("StatisticsButtonClicked", &UISettingsController::StatisticsButtonClicked)
        .Method("RedeemButtonClicked", &UISettingsController::RedeemButtonClicked)
        .Method("StatisticShareButtonClicked", &UISettingsController::StatisticShareButtonClicked)
        .Method("RestorePurchaseButtonClicked", &UISettingsController::RestorePurchaseButtonClicked)
        .Method("CreditsButtonClicked", &UISettingsController::CreditsButtonClicked)
        .Method("OurGamesButtonClicked", &UISettingsController::OurGamesButtonClicked)
        .Method("RateUsButtonClicked", &UISettingsController::RateUsButtonClicked)
        .Method("SupportButtonClicked", &UISettingsController::SupportButtonClicked)
        .Method("FeedbackButtonClicked", &UISettingsController::FeedbackButtonClicked)
        .Method("VersionLabelClicked", &UISettingsController::VersionLabelClicked)
        .Method("DebugButtonClicked", &UISettingsController::DebugButtonClicked)
        .Method("CloseButtonClicked", &UISettingsController::CloseButtonClicked)
        .Method("ShowInnerPopup", &UISettingsController::ShowInnerPopup);
    // A different type from UISettingsController in spite of the close name: a template carrying
    // this string gets these four methods and none of those above.
    registry.Register<UISetting>("UISetting")
        .Method("OnBtn_Music", &UISetting::OnBtn_Music)
        .Method("OnBtn_Sfx", &UISetting::OnBtn_Sfx)
        .Method("OnBtn_Return", &UISetting::OnBtn_Return)
        .Method("OnBtn_Close", &UISetting::OnBtn_Close);
}
