#pragma once
// The season reward popup ("Division Reward"): the ended season's podium, the player's credit and
// rank in it, the season and the reward items, with a claim button that asks the server for the
// reward and reveals it in a treasure chest. Every opening celebrates with the banner and the
// fireworks. The claim has its own request, so only its reply reaches the claim handlers.
//
// Rules: reward entries are granted only when well formed (see SeasonRewardText.h); the final
// rank counts towards the achievement group "division" once per season (every fill for a group
// that keeps the highest or lowest value). Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/json/JsonReply.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/divisions/DivisionController.h"
#include "game/divisions/UIDivisionLogo.h"
#include "game/frame/Singleton.h"
#include "game/items/UIItemCraftReq.h"

class UIDivisionReward : public Singleton<UIDivisionReward> {
  public:
    engine::Ref<UIItemCraftReq> itemCraftReq;
    engine::Ref<engine::ParticleSystem> fireworksParticleSystem;
    engine::Ref<engine::Animator> bannerAnimator;
    engine::Ref<engine::Image> bar1, bar2, rankBackgroundBar;
    engine::Ref<engine::Image> divisionIcon;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> divisionNameLabel, creditLabel, seasonLabel;
    engine::Ref<engine::Text> rankingLabel;
    std::vector<engine::Ref<UIDivisionLogo>> divisionLogos;
    engine::Ref<engine::Image> divisionDonateIcon;
    std::vector<engine::Color> divisionColorCodes, divisionBar1ColorCodes, divisionBar2ColorCodes;
    bool initLoad = true;

    void PopulateDivision(const engine::JsonReply& data);
    void PopulateReward(const engine::JsonReply& data);
    void PopulatePlayerInfo(const engine::JsonReply& data);
    void SortDivisionLogo();
    /// The first logo of that division; null when none.
    UIDivisionLogo* GetDivisionLogo(int divisionId) const;
    void ClaimButtonClicked();
    void OnCompleteGetReward(ServerResult result);
    void OnErrorGetInfo(std::string text);
    /// Grants the well-formed entries of a reward text and reveals them in a chest.
    void GetRewards(const std::string& rewardText);
    void RewardListButtonClicked();
    void CloseButtonClicked();

    void OnEnable() override;
    std::string_view typeName() const override { return "UIDivisionReward"; }
    ENGINE_FIELDS(UIDivisionReward,
                  ENGINE_FIELD(itemCraftReq) ENGINE_FIELD(fireworksParticleSystem)
                      ENGINE_FIELD(bannerAnimator) ENGINE_FIELD(bar1) ENGINE_FIELD(bar2)
                          ENGINE_FIELD(rankBackgroundBar) ENGINE_FIELD(divisionIcon) ENGINE_FIELD(claimButton)
                              ENGINE_FIELD(divisionNameLabel) ENGINE_FIELD(creditLabel)
                                  ENGINE_FIELD(seasonLabel) ENGINE_FIELD(rankingLabel)
                                      ENGINE_FIELD(divisionLogos) ENGINE_FIELD(divisionDonateIcon)
                                          ENGINE_FIELD(divisionColorCodes)
                                              ENGINE_FIELD(divisionBar1ColorCodes)
                                                  ENGINE_FIELD(divisionBar2ColorCodes))

  private:
    void CountRank(int rank, int season);
    std::vector<ItemData::CraftReq> rows_;
    DivisionRequestPtr claim_;
};
