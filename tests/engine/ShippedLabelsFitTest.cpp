// Every label of every shipped screen, in every language, laid out with the window's real fonts:
// none may spill out of its rectangle or lose words to it. Best fit shrinks a long label to fit.
// The digits and punctuation of a Thai line (a version, a date) take the Latin font's shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "game/frame/LocalizedText.h"
#include "game/frame/helpers/InvariantText.h"
#include "support/EngineFixture.h"
#include "support/ShippedLanguages.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Walks the template files of the shipped screens, puts each language's text into each label and
// measures the result with the backend's fonts. Labels are gathered recursively from a template's
// root, and the overflow check returns a reason that is collected instead of failing at once, so
// one run reports every misfit. The backend must be installed before anything is measured, because
// the current text measurer comes from it. A second test compares line widths directly to see
// which font's shapes are used.
const auto& kLanguages = testing_support::kShippedLanguages;

using Table = testing_support::LanguageTable;
using testing_support::ReadShippedLanguage;

/// Why `label` does not show `text` whole, or empty when it does.
std::string Overflow(Text& label) {
    RectTransform* rt = label.rectTransform();
    Rect box = rt->rect();
    // The resolved size is the one after best fit, so a label that shrinks far enough passes.
    const float size = static_cast<float>(label.resolvedFontSize());
    const bool wrap = label.horizontalOverflow() == HorizontalWrapMode::Wrap;
    // A negative width asks for layout without wrapping; such a label can then fail only by a line
    // wider than its box or by too many lines.
    auto lines = label.LayoutLines(size, wrap ? box.width : -1.0f);
    const float lh = TextMeasurer::Current().LineHeight(size, label.language()) * label.lineSpacing();
    for (const auto& l : lines)
        if (l.width > box.width + 0.5f)
            return "a line is " + std::to_string(l.width) + " wide in " + std::to_string(box.width);
    // Half a pixel of slack absorbs rounding: three lines of 20 pass in a box 59.6 high (60
    // against 60.1) but not in one of 59.4 (60 against 59.9).
    if (static_cast<float>(lines.size()) * lh > box.height + 0.5f)
        return std::to_string(lines.size()) + " lines of " + std::to_string(lh) + " in " +
               std::to_string(box.height);
    return "";
}

// Depth first, parents before children. The pointers belong to the objects under `g`, so they are
// good only while that tree lives; the path serves to name a label in the report.
void CollectTexts(GameObject* g, const std::string& path, std::vector<std::pair<std::string, Text*>>& out) {
    for (Text* t : g->GetComponents<Text>()) out.emplace_back(path, t);
    for (Transform* c : g->transform()->children())
        CollectTexts(c->gameObject(), path + "/" + c->gameObject()->name(), out);
}

class ShippedLabelsFitTest : public testing_support::EngineFixture {};

TEST_F(ShippedLabelsFitTest, EveryLabelOfEveryScreenFitsInEveryLanguage) {
    auto backend = SdlBackend::Create(SdlBackend::Config{540, 960, 0, 0, true});
    ASSERT_NE(backend, nullptr);
    rt().SetBackend(std::move(backend));  // its measurer reads the real fonts

    std::map<std::string, Table> tables;
    for (const char* lang : kLanguages) {
        tables[lang] = ReadShippedLanguage(lang);
        // Stops here when a language has no table, rather than reporting each of its labels as
        // missing.
        ASSERT_FALSE(tables[lang].empty()) << lang;
    }
    const fs::path bundle = fs::path(Application::streamingAssetsPath()) / "sc_resources";
    std::vector<fs::path> templates;
    for (const auto& e : fs::recursive_directory_iterator(bundle / "Prefabs" / "UI"))
        if (e.path().extension() == ".template") templates.push_back(e.path());
    // This screen lies outside Prefabs/UI, so the directory walk does not find it.
    templates.push_back(bundle / "MainSceneRoot" / "MainSceneRoot.template");
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(templates.begin(), templates.end());

    std::vector<std::string> faults;
    int checked = 0;
    for (const fs::path& file : templates) {
        // Forward slashes are forced on every platform, giving for example
        // "Assets/SCResources/MainSceneRoot/MainSceneRoot.template".
        std::string key = "Assets/SCResources/" + fs::relative(file, bundle).generic_string();
        auto tpl = Bundle::Current()->LoadTemplate(key);
        ASSERT_TRUE(tpl && tpl->root()) << key;
        std::vector<std::pair<std::string, Text*>> texts;
        CollectTexts(tpl->root(), tpl->root()->name(), texts);
        for (auto& [path, label] : texts) {
            auto* localized = label->gameObject()->GetComponent<LocalizedText>();
            // A copy, since the label's text is overwritten for each language and put back after
            // the loop. A label without LocalizedText shows this same text in every language, yet
            // is still measured in each, as the language affects the layout.
            const std::string fixed = label->text();
            for (const char* lang : kLanguages) {
                std::string text = fixed;
                if (localized) {
                    auto it = tables[lang].find(localized->localizationId);
                    // A missing id counts as a fault of its own and skips the measuring, so it
                    // does not add to `checked`.
                    if (it == tables[lang].end()) {
                        faults.push_back(path + ": no text '" + localized->localizationId + "' in " + lang);
                        continue;
                    }
                    text = localized->uppercase ? invariant::ToUpper(it->second) : it->second;
                }
                if (text.empty()) continue;
                // Text and language must both be set before the check, which reads the resolved
                // font size and lays out the lines from them.
                label->setText(text);
                label->setLanguage(lang);
                std::string why = Overflow(*label);
                if (!why.empty())
                    faults.push_back(path + " [" + lang + "] \"" + text + "\" at " +
                                     std::to_string(label->resolvedFontSize()) + ": " + why);
                ++checked;
            }
            label->setText(fixed);
        }
    }
    // Without this, a run that found no labels would have no faults and pass.
    EXPECT_GT(checked, 0) << "the shipped screens' labels were not found";
    std::string report;
    for (const std::string& f : faults) report += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " labels do not fit:\n" << report;
}

TEST_F(ShippedLabelsFitTest, ThaiLinesDrawDigitsAndPunctuationInTheLatinShapes) {
    auto backend = SdlBackend::Create(SdlBackend::Config{540, 960, 0, 0, true});
    ASSERT_NE(backend, nullptr);
    rt().SetBackend(std::move(backend));
    TextMeasurer& fonts = TextMeasurer::Current();
    for (float size : {14.0f, 18.0f, 34.0f}) {
        const std::string words = "เวอร์ชัน ", number = "1.0.0(1) 2026-12-29 01:55";
        // The widths add up only if the digits inside the Thai line are measured exactly as they
        // are in English, with no extra gap where the two scripts meet.
        EXPECT_FLOAT_EQ(fonts.LineWidth(words + number, size, "thai"),
                        fonts.LineWidth(words, size, "thai") + fonts.LineWidth(number, size, "english"))
            << size;
    }
}

}  // namespace
