#pragma once
// The town's indicator bubbles. So far it carries the requests the town makes and their queue:
// which kinds are wanted (in request order, each once), whether the bubbles may show, and the
// idle-reward bubble's flag. The bubbles themselves, their places on screen and their taps come
// with the bubble art.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

class NPCController;

class UIIndicatorController : public Singleton<UIIndicatorController> {
  public:
    enum class ScreenPosition : std::int32_t { NONE = 0, LEFT = 1, RIGHT = 2, MIDDLE = 3 };
    enum class IndicatorType : std::int32_t {
        BLACKSMITH = 0,
        ALCHEMIST = 1,
        MAGNOLIA = 2,
        FLEUR = 3,
        DAHLIA = 4,
        CAMELLIA = 5,
        SENNA = 6,
        ASTERIA = 7,
        TRAVELLING_MERCHANT = 8,
        LEILA = 9,
        ROAD_SIGN = 10
    };
    /// One request from the town.
    struct IndicatorInfo {
        bool show = false;
        ScreenPosition screenPosition = ScreenPosition::NONE;
        engine::Ref<engine::Transform> parent;
        bool addToQueue = false;
        engine::Ref<NPCController> target;
    };
    struct Request {
        IndicatorType type;
        IndicatorInfo info;
    };

    int maxIndicators = 2;
    /// The queued kinds, in request order.
    std::vector<IndicatorType> indicators;
    /// Every request since the last RemoveAllIndicators (the town's decisions, in order).
    std::vector<Request> requests;
    bool showing = false;
    bool feedbackShowing = false;

    /// Records a request; a shown one with addToQueue joins the queue once. LEILA has no bubble.
    void ShowIndicator(IndicatorType type, IndicatorInfo info);
    /// Trims the queue to maxIndicators (the first requested are kept).
    void ReOrder();
    /// Places the queued bubbles.
    void InitIndicator() {}
    void ShowIndicators(bool show) { showing = show; }
    /// The idle-reward bubble; the global switch can keep it hidden.
    void ShowFeedbackIndicator(bool show, ScreenPosition screenPosition);
    /// Takes the bubble named so off the queue ("Armour Indicator", "Road Sign Indicator", ...).
    void RemoveIndicator(std::string_view indicatorName);
    void RemoveAllIndicators();
    /// The bubble object name of a kind.
    static std::string_view NameOf(IndicatorType type);

    std::string_view typeName() const override { return "UIIndicatorController"; }

    ENGINE_FIELDS(UIIndicatorController, ENGINE_FIELD(maxIndicators))
};
