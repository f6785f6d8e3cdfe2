#pragma once
// A label's font size and best fit per language. The label's own size is recorded once (when
// the component is created, or at the first Populate); German and the CJK languages get their
// own sizes with best fit between 15 and that size, English keeps the own size without best fit,
// and the other languages keep the own size with the label's chosen best fit. The per-language
// sizes sit at index 1 Simplified Chinese, 2 Traditional Chinese, 3 Korean, 4 Japanese, 5 German.
#include <vector>

#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class LocalizedSize : public CachedObject {
  public:
    int defaultSize = -1;
    bool defaultBestFit = true;
    bool toOverrideSize = false;
    bool overrideBestFit = true;
    std::vector<int> overrideSizes{30, 42, 42, 42, 42, 26};
    engine::Ref<engine::Text> text;

    /// Records the label's font size as its own size when none is recorded yet.
    void Populate();
    /// Applies the loaded language's size and best fit.
    void Init();
    /// Replaces the per-language sizes.
    void SetSize(const std::vector<int>& _newSize) { overrideSizes = _newSize; }

    void Awake() override { Populate(); }
    std::string_view typeName() const override { return "LocalizedSize"; }

    ENGINE_FIELDS(LocalizedSize,
                  ENGINE_FIELD(defaultSize) ENGINE_FIELD(defaultBestFit) ENGINE_FIELD(toOverrideSize)
                      ENGINE_FIELD(overrideBestFit) ENGINE_FIELD(overrideSizes) ENGINE_FIELD(text))

  private:
    engine::Text* Label();
    int OverrideOr(std::size_t index, int fallback) const;
};
