#pragma once
// The town's indicator bubbles: the town requests the kinds that apply, the queue keeps the ones of
// highest priority up to maxIndicators, and the bubbles follow the scroll while shown. Bubble
// objects are the scene's; other screens take a bubble off by its object name once the player
// has reached what it points at.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Singleton.h"
#include "game/town/UIIndicator.h"

class UIIndicatorController : public Singleton<UIIndicatorController> {
  public:
    using ScreenPosition = UIIndicator::ScreenPosition;
    using IndicatorInfo = ::IndicatorInfo;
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

    engine::Ref<UIIndicator> armourIndicator, alchemyIndicator, magnoliaIndicator, fleurIndicator,
        dahliaIndicator, camelliaIndicator, sennaIndicator, asteriaIndicator, travellingMerchantIndicator,
        leilaIndicator, roadSignIndicator, feedbackIndicator, valuePackIndicator, testIndicator;
    engine::Ref<engine::RectTransform> leftHolder, rightHolder, disableHolder;
    /// The queued bubbles.
    std::vector<engine::Ref<UIIndicator>> indicators;
    std::int32_t maxIndicators = 2;

    /// Requests the bubble of a kind; LEILA has none.
    void ShowIndicator(IndicatorType indicatorType, const IndicatorInfo& info);
    /// Sorts the queue by priority (highest first, equal ones in request order) and trims it.
    void ReOrder();
    /// Places every queued bubble.
    void InitIndicator();
    /// Shows (or follows the scroll with) or hides every queued bubble.
    void ShowIndicators(bool show);
    void AddIndicator(UIIndicator* indicator);
    /// Hides the bubble at once, parks it and takes it off the queue; it is left at LEFT.
    void RemoveIndicator(UIIndicator* indicator);
    /// The first queued bubble whose object has that name.
    void RemoveIndicator(std::string_view indicatorName);
    void RemoveAllIndicators();
    /// The idle-reward bubble; the global switch can keep it hidden. The position is not used.
    void ShowFeedbackIndicator(bool show, ScreenPosition screenPosition);
    /// Opens "Idle" when a reward waits.
    void FeedbackBubbleClicked();
    void ShowValuePackIndicator(bool, ScreenPosition) {}
    void CheckValuePackIndicator() {}
    void ValuePackBubbleClicked() {}

    /// The queued bubble of a kind's object name ("Armour Indicator", ...), empty for LEILA.
    static std::string_view NameOf(IndicatorType type);
    /// The scene's bubble of a kind (LEILA: none).
    UIIndicator* BubbleOf(IndicatorType type) const;
    bool IsQueued(const UIIndicator* indicator) const;

    std::string_view typeName() const override { return "UIIndicatorController"; }

    ENGINE_FIELDS(UIIndicatorController,
                  ENGINE_FIELD(armourIndicator) ENGINE_FIELD(alchemyIndicator) ENGINE_FIELD(magnoliaIndicator)
                      ENGINE_FIELD(fleurIndicator) ENGINE_FIELD(dahliaIndicator)
                          ENGINE_FIELD(camelliaIndicator) ENGINE_FIELD(sennaIndicator)
                              ENGINE_FIELD(asteriaIndicator) ENGINE_FIELD(travellingMerchantIndicator)
                                  ENGINE_FIELD(leilaIndicator) ENGINE_FIELD(roadSignIndicator)
                                      ENGINE_FIELD(feedbackIndicator) ENGINE_FIELD(valuePackIndicator)
                                          ENGINE_FIELD(testIndicator) ENGINE_FIELD(leftHolder)
                                              ENGINE_FIELD(rightHolder) ENGINE_FIELD(disableHolder)
                                                  ENGINE_FIELD(maxIndicators))
};
