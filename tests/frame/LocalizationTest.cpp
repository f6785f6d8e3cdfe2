// Language tables, lookups, plurals, the label components and the shipped language files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/TempContentFixture.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/LocalizedSize.h"
#include "game/frame/LocalizedText.h"
#include "game/frame/LocalizedTitleSize.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelper.h"
#include "game/frame/ScHelperLocalization.h"
#include "support/BuildPaths.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Log;
using engine::SystemLanguage;
namespace fs = std::filesystem;

namespace {

// Tests write small language tables into temporary content and load them through the real
// LocalizationManager, so what they expect depends on their own rows and not on the shipped files.
class Localization : public TempContentFixture {
  protected:
    void Write(const std::string& folder, const std::string& json) {
        WriteContent("localization/" + folder + "/db.json", json);
    }
    // Starts the loading routine and steps one frame so that it can finish. It does not check that
    // the language was accepted: after a refused one the returned manager still holds the previous
    // table.
    LocalizationManager* Load(SystemLanguage lang) {
        LocalizationManager* lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(lang));
        StepFrames(1);
        return lm;
    }
};

// The rows carry the awkward cases: an id stored with a capital, the same id twice in different
// case, a "#N/A" value, placeholders, escaped braces with alignment, and an extra top-level key
// that parsing has to get past.
const char* kEnglish = R"({"row":[
  {"id":"btn_yes","value":"Yes"},
  {"id":"Sword","value":"sword"},
  {"id":"BTN_YES","value":"second yes"},
  {"id":"missing_tr","value":"#N/A"},
  {"id":"greet","value":"Hi {0}, {1}!"},
  {"id":"escaped","value":"{{{0}}} {0,4}|{0,-4}|"}
],"extra":1})";
// Has no "greet" row, so a lookup after the switch shows whether English rows were left behind. It
// also adds an empty value, which English lacks.
const char* kFrench = R"({"row":[
  {"id":"btn_yes","value":"Oui"},
  {"id":"missing_tr","value":"#N/A"},
  {"id":"empty_tr","value":""},
  {"id":"sword","value":"épée"}
]})";

TEST_F(Localization, LookupsBeforeAndAfterTheFirstLoad) {
    Write("english", kEnglish);
    Write("french", kFrench);
    LocalizationManager* lm = LocalizationManager::Instance();
    // Unknown marks that nothing has been loaded yet. In that state a lookup hands back the id
    // without logging.
    EXPECT_EQ(lm->CurrentLoadedLanguage(), SystemLanguage::Unknown);
    EXPECT_EQ(lm->GetLocalText("btn_yes"), "btn_yes");
    EXPECT_EQ(Log::Count("not found"), 0) << "before the first load a lookup is silent";

    Load(SystemLanguage::English);
    EXPECT_TRUE(Log::Contains("Load Language English successfully"));
    EXPECT_EQ(lm->GetLocalText("BtN_yEs"), "Yes") << "ids match ignoring case; the first row wins";
    EXPECT_EQ(lm->GetLocalText("missing_tr"), "#N/A") << "English shows what is stored";
    EXPECT_EQ(lm->GetLocalText("nope"), "nope");
    EXPECT_TRUE(Log::Contains("Localization id : ||nope|| not found."));
    EXPECT_EQ(lm->GetLocalText("nope {0}", {"x"}), "nope {0}") << "a missing id comes back unformatted";

    Load(SystemLanguage::French);
    EXPECT_EQ(lm->CurrentLoadedLanguage(), SystemLanguage::French);
    EXPECT_EQ(lm->GetLocalText("btn_yes"), "Oui");
    // Outside English, "#N/A" and an empty value both count as untranslated, and the lookup
    // answers with the id. The same "#N/A" row came back as stored while English was loaded.
    EXPECT_EQ(lm->GetLocalText("missing_tr"), "missing_tr");
    EXPECT_EQ(lm->GetLocalText("empty_tr"), "empty_tr");
    EXPECT_EQ(lm->GetLocalText("greet"), "greet") << "the English table is gone";
}

// Separates three outcomes of a load: the current language is skipped, an unsupported one is
// refused and changes nothing, and a supported one whose file is absent or broken still becomes
// the current language, with an empty table.
TEST_F(Localization, ReloadsSkipRefusalsKeepAndMissingFilesGiveAnEmptyTable) {
    Write("english", kEnglish);
    LocalizationManager* lm = Load(SystemLanguage::English);
    Load(SystemLanguage::English);
    EXPECT_EQ(Log::Count("Load Language English successfully"), 1)
        << "loading the loaded language does nothing";

    // The log names the language by its enum number, which is 21 for Italian.
    Load(SystemLanguage::Italian);
    EXPECT_TRUE(Log::Contains("Not able to find language:21 for localization"));
    EXPECT_EQ(lm->CurrentLoadedLanguage(), SystemLanguage::English);
    EXPECT_EQ(lm->GetLocalText("btn_yes"), "Yes") << "a refused language leaves the table";

    Load(SystemLanguage::German);  // no file written
    EXPECT_TRUE(Log::Contains("Load Language German successfully"));
    EXPECT_EQ(lm->CurrentLoadedLanguage(), SystemLanguage::German);
    EXPECT_EQ(lm->GetLocalText("btn_yes"), "btn_yes");

    // Malformed JSON ends like a missing file: the load is still logged as successful, and lookups
    // fall back to their ids.
    Write("thai", "{not json");
    Load(SystemLanguage::Thai);
    EXPECT_TRUE(Log::Contains("Load Language Thai successfully"));
    EXPECT_EQ(lm->GetLocalText("btn_yes"), "btn_yes");
}

TEST_F(Localization, CompositeFormatsKeepPlaceholdersWithoutArguments) {
    Write("english", kEnglish);
    LocalizationManager* lm = Load(SystemLanguage::English);
    EXPECT_EQ(lm->GetLocalText("greet", {"Ann", "Bo"}), "Hi Ann, Bo!");
    // In the first part "{{" gives "{", {0} gives "ab" and "}}" gives "}". Then {0,4} pads on the
    // left to four characters, "  ab", and {0,-4} pads on the right, "ab  ". The three spaces
    // before the second "ab" are the one in the text plus two of padding.
    EXPECT_EQ(lm->GetLocalText("escaped", {"ab"}), "{ab}   ab|ab  |");
    // Clears the captured log so that the counts below start from zero.
    Log::ClearCaptured();
    EXPECT_EQ(lm->GetLocalText("greet", {"Ann"}), "Hi Ann, {1}!");
    EXPECT_EQ(Log::Count("||greet|| has a placeholder {1}"), 1);
    // An empty argument list still goes through formatting: both placeholders stay in the text and
    // one line is logged. With the line from the call before, that makes the 2 counted below.
    EXPECT_EQ(lm->GetLocalText("greet", {}), "Hi {0}, {1}!");
    EXPECT_EQ(Log::Count("||greet|| has a placeholder"), 2) << "one line per call, not per placeholder";
}

TEST_F(Localization, PluralsFollowEachLanguageFamily) {
    const char* rows = R"({"row":[{"id":"sword","value":"Sword"}]})";
    // One row holds the inputs and both results: withAmount for the text that includes the number,
    // plain for the word alone. upper asks for a capital S as the plural ending.
    struct Case {
        SystemLanguage lang;
        const char* folder;
        float amount;
        bool upper;
        const char* withAmount;
        const char* plain;
    };
    // English adds its ending for 3 and 1.5 but not for 1, even with upper set. Thai adds one next
    // to the amount but not to the word alone. Korean and Chinese join number and word without a
    // space, while German and Russian keep the space and leave the word as it is.
    const Case cases[] = {
        {SystemLanguage::English, "english", 3.0f, false, "3 Swords", "Swords"},
        {SystemLanguage::English, "english", 1.0f, true, "1 Sword", "Sword"},
        {SystemLanguage::English, "english", 1.5f, true, "1.5 SwordS", "SwordS"},
        {SystemLanguage::Thai, "thai", 2.5f, false, "2.5 Swords", "Sword"},
        {SystemLanguage::Korean, "korean", 3.0f, false, "3Sword", "Sword"},
        {SystemLanguage::ChineseTraditional, "chinese_traditional", 3.0f, false, "3Sword", "Sword"},
        {SystemLanguage::German, "german", 3.0f, false, "3 Sword", "Sword"},
        {SystemLanguage::Russian, "russian", 0.25f, false, "0.25 Sword", "Sword"},
    };
    // Every language gets the same single row, so the differences come from the plural rules and
    // not from the tables. For the second and third English rows the load is skipped, which does
    // no harm as the table is the same.
    for (const Case& c : cases) {
        Write(c.folder, rows);
        Load(c.lang);
        EXPECT_EQ(LocalizationManager::GetPluralTextWithAmt(c.amount, "sword", c.upper), c.withAmount)
            << c.folder;
        EXPECT_EQ(LocalizationManager::GetPluralText(c.amount, "sword", c.upper), c.plain) << c.folder;
    }
}

TEST_F(Localization, DefaultLanguageOnFirstLaunchAndAfter) {
    using engine::PlayerPrefs;
    // On a first launch the device language is taken, and the call itself writes the flag that
    // makes the next call a later launch.
    engine::SystemInfo::setSystemLanguage(SystemLanguage::French);
    EXPECT_EQ(ScHelper::GetDefaultLanguage(), SystemLanguage::French);
    EXPECT_EQ(PlayerPrefs::GetString(ScHelper::FIRST_TIME_LAUNCH_2_2), "false");

    // Later launches take the chosen language, defaulting to the device's.
    engine::SystemInfo::setSystemLanguage(SystemLanguage::Korean);
    // The answer is Korean and not French, so the first launch did not store the device language
    // as the player's choice.
    EXPECT_EQ(ScHelper::GetDefaultLanguage(), SystemLanguage::Korean);
    PlayerPrefs::SetInt(ScHelper::GAME_LANG, static_cast<int>(SystemLanguage::German));
    EXPECT_EQ(ScHelper::GetDefaultLanguage(), SystemLanguage::German);
    // A stored number that is no supported language gives English, not the device's Korean.
    PlayerPrefs::SetInt(ScHelper::GAME_LANG, 99);
    EXPECT_EQ(ScHelper::GetDefaultLanguage(), SystemLanguage::English);

    // A first launch ignores a stored choice; an unsupported device language gives English.
    PlayerPrefs::DeleteKey(ScHelper::FIRST_TIME_LAUNCH_2_2);
    // German is stored and the device is Italian, so English can only come from the first-launch
    // path: reading the stored choice would have given German.
    PlayerPrefs::SetInt(ScHelper::GAME_LANG, static_cast<int>(SystemLanguage::German));
    engine::SystemInfo::setSystemLanguage(SystemLanguage::Italian);
    EXPECT_EQ(ScHelper::GetDefaultLanguage(), SystemLanguage::English);

    // For Chinese the region decides between traditional and simplified, and the encoding after
    // the dot plays no part. The plain "C" locale names no language.
    EXPECT_EQ(engine::SystemInfo::LanguageOfLocale("zh_TW.UTF-8"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(engine::SystemInfo::LanguageOfLocale("zh_CN.UTF-8"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(engine::SystemInfo::LanguageOfLocale("pt_BR"), SystemLanguage::Portuguese);
    EXPECT_EQ(engine::SystemInfo::LanguageOfLocale("C"), SystemLanguage::Unknown);
}

// The first four fields set up the load and the component; the last four are what the label's Text
// must hold after Init.
struct SizeCase {
    SystemLanguage lang;
    const char* folder;
    bool toOverride;
    bool overrideBestFit;
    int size;
    bool bestFit;
    int minSize;
    int maxSize;
};

TEST_F(Localization, LocalizedSizePerLanguage) {
    // A label starts at 20 with best fit off and limits 10 and 40. Japanese, Korean, Chinese and
    // German switch best fit on with a minimum of 15 and a maximum equal to the chosen size.
    // Without the override Japanese uses a fixed 42 and German 30; with it the size comes from the
    // component's list. English and French keep the recorded 20.
    const SizeCase cases[] = {
        {SystemLanguage::Unknown, "", false, true, 20, false, 10, 40},
        {SystemLanguage::English, "english", true, true, 20, false, 10, 40},
        {SystemLanguage::Japanese, "japan", false, true, 42, true, 15, 42},
        {SystemLanguage::Japanese, "japan", true, true, 44, true, 15, 44},
        {SystemLanguage::ChineseSimplified, "chinese_simplified", true, true, 41, true, 15, 41},
        {SystemLanguage::ChineseTraditional, "chinese_traditional", true, true, 42, true, 15, 42},
        {SystemLanguage::Korean, "korean", true, true, 43, true, 15, 43},
        {SystemLanguage::German, "german", false, true, 30, true, 15, 30},
        {SystemLanguage::German, "german", true, true, 25, true, 15, 25},
        {SystemLanguage::French, "french", true, true, 20, false, 10, 40},
        {SystemLanguage::French, "french", true, false, 20, true, 10, 40},  // the label's own choice
    };
    for (const SizeCase& c : cases) {
        // The Unknown row stands for no language loaded. It has to come first, because a load in a
        // later row cannot be undone within this test.
        if (c.lang != SystemLanguage::Unknown) {
            Write(c.folder, R"({"row":[]})");
            Load(c.lang);
        }
        GameObject* go = GameObject::Create("label");
        auto* text = go->AddComponent<engine::Text>();
        // Set before LocalizedSize is added, since that component records the font size as it
        // awakes.
        text->setFontSize(20);
        auto* size = go->AddComponent<LocalizedSize>();  // Awake records 20
        size->toOverrideSize = c.toOverride;
        size->overrideBestFit = c.overrideBestFit;
        // The position in the list belongs to a language: 1 is simplified Chinese, 2 traditional
        // Chinese, 3 Korean, 4 Japanese and 5 German. With the override on, Korean therefore gets
        // 43 and German 25.
        size->SetSize({0, 41, 42, 43, 44, 25});
        size->Init();
        EXPECT_EQ(text->fontSize(), c.size) << c.folder;
        EXPECT_EQ(text->resizeTextForBestFit(), c.bestFit) << c.folder;
        EXPECT_EQ(text->resizeTextMinSize(), c.minSize) << c.folder;
        EXPECT_EQ(text->resizeTextMaxSize(), c.maxSize) << c.folder;
    }

    // Short size lists (bad scene data) fall back to the language's fixed size.
    GameObject* go = GameObject::Create("short");
    auto* text = go->AddComponent<engine::Text>();
    auto* size = go->AddComponent<LocalizedSize>();
    size->toOverrideSize = true;
    // German needs position 5 and the list ends at 1, so the size must become 30, the same as
    // without the override, and the gap is logged.
    size->SetSize({1, 2});
    Write("german", R"({"row":[]})");
    // The loop above ended on French, so this is a real load and not a skipped one.
    Load(SystemLanguage::German);
    size->Init();
    EXPECT_EQ(text->fontSize(), 30);
    EXPECT_TRUE(Log::Contains("has 2 sizes, none at 5"));
}

TEST_F(Localization, ScreensRelabelAfterALanguageSwitch) {
    Write("english", R"({"row":[{"id":"title","value":"Settings"},{"id":"tab","value":"Sound"}]})");
    Write("japan", R"({"row":[{"id":"title","value":"設定"},{"id":"tab","value":"サウンド"}]})");
    Load(SystemLanguage::English);

    GameObject* screen = GameObject::Create("Screen");
    auto* root = screen->AddComponent<LocalizedText>();  // no label: logged, nothing else
    GameObject* titleGo = GameObject::Create("Title", screen);
    auto* title = titleGo->AddComponent<engine::Text>();
    auto* titleL = titleGo->AddComponent<LocalizedText>();
    titleL->localizationId = "title";
    titleL->uppercase = true;
    GameObject* tabGo = GameObject::Create("Tab", screen);
    // Made inactive before its components are added and never activated, so its text can only come
    // from the walk that starts at the screen's root.
    tabGo->SetActive(false);
    auto* tab = tabGo->AddComponent<engine::Text>();
    auto* tabL = tabGo->AddComponent<LocalizedText>();
    tabL->localizationId = "tab";
    GameObject* fixedGo = GameObject::Create("Fixed", screen);
    auto* fixed = fixedGo->AddComponent<engine::Text>();
    fixed->setText("as set");
    fixedGo->AddComponent<LocalizedText>()->localizedEnabled = false;

    // Starts at the root's component and reaches the labels below it. A label with
    // localizedEnabled off keeps the text it was given.
    ScHelper::FindAndLocalizedTexts(root);
    EXPECT_EQ(title->text(), "SETTINGS");
    EXPECT_EQ(tab->text(), "Sound") << "inactive labels are localized too";
    EXPECT_EQ(fixed->text(), "as set");
    // The label also receives the folder name of the loaded language, which changes to "japan"
    // after the switch below.
    EXPECT_EQ(title->language(), "english");

    Load(SystemLanguage::Japanese);
    EXPECT_EQ(title->text(), "SETTINGS") << "labels change only when their screen re-localizes";
    ScHelper::FindAndLocalizedTexts(root);
    EXPECT_EQ(title->text(), "設定");
    EXPECT_EQ(tab->text(), "サウンド");
    EXPECT_EQ(title->language(), "japan") << "the label is drawn in a font of its language";
    EXPECT_FALSE(ScHelper::IsChineseLanguage());
}

// The frame's width is the followed width plus 100, and its height stays as it was. If the text
// has a LayoutElement, the element's preferred width is followed instead of the text's own.
TEST_F(Localization, TitleFrameFollowsItsText) {
    GameObject* frameGo = GameObject::CreateWith<engine::RectTransform>("Frame");
    auto* frameRt = static_cast<engine::RectTransform*>(frameGo->transform());
    frameRt->setSizeDelta({10.0f, 77.0f});
    auto* titleSize = frameGo->AddComponent<LocalizedTitleSize>();
    titleSize->Init();  // no text to follow: nothing happens
    EXPECT_FLOAT_EQ(frameRt->sizeDelta().x, 10.0f);

    GameObject* textGo = GameObject::CreateWith<engine::RectTransform>("Text", frameGo);
    auto* text = textGo->AddComponent<engine::Text>();
    text->setText("A fairly long title");
    text->setFontSize(30);
    titleSize->rectToFollow = text;
    titleSize->Init();
    // Read after the text and font size are set. The value depends on the font, so the
    // expectations are written relative to it and not as fixed numbers.
    const float textWidth = text->preferredWidth();
    // With a width of zero the check below would pass on the 100 of margin alone, without any text
    // having been measured.
    ASSERT_GT(textWidth, 0.0f);
    EXPECT_FLOAT_EQ(frameRt->sizeDelta().x, textWidth + 100.0f);
    EXPECT_FLOAT_EQ(frameRt->sizeDelta().y, 77.0f);

    auto* element = textGo->AddComponent<engine::LayoutElement>();
    element->setPreferredWidth(textWidth - 1.0f);
    titleSize->Init();
    EXPECT_TRUE(element->enabled()) << "a text wider than its element switches the cap on";
    EXPECT_FLOAT_EQ(frameRt->sizeDelta().x, textWidth - 1.0f + 100.0f);
    // Now the element is wider than the text, so it is switched off, but its width still sets the
    // frame: (textWidth + 50) + 100 gives the 150 expected below.
    element->setPreferredWidth(textWidth + 50.0f);
    titleSize->Init();
    EXPECT_FALSE(element->enabled());
    EXPECT_FLOAT_EQ(frameRt->sizeDelta().x, textWidth + 150.0f);
}

// Unit letters in an already formatted time are swapped for the loaded words. Seconds are replaced
// before minutes, which matters when a unit word itself contains a capital unit letter.
TEST_F(Localization, CountdownUnitLettersAreReplacedInOrder) {
    Write("english", R"({"row":[{"id":"count_down_timer_second","value":"Sec"},
        {"id":"count_down_timer_minute","value":"Min"},{"id":"count_down_timer_hour","value":"Hr"},
        {"id":"count_down_timer_day","value":"Day"}]})");
    Load(SystemLanguage::English);
    EXPECT_EQ(ScHelper::LocalizedTimeSpanToString("01D 02H"), "01Day 02Hr");
    EXPECT_EQ(ScHelper::LocalizedTimeSpanToString("05M 09S"), "05Min 09Sec");
    // Each replacement runs over the text so far: an M inside the seconds word becomes minutes.
    Write("french", R"({"row":[{"id":"count_down_timer_second","value":"sMs"},
        {"id":"count_down_timer_minute","value":"min"},{"id":"count_down_timer_hour","value":"h"},
        {"id":"count_down_timer_day","value":"j"}]})");
    Load(SystemLanguage::French);
    // "05M 09S" first becomes "05M 09sMs". The minutes step then replaces both capital Ms, giving
    // "05min 09smins".
    EXPECT_EQ(ScHelper::LocalizedTimeSpanToString("05M 09S"), "05min 09smins");
}

TEST_F(Localization, CountdownsUseTheLoadedUnitWordsAndTheirLimit) {
    Write("english", R"({"row":[{"id":"count_down_timer_second","value":"s"},
        {"id":"count_down_timer_minute","value":"m"},{"id":"count_down_timer_hour","value":"h"},
        {"id":"count_down_timer_day","value":"d"}]})");
    Load(SystemLanguage::English);
    // limit caps the span in minutes; 0 leaves it uncapped.
    struct Case {
        TimeSpan span;
        int limit;
        const char* text;
    };
    // At most two units are shown, starting from the largest that is not zero, so the 20 minutes
    // of the first row are dropped. Shown seconds are the whole seconds plus one: 59.5 s counts as
    // 59 and reads "60s", and an empty span reads "01s". Two hours under a limit of 60 become one
    // hour.
    const Case cases[] = {
        {TimeSpan::FromParts(1, 3, 20, 0, 0), 0, "01d 03h"},
        {TimeSpan::FromParts(0, 0, 5, 10, 0), 0, "05m 11s"},  // seconds shown one above
        {TimeSpan::FromMilliseconds(59500), 0, "60s"},
        {TimeSpan::FromParts(0, 0, 0, 0, 0), 0, "01s"},
        {TimeSpan::FromParts(0, 2, 0, 0, 0), 60, "01h 00m"},  // cut to the limit
    };
    for (const Case& c : cases) EXPECT_EQ(ScHelper::LocalizedTimeSpanToString(c.span, c.limit), c.text);
    // The first flag is false, which leaves days out: the two days vanish and are not carried over
    // as 48 hours. Zero hours are skipped, so minutes lead, and zero seconds show as 01.
    EXPECT_EQ(Misc::TimeSpanToString(TimeSpan::FromParts(2, 0, 7, 0, 0), false, true, true, true, ""),
              "07m 01s");
}

TEST_F(Localization, DialogBuildersAskYesOrNoInTheLoadedLanguage) {
    Write("english", R"({"row":[{"id":"btn_yes","value":"Yes"},{"id":"btn_no","value":"No"},
        {"id":"not_enuf_gold","value":"Not enough gold"},
        {"id":"not_enuf_gold_msg","value":"Use {0} gems?"},
        {"id":"skip_confirm","value":"Skip"},{"id":"skip_confirm_msg","value":"Skip {0} for {1}?"}]})");
    Load(SystemLanguage::English);
    int yes = 0;
    NativeMessageInfo gold = ScHelper::GetNotEnoughGoldInfo(25, [&] { ++yes; });
    EXPECT_EQ(gold.type, UINativeMessage::NativeMessageType::DIALOG);
    EXPECT_EQ(gold.title, "Not enough gold");
    EXPECT_EQ(gold.description, "Use 25 gems?");
    EXPECT_EQ(gold.labels, (std::vector<std::string>{"Yes", "No"}));
    // Answering no or dismissing the dialog has no callback behind it; the caller's function is
    // attached to yes alone.
    EXPECT_FALSE(gold.noCallback);
    EXPECT_FALSE(gold.dismissCallback);
    gold.yesCallback();
    EXPECT_EQ(yes, 1);
    // The time is passed first and the name second, but the text takes the name as {0} and the
    // time as {1}. Swapping them in the builder would give "Skip 02h 10m for the forge?".
    EXPECT_EQ(ScHelper::GetChargeRemainingInfo("02h 10m", "the forge", nullptr).description,
              "Skip the forge for 02h 10m?");
}

// The shipped files: every language carries every id, with a text, so no screen shows an id.
TEST(ShippedLocalization, EveryLanguageHoldsEveryId) {
    const fs::path root = fs::path(testing_support::SourceContentDir()) / "localization";
    // Uses EXPECT because ASSERT returns without a value and would not compile in a lambda that
    // returns a list. After a failed read or parse the list is empty, and the test goes on to the
    // next language.
    auto ids = [&](const std::string& folder) {
        std::string text;
        EXPECT_TRUE(engine::ReadFile((root / folder / "db.json").string(), text)) << folder;
        auto parsed = engine::ParseJson<LocalizationRowObject>(text);
        EXPECT_TRUE(parsed.has_value()) << folder;
        std::vector<std::string> out;
        if (parsed)
            for (const auto& r : parsed->row) {
                EXPECT_FALSE(r.value.empty()) << folder << " " << r.id;
                // The marker must not ship in English either, where a lookup shows it as stored.
                EXPECT_NE(r.value, "#N/A") << folder << " " << r.id;
                out.push_back(r.id);
            }
        return out;
    };
    // English is the reference. The lists are compared as vectors, so the other languages must
    // hold the same ids in the same order and spelling, not just the same set.
    const auto english = ids("english");
    // Without this check, files that all came out empty would compare equal below.
    EXPECT_FALSE(english.empty());
    for (const char* folder : {"french", "german", "japan", "korean", "portuguese", "russian", "spanish",
                               "thai", "chinese_simplified", "chinese_traditional"})
        EXPECT_EQ(ids(folder), english) << folder;
}

}  // namespace
