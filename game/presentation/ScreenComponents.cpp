#include "game/presentation/ScreenComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/presentation/FeedbackController.h"
#include "game/presentation/IconHelper.h"
#include "game/presentation/ScrollViewSnap.h"
#include "game/presentation/UICursorController.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/UIPlayerName.h"
#include "game/presentation/UIStampController.h"
#include "game/presentation/UITooltip.h"

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    registry.Register<UITooltip>("UITooltip").Base("UIObjectBase");
    registry.Register<UITooltipChild>("UITooltipChild");
    registry.Register<ScrollViewSnap>("ScrollViewSnap");
    registry.Register<UIGameController>("UIGameController");
    registry.Register<IconHelper>("IconHelper");
    registry.Register<UICursorController>("UICursorController");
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
}
