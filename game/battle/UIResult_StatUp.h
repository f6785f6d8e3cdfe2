#pragma once
// The stat panel: spends free stat points on STR, AGI, INT and VIT. Only points bought in this
// visit can be reset; the minus button refunds nothing. OK is closed to a first-time player until
// a point is bought. The inn opens the same panel after a full refund of every added point.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/UIStatBox.h"
#include "game/frame/Singleton.h"
#include "game/presentation/UITooltip.h"

class UIResult_StatUp : public Singleton<UIResult_StatUp> {
  public:
    static constexpr const char* INFO_STR = "str_desc";
    static constexpr const char* INFO_AGI = "agi_desc";
    static constexpr const char* INFO_INT = "int_desc";
    static constexpr const char* INFO_VIT = "vit_desc";

    engine::Ref<engine::Text> pointTitle;
    engine::Ref<engine::Text> pointDisplay;
    engine::Ref<engine::Text> statTitle;
    engine::Ref<engine::Text> statDesc;
    engine::Color valueEnough = engine::Color::white();
    engine::Color valueNotEnough{1.0f, 0.3f, 0.3f, 1.0f};
    engine::Ref<UIStatBox> statBoxPrefab;
    engine::Ref<engine::Transform> statBoxContainer;
    engine::Ref<engine::Transform> statSelected;
    engine::Vector3 statBoxOffset{193.0f, 0.0f, 0.0f};
    engine::Ref<engine::Button> btnOK;
    engine::Ref<engine::Button> btnReset;
    engine::Ref<engine::Transform> statsInfoPos;
    engine::Ref<engine::Image> blackcover;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<UITooltipChild> statsTooltip2;

    std::int32_t tempStatPoint = 0;
    engine::Ref<UIStatBox> statSTR, statAGI, statINT, statVIT;
    bool clickedStatUp = false;
    bool innkeeperReset = false;

    /// Free points: earned up to the slot's level less those spent on the four stats.
    static int FreePoints();
    /// The cost of the next point of a stat ("STR", "AGI", "INT", "VIT"); 0 for any other.
    static int Cost(std::string_view statType);

    void ResetPanel();
    void FullResetStats();
    void UpdatePanel();
    void OnStatBtn(engine::Button* source, const std::string& statType);
    void OnStatBtn_minus(engine::Button* source, const std::string& statType);
    void OnStatIconManual(engine::Button* source, const std::string& statType);
    void OnBtnOK();
    void OnBtnReset();
    /// The panel's stat boxes in STR, AGI, INT, VIT order (null before the first reset).
    UIStatBox* Box(std::string_view statType);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIResult_StatUp"; }

    ENGINE_FIELDS(UIResult_StatUp,
                  ENGINE_FIELD(pointTitle) ENGINE_FIELD(pointDisplay) ENGINE_FIELD(statTitle) ENGINE_FIELD(statDesc)
                      ENGINE_FIELD(valueEnough) ENGINE_FIELD(valueNotEnough) ENGINE_FIELD(statBoxPrefab)
                          ENGINE_FIELD(statBoxContainer) ENGINE_FIELD(statSelected) ENGINE_FIELD(statBoxOffset)
                              ENGINE_FIELD(btnOK) ENGINE_FIELD(btnReset) ENGINE_FIELD(statsInfoPos)
                                  ENGINE_FIELD(blackcover) ENGINE_FIELD(banner) ENGINE_FIELD(statsTooltip2))

  private:
    engine::Routine Tutorial();
    void Close();
    /// The knight's added points of a stat, by reference.
    static int* Added(std::string_view statType);
};
