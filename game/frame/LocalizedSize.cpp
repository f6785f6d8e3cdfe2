/*
 * Fits a label's font size and best fit to the loaded language. Populate stores the label's size
 * in defaultSize, and Init computes from that value instead of the label's current size, so
 * repeated calls do not build on each other. Init reads the language when it is called, so it has
 * to run again after a language change.
 */
#include "game/frame/LocalizedSize.h"

#include "engine/core/Log.h"
#include "game/frame/LocalizationManager.h"

namespace {
constexpr int kBestFitMin = 15;
constexpr int kUnsetOwnSize = 30;  // the own size of a label whose size was never recorded
}  // namespace

engine::Text* LocalizedSize::Label() {
    if (!text) text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    return text.get();
}

void LocalizedSize::Populate() {
    engine::Text* label = Label();
    // -1 means not recorded. Recording again after Init would take a language's size for the
    // label's own.
    if (defaultSize == -1 && label) defaultSize = label->fontSize();
}

// With overriding off, German gets the fallback 30; with it on, the default list gives 26 from
// index 5. A list that is too short logs and uses the fallback.
int LocalizedSize::OverrideOr(std::size_t index, int fallback) const {
    if (!toOverrideSize) return fallback;
    if (index < overrideSizes.size()) return overrideSizes[index];
    engine::Log::Warningf("LocalizedSize on {} has {} sizes, none at {}; using {}",
                          gameObject() ? gameObject()->name() : "", overrideSizes.size(), index, fallback);
    return fallback;
}

void LocalizedSize::Init() {
    engine::Text* label = Label();
    if (!label) {
        engine::Log::Warningf("LocalizedSize on {} has no label", gameObject() ? gameObject()->name() : "");
        return;
    }
    const int own = defaultSize == -1 ? kUnsetOwnSize : defaultSize;
    int size = own;
    bool bestFit = false;
    switch (Lm()->CurrentLoadedLanguage()) {
        case SystemLanguage::English:
            break;
        case SystemLanguage::German:
            size = OverrideOr(5, 30), bestFit = true;
            break;
        case SystemLanguage::Japanese:
            size = OverrideOr(4, 42), bestFit = true;
            break;
        case SystemLanguage::Korean:
            size = OverrideOr(3, 42), bestFit = true;
            break;
        case SystemLanguage::ChineseSimplified:
            size = OverrideOr(1, 42), bestFit = true;
            break;
        case SystemLanguage::ChineseTraditional:
            size = OverrideOr(2, 42), bestFit = true;
            break;
        default:
            // Languages without a case, and Unknown before the first load, use defaultBestFit only
            // when overrideBestFit is off; otherwise best fit is switched off.
            label->setResizeTextForBestFit(overrideBestFit ? false : defaultBestFit);
            label->setFontSize(size);
            return;
    }
    label->setResizeTextForBestFit(bestFit);
    if (bestFit) {
        label->setResizeTextMinSize(kBestFitMin);
        label->setResizeTextMaxSize(size);
    }
    label->setFontSize(size);
}
