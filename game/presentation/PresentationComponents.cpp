/*
 * Fills the component registry with the presentation layer's own types and then, through
 * RegisterScreenComponents, with the screens and widgets. An entry ties a type to the string a
 * template uses for it, and the calls chained to it add its base and the methods that can be
 * called by name. Bases are entered ahead of the types that name them.
 */
#include "game/presentation/PresentationComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/frame/MainController.h"
#include "game/presentation/BasePopupAnimator.h"
#include "game/presentation/BaseTweenAction.h"
#include "game/presentation/ButtonEventExtension.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/RectResizer.h"
#include "game/presentation/ScreenComponents.h"
#include "game/presentation/UIBlockScreen.h"
#include "game/presentation/UICentralize.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIContainer.h"
#include "game/presentation/UIObjectBase.h"
#include "game/presentation/UIObjectController.h"
#include "game/presentation/UIScreenFade.h"

void RegisterPresentationComponents(engine::ComponentRegistry& registry) {
    registry.Register<BaseTweenAction>("BaseTweenAction");
    registry.Register<TweenAlpha>("TweenAlpha").Base("BaseTweenAction");
    registry.Register<TweenPosition>("TweenPosition").Base("BaseTweenAction");
    registry.Register<BasePopupAnimator>("BasePopupAnimator")
        .Method("DisablePopupObject", &BasePopupAnimator::DisablePopupObject);
    registry.Register<PopupAnimation>("PopupAnimation").Base("BasePopupAnimator");
    // ClearQueue is bound as it stands, while OpenPopup has optional parameters and a result, so a
    // lambda narrows it to one Variant. A string opens that popup with the defaults, which are no
    // duplicates and no custom tween; another kind of argument does nothing. The returned object
    // is dropped, and a PopupNotFoundException is not caught here.
    registry.Register<PopupManager>("PopupManager")
        .Method("ClearQueue", &PopupManager::ClearQueue)
        .Method("OpenPopup", [](PopupManager& pm, const engine::Variant& v) {
            if (auto* s = std::get_if<std::string>(&v)) pm.OpenPopup(*s);
        });
    registry.Register<UIObjectBase>("UIObjectBase");
    registry.Register<UIContainer>("UIContainer");
    registry.Register<UIObjectController>("UIObjectController");
    // Init is bound through a wrapper that accepts the caller's argument and drops it, unlike
    // RectResizer's Init, which is bound directly.
    registry.Register<UICentralize>("UICentralize")
        .Method("Init", std::function<void(UICentralize&, const engine::Variant&)>(
                            [](UICentralize& c, const engine::Variant&) { c.Init(); }));
    registry.Register<RectResizer>("RectResizer").Method("Init", &RectResizer::Init);
    registry.Register<UIScreenFade>("UIScreenFade")
        .Method("SendToBack", &UIScreenFade::SendToBack)
        .Method("SendToFront", &UIScreenFade::SendToFront);
    registry.Register<UIBlockScreen>("UIBlockScreen").Method("BlockScreen", &UIBlockScreen::BlockScreen);
    registry.Register<UIConfirmation>("UIConfirmation")
        .Method("Button1Clicked", &UIConfirmation::Button1Clicked)
        .Method("Button2Clicked", &UIConfirmation::Button2Clicked)
        .Method("CloseButtonClicked", &UIConfirmation::CloseButtonClicked);
    // The three button names repeat those of UIConfirmation without clashing, since a binding
    // belongs to the entry its own Register call returned.
    registry.Register<UIConfirmationController>("UIConfirmationController")
        .Method("Button1Clicked", &UIConfirmationController::Button1Clicked)
        .Method("Button2Clicked", &UIConfirmationController::Button2Clicked)
        .Method("CloseButtonClicked", &UIConfirmationController::CloseButtonClicked)
        .Method("UpdateBackgroundSize", &UIConfirmationController::UpdateBackgroundSize);
    registry.Register<ButtonEventExtension>("ButtonEventExtension");
    registry.Register<ButtonEventExtensionTrigger>("ButtonEventExtensionTrigger")
        .Method("Select", &ButtonEventExtensionTrigger::Select)
        .Method("Deselect", &ButtonEventExtensionTrigger::Deselect);
    RegisterScreenComponents(registry);
    // Registered only while the name is free, so an entry made earlier for MainController stays in
    // force.
    if (!registry.Find("MainController")) registry.Register<MainController>("MainController");
}
