#pragma once
// The "Social Popup": shows the feedback prompt the feedback controller picked, with two link
// buttons. Follow-us opens the maker's pages on the two social services; rating opens the store
// page ("No Rate?" has no action). A link leaves the popup open; the player closes it.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"

class UISocialPopup : public Singleton<UISocialPopup> {
  public:
    engine::Ref<engine::Text> descriptionLabel;
    engine::Ref<engine::Button> button1;
    engine::Ref<engine::Button> button2;
    engine::Ref<engine::Text> button1Label;
    engine::Ref<engine::Text> button2Label;

    void OnEnable() override;
    void InitFollow();
    void InitRating();
    void Button1Clicked();
    void Button2Clicked();
    /// Returns to the previous popup.
    void CloseButtonClicked();

    ENGINE_FIELDS(UISocialPopup, ENGINE_FIELD(descriptionLabel) ENGINE_FIELD(button1) ENGINE_FIELD(button2)
                                     ENGINE_FIELD(button1Label) ENGINE_FIELD(button2Label))
    std::string_view typeName() const override { return "UISocialPopup"; }
};
