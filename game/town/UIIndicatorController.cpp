#include "game/town/UIIndicatorController.h"

#include <algorithm>

#include "game/frame/Global.h"

std::string_view UIIndicatorController::NameOf(IndicatorType type) {
    switch (type) {
        case IndicatorType::BLACKSMITH:
            return "Armour Indicator";
        case IndicatorType::ALCHEMIST:
            return "Alchemy Indicator";
        case IndicatorType::MAGNOLIA:
            return "Magnolia Indicator";
        case IndicatorType::FLEUR:
            return "Fleur Indicator";
        case IndicatorType::DAHLIA:
            return "Dahlia Indicator";
        case IndicatorType::CAMELLIA:
            return "Camellia Indicator";
        case IndicatorType::SENNA:
            return "Senna Indicator";
        case IndicatorType::ASTERIA:
            return "Asteria Indicator";
        case IndicatorType::TRAVELLING_MERCHANT:
            return "Travelling Merchant Indicator";
        case IndicatorType::LEILA:
            return "";
        case IndicatorType::ROAD_SIGN:
            return "Road Sign Indicator";
    }
    return "";
}

void UIIndicatorController::ShowIndicator(IndicatorType type, IndicatorInfo info) {
    if (type == IndicatorType::LEILA) return;
    requests.push_back({type, info});
    if (!info.show || !info.addToQueue) return;
    if (std::find(indicators.begin(), indicators.end(), type) == indicators.end()) indicators.push_back(type);
}

void UIIndicatorController::ReOrder() {
    if (maxIndicators >= 0 && static_cast<int>(indicators.size()) > maxIndicators)
        indicators.resize(static_cast<std::size_t>(maxIndicators));
}

void UIIndicatorController::ShowFeedbackIndicator(bool show, ScreenPosition) {
    feedbackShowing = show && Global::showFeedbackIndicator;
}

void UIIndicatorController::RemoveIndicator(std::string_view indicatorName) {
    for (auto it = indicators.begin(); it != indicators.end(); ++it)
        if (NameOf(*it) == indicatorName) {
            indicators.erase(it);
            return;
        }
}

void UIIndicatorController::RemoveAllIndicators() {
    indicators.clear();
    requests.clear();
}
