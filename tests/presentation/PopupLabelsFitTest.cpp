// Every popup the main scene registers, in each of the eleven languages, laid out with the
// window's real fonts: no localized label is drawn below 70 % of its font size or spills out of
// its rectangle, nor runs to the edges of the button it spans. Labels a screen fills in itself
// (a version, a sync date) are checked with the texts it gives them. The ten tightest labels are
// printed, so a translation that nears the limit shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "game/frame/LocalizedText.h"
#include "game/frame/helpers/InvariantText.h"
#include "support/EngineFixture.h"
#include "support/ShippedLanguages.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const auto& kLanguages = testing_support::kShippedLanguages;
constexpr float kSmallestScale = 0.7f;

using Table = testing_support::LanguageTable;
using testing_support::ReadShippedLanguage;

/// The popup templates the main scene registers at start-up.
std::vector<std::string> MainScenePopupKeys() {
    std::ifstream in(fs::path(Application::streamingAssetsPath()) / "sc_resources" / "MainSceneRoot" /
                     "MainSceneRoot.template");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> keys;
    std::vector<const nlohmann::json*> todo{&doc};
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        if (j->is_object()) {
            const auto type = j->find("type");
            if (type != j->end() && *type == "PopupManager" && j->contains("fields"))
                for (const auto& k : (*j)["fields"].value("popupKeys", nlohmann::json::array()))
                    keys.push_back(k.get<std::string>());
            for (const auto& [name, v] : j->items()) todo.push_back(&v);
        } else if (j->is_array()) {
            for (const auto& v : *j) todo.push_back(&v);
        }
    }
    return keys;
}

/// True when the label is drawn on a button's face and spans it edge to edge.
bool SpansItsButton(Text& label) {
    Transform* parent = label.transform()->parent();
    if (!parent || !parent->gameObject()->GetComponent<Button>()) return false;
    auto* face = dynamic_cast<RectTransform*>(parent);
    return face && label.rectTransform()->rect().width + 0.5f >= face->rect().width;
}

/// Why `label` does not show its text whole inside its rectangle, or empty when it does. A label
/// spanning its button keeps a margin of a third of its size on each side, off the button's edges.
std::string Overflow(Text& label) {
    const Rect box = label.rectTransform()->rect();
    const float size = static_cast<float>(label.resolvedFontSize());
    const float margin = SpansItsButton(label) ? size / 3.0f : 0.0f;
    const bool wrap = label.horizontalOverflow() == HorizontalWrapMode::Wrap;
    const auto& lines = label.LayoutLines(size, wrap ? box.width : -1.0f);
    const float lh = TextMeasurer::Current().LineHeight(size, label.language()) * label.lineSpacing();
    for (const auto& l : lines)
        if (l.width + 2.0f * margin > box.width + 0.5f)
            return "a line is " + std::to_string(static_cast<int>(l.width)) + " wide in " +
                   std::to_string(static_cast<int>(box.width)) +
                   (margin > 0.0f ? " with its button's margins" : "");
    if (static_cast<float>(lines.size()) * lh > box.height + 0.5f)
        return std::to_string(lines.size()) + " lines do not fit " +
               std::to_string(static_cast<int>(box.height)) + " high";
    return "";
}

void CollectTexts(GameObject* g, const std::string& path, std::vector<std::pair<std::string, Text*>>& out) {
    for (Text* t : g->GetComponents<Text>()) out.emplace_back(path, t);
    for (Transform* c : g->transform()->children())
        CollectTexts(c->gameObject(), path + "/" + c->gameObject()->name(), out);
}

/// A label whose text its screen sets from a localization id (with the arguments it passes).
struct ScreenText {
    const char* popup;
    const char* path;
    const char* id;
    const char* argument;
};
const ScreenText kScreenTexts[] = {
    {"Settings Village", "Container/AchievementButton/Label", "setting_village_google_play", ""},
    {"Settings Village", "Container/Version/Label", "setting_village_version", "1.0.0(1)"},
    {"Settings Village", "Container/LastSync", "setting_village_last_sync", "2026-12-29 01:55"},
    {"Settings Village", "Container/CloudSyncButton/Label", "setting_sync_not_available", ""},
    {"Settings Village", "Container/CloudSyncButton/Label", "setting_sync_off", ""},
    {"Settings Village", "Container/CloudSyncButton/Label", "setting_sync_on", ""},
    {"Settings Village", "Container/BGMButton/Label", "bgm_high", ""},
    {"Settings Village", "Container/BGMButton/Label", "bgm_off", ""},
    {"Settings Village", "Container/SFXButton/Label", "sfx_high", ""},
    {"Settings Village", "Container/SFXButton/Label", "sfx_off", ""},
};

struct Fit {
    float scale;
    std::string what;
};

class PopupLabelsFitTest : public testing_support::EngineFixture {};

TEST_F(PopupLabelsFitTest, EveryPopupLabelFitsAtSevenTenthsOfItsSizeInEveryLanguage) {
    auto backend = SdlBackend::Create(SdlBackend::Config{540, 960, 0, 0, true});
    ASSERT_NE(backend, nullptr);
    rt().SetBackend(std::move(backend));  // its measurer reads the real fonts

    std::map<std::string, Table> tables;
    for (const char* lang : kLanguages) {
        tables[lang] = ReadShippedLanguage(lang);
        ASSERT_FALSE(tables[lang].empty()) << lang;
    }
    const std::vector<std::string> keys = MainScenePopupKeys();
    ASSERT_FALSE(keys.empty()) << "the main scene lists no popups";

    std::vector<std::string> faults;
    std::vector<Fit> fits;
    // Lays one label out in every language; `argument` stands for the screen's {0}.
    auto check = [&](const std::string& path, Text& label, const std::string& id, bool uppercase,
                     const std::string& argument) {
        const std::string kept = label.text();
        for (const char* lang : kLanguages) {
            auto it = tables[lang].find(id);
            if (it == tables[lang].end()) {
                faults.push_back(path + ": no text '" + id + "' in " + lang);
                continue;
            }
            std::string text = uppercase ? invariant::ToUpper(it->second) : it->second;
            if (const std::size_t at = text.find("{0}"); at != std::string::npos)
                text.replace(at, 3, argument);
            if (text.empty()) continue;
            label.setText(text);
            label.setLanguage(lang);
            const int drawn = label.resolvedFontSize();
            const float scale = static_cast<float>(drawn) / static_cast<float>(label.fontSize());
            const std::string what = path + " [" + lang + "] \"" + text + "\" at " + std::to_string(drawn) +
                                     " of " + std::to_string(label.fontSize());
            fits.push_back({scale, what});
            if (scale < kSmallestScale) faults.push_back(what + ": below 70 %");
            if (std::string why = Overflow(label); !why.empty()) faults.push_back(what + ": " + why);
            // What the screen passes in (a date, a version) is drawn as given, separators and all.
            std::string drawnText;
            for (const auto& line :
                 label.LayoutLines(static_cast<float>(drawn), label.rectTransform()->rect().width))
                for (const auto& piece : line.pieces) drawnText += piece.text;
            for (std::size_t from = 0; from < argument.size();) {
                const std::size_t space = std::min(argument.find(' ', from), argument.size());
                if (drawnText.find(argument.substr(from, space - from)) == std::string::npos)
                    faults.push_back(what + ": \"" + argument + "\" is not drawn whole");
                from = space + 1;
            }
        }
        label.setText(kept);
    };
    std::map<std::string, std::shared_ptr<const TemplateAsset>> loaded;
    for (const std::string& key : keys) {
        auto tpl = Bundle::Current()->LoadTemplate(key);
        ASSERT_TRUE(tpl && tpl->root()) << key;
        loaded[tpl->root()->name()] = tpl;
        std::vector<std::pair<std::string, Text*>> texts;
        CollectTexts(tpl->root(), tpl->root()->name(), texts);
        for (auto& [path, label] : texts)
            if (auto* localized = label->gameObject()->GetComponent<LocalizedText>();
                localized && label->fontSize() > 0)
                check(path, *label, localized->localizationId, localized->uppercase, "");
    }
    for (const ScreenText& t : kScreenTexts) {
        auto tpl = loaded.find(t.popup);
        ASSERT_NE(tpl, loaded.end()) << t.popup;
        Transform* found = tpl->second->root()->transform()->Find(t.path);
        Text* label = found ? found->gameObject()->GetComponent<Text>() : nullptr;
        ASSERT_NE(label, nullptr) << t.popup << "/" << t.path;
        check(std::string(t.popup) + "/" + t.path, *label, t.id, false, t.argument);
    }
    ASSERT_FALSE(fits.empty()) << "the popups' localized labels were not found";
    std::stable_sort(fits.begin(), fits.end(), [](const Fit& a, const Fit& b) { return a.scale < b.scale; });
    std::printf("The ten tightest popup labels:\n");
    for (std::size_t i = 0; i < fits.size() && i < 10; ++i)
        std::printf("  %3.0f %%  %s\n", fits[i].scale * 100.0f, fits[i].what.c_str());
    std::string report;
    for (const std::string& f : faults) report += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " labels do not fit:\n" << report;
}

}  // namespace
