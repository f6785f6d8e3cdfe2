#pragma once
// The division selection ("Division Selection"): the three division logos on a carousel with the
// chosen one's name, tagline and description. Tapping a side logo turns the carousel (blocked
// for 0.35 s while it turns), the join button asks for confirmation and registers the player.
// Each opening starts on a division drawn from the game's seeded generator; closing resets the
// carousel to division 1.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/divisions/ServerResult.h"
#include "game/frame/Singleton.h"

class UIDivisionSelection : public Singleton<UIDivisionSelection> {
  public:
    static constexpr const char* kTweenId = "division_tween_id";

    engine::Ref<engine::Text> divisionNameLabel;
    std::vector<engine::Ref<engine::RectTransform>> divisionLogoPlots;
    std::vector<engine::Ref<engine::RectTransform>> divisionLogos;
    std::vector<engine::Ref<engine::Image>> divisionRibbons;
    engine::Ref<engine::Text> taglineLabel;
    engine::Ref<engine::Text> descriptionLabel;
    engine::Ref<engine::Button> joinButton;
    engine::Ref<engine::Text> logoBlocker;
    int divisionSelected = -1;
    bool toTween = true;

    /// Chooses a division (1 to 3); the same one again does nothing.
    void DivisionIconClicked(int iconIndex);
    /// Asks the player to confirm the chosen division.
    void SelectButtonClicked();
    /// The confirmation's yes: registers with the chosen division.
    void ConfirmJoinYesDivision();
    void OnCompleteRegister(ServerResult result);
    void OnErrorGetInfo(std::string text);
    void CloseButtonClicked();
    /// The index in divisionLogos of the first logo whose object name holds the number; -1 none.
    int GetIconIndexPos(int iconIndex) const;
    /// Moves one logo a place in the direction (+1 or -1), wrapping round the plots.
    void RotateLogoPosition(int iconIndex, int nextIndex);

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIDivisionSelection"; }
    ENGINE_FIELDS(UIDivisionSelection,
                  ENGINE_FIELD(divisionNameLabel) ENGINE_FIELD(divisionLogoPlots) ENGINE_FIELD(divisionLogos)
                      ENGINE_FIELD(divisionRibbons) ENGINE_FIELD(taglineLabel) ENGINE_FIELD(descriptionLabel)
                          ENGINE_FIELD(joinButton) ENGINE_FIELD(logoBlocker) ENGINE_FIELD(divisionSelected)
                              ENGINE_FIELD(toTween))

  private:
    void Rotate(int iconIndex, int nextIndex, bool instant);
    void SetTexts(int division);
    void SetJoinInteractable(bool on);
    void SetBlocker(bool shown);
};
