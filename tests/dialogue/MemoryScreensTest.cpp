// The memory screens and the bonds page from the bundle's templates: the collection's slots, the
// card's title, date and entrance on the stepped clock, the share flow on the share-sheet and
// permission stand-ins, and the bond boxes with their memory button.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Bundle.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/DevicePermissions.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/ShareSheet.h"
#include "game/GameRegistration.h"
#include "game/dialogue/MemoryController.h"
#include "game/dialogue/UIBondBox.h"
#include "game/dialogue/UIMemoriesController.h"
#include "game/dialogue/UIMemoriesUnlockedController.h"
#include "game/dialogue/UIProfileBonds.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIMainProfile.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

using engine::platform::kWriteExternalStorage;

// Runs the real popups from the bundle's templates over a hand-made game state, with helpers that
// unlock memories and introduce NPCs. Tests open a popup through `pm` first and then fill it with
// its `SetupPopup`.
class MemoryScreens : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        RegisterGameComponents();
        GameObject::Create("Resources")->AddComponent<Quillora::Resources>();
        init = GameObject::Create("Init")->AddComponent<InitController>();
        // Stops the routines that waking started, so start-up does not run on beside the character
        // data and state set by hand below.
        init->StopAllRoutines();
        init->_curCharData = CharData::Load();
        init->setCurState(InitController::State::Game);
        main = GameObject::Create("Main")->AddComponent<MainController>();
        slot = main->saveSlot();
        memories = GameObject::Create("Memories")->AddComponent<MemoryController>();
        LocalizationManager* lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        engine::Bundle* bundle = engine::Bundle::Current();
        // The order matters: `Register` below picks the roots by index.
        for (const char* name : {"Profile", "Memories", "Memories Unlocked"}) {
            // The member keeps the templates alive for the whole test, since `Register` is handed
            // just their roots.
            templates.push_back(bundle->LoadTemplate(std::string("Assets/SCResources/Prefabs/UI/Popups/") +
                                                     name + ".template"));
            ASSERT_TRUE(templates.back() && templates.back()->root()) << name;
        }
        Register({templates[0]->root(), templates[1]->root(), templates[2]->root()});
    }
    // Adds a record as an unlock would, with its name taken from the definition. `unix` and `text`
    // fill the two time fields that the card can read its date from.
    void Unlock(const std::string& id, const std::string& unix = "1700000000000",
                const std::string& text = "") {
        MemoryStatus s;
        s.memoryID = id;
        s.memoryName = memories->GetMemoryByID(id).memoryName;
        s.activatedTimeUnix = unix;
        s.activatedTime = text;
        memories->AddMemoryStatus(s);
    }
    // Meeting an NPC takes two things: an entry among the unlocked dateables and a save that holds
    // the love. The bonds test sets the second alone to get a locked box.
    void Meet(const std::string& id, float love) {
        slot->unlockedDateables.push_back(id);
        auto save = slot->GetNPCSave(init->_curCharData.get(), id);
        save->setLove(love);
        slot->npcSaves.push_back(save);
    }
    UIMemoriesController* Collection() { return Panel("Memories")->GetComponent<UIMemoriesController>(); }
    UIMemoriesUnlockedController* Card() {
        return Panel("Memories Unlocked")->GetComponent<UIMemoriesUnlockedController>();
    }
    // Lists the live slots in display order. Slots already marked for destruction may still hang
    // under the list, so they are left out.
    std::vector<UIMemorySlot*> Slots() {
        std::vector<UIMemorySlot*> out;
        engine::RectTransform* list = Collection()->scrollView->content();
        for (int i = 0; i < list->childCount(); ++i)
            if (auto* s = list->GetChild(i)->gameObject()->GetComponent<UIMemorySlot>();
                s && !s->gameObject()->beingDestroyed())
                out.push_back(s);
        return out;
    }
    float LocalY(const engine::Ref<engine::GameObject>& go) { return go->transform()->localPosition().y; }

    InitController* init = nullptr;
    MainController* main = nullptr;
    std::shared_ptr<SaveSlot> slot;
    MemoryController* memories = nullptr;
    std::vector<std::shared_ptr<const engine::TemplateAsset>> templates;
};

// The collection can be opened with a display name or an NPC ID, in either letter case, and for an
// NPC the player has not met. An unknown name gives an empty list, not an error.
TEST_F(MemoryScreens, TheCollectionListsTheNpcsMemoriesAndDropsItsSlotsOnClose) {
    Meet("mira", 3.0f);
    Unlock("mira_picnic");
    Unlock("fleur_posies");
    struct Case {
        const char* name;
        std::size_t slots;
        bool scrolls;
    };
    for (const Case c : {Case{"Mira Dawnpetal", 1, false}, Case{"MIRA", 1, false}, Case{"fleur", 1, false},
                         Case{"nobody_here", 0, false}}) {
        SCOPED_TRACE(c.name);
        pm->OpenPopup("Memories");
        Collection()->SetupPopup(c.name);
        const auto slots = Slots();
        ASSERT_EQ(slots.size(), c.slots);
        // One slot fits without scrolling, so the list stays fixed until a second memory arrives
        // further down.
        EXPECT_EQ(Collection()->scrollView->vertical(), c.scrolls);
        if (c.slots) {
            EXPECT_EQ(slots[0]->path,
                      "Sprites/UI/Memories/" +
                          memories->GetMemoryByID(slots[0]->status.memoryID).memoryItems[0].iconPath);
            EXPECT_FALSE(slots[0]->icon->spriteKey().empty()) << "the picture ships";
        }
        Collection()->CloseButtonClicked();
        // Gives the closing popup and the destroyed slots time to go before the next case opens
        // the same panel.
        Tick(10);
        EXPECT_TRUE(Slots().empty()) << "slots exist only while the collection shows";
    }

    // A second memory for the same NPC. With two slots the list scrolls, and it must start at its
    // top, which is position 1.
    Unlock("five_star_mira");
    pm->OpenPopup("Memories");
    Collection()->SetupPopup("mira");
    ASSERT_EQ(Slots().size(), 2u);
    EXPECT_TRUE(Collection()->scrollView->vertical());
    EXPECT_FLOAT_EQ(Collection()->scrollView->verticalNormalizedPosition(), 1.0f) << "at the top";
    EXPECT_EQ(Slots()[0]->prefabId, "mira");
    // Takes the path from slot to card: the slot passes on its NPC ID, and the card turns it into
    // the display name used in the title.
    Slots()[1]->ButtonClicked();
    Tick(10);
    EXPECT_EQ(Card()->displayName, "Mira Dawnpetal") << "the NPC id is the card's name id";
    EXPECT_EQ(Card()->titleLabel->text(), "Cherished by Mira Dawnpetal");
}

TEST_F(MemoryScreens, TheCardTitlesTheMemoryAndDatesItFromItsFirstReadableTime) {
    struct TitleCase {
        const char* title;
        const char* id;
    };
    // Titles are matched exactly, letter case included: `Cherished By` has a text ID, `cherished
    // by` gives the empty one.
    for (const TitleCase c :
         {TitleCase{"Blossom Festival With", "blossom_festival_with_name"},
          TitleCase{"Cherished By", "cherished_by_name"}, TitleCase{"Hollow's Eve With", "hollows_eve_with"},
          TitleCase{"Wintertide With", "wintertide_with"}, TitleCase{"cherished by", ""}, TitleCase{"", ""}})
        EXPECT_EQ(UIMemoriesUnlockedController::GetTitleId(c.title), c.id) << c.title;
    EXPECT_EQ(UIMemoriesUnlockedController::GetDescId("Memory attained on"), "memory_attained_on");
    EXPECT_EQ(UIMemoriesUnlockedController::GetDescId("memory attained on"), "");

    // The fixture's clock stands at its fixed date; local time is UTC.
    const DateTime today = DateTime::UtcNow();
    // Built in the card's own format, month/day/year with leading zeros, from the same clock that
    // the card falls back on.
    const std::string todayText = fmt::format("{:02}/{:02}/{:04}", today.Month(), today.Day(), today.Year());
    struct DateCase {
        const char* why;
        const char* text;
        const char* unix;
        std::string shown;
        int warnings;
    };
    // 1700000000000 is in milliseconds and stands for 22:13:20 UTC on 14 November 2023, so a local
    // zone two hours ahead would already show the 15th. An empty field is passed over silently;
    // one that holds unreadable text costs one warning before the next source is tried. `17e12`
    // must be refused although it could be read as a number.
    const DateCase cases[] = {
        {"date text first", "03/14/2021 10:00:00", "1700000000000", "03/14/2021", 0},
        {"then the Unix time", "", "1700000000000", "11/14/2023", 0},
        {"a bad date text falls to the Unix time", "not a date", "1700000000000", "11/14/2023", 1},
        {"neither: today", "", "", todayText, 0},
        {"a bad Unix time: today", "", "17e12", todayText, 1},
    };
    // Opened once and filled again for each case, so a label that `SetupPopup` failed to rewrite
    // would show the previous date.
    pm->OpenPopup("Memories Unlocked");
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.why);
        engine::Log::ClearCaptured();
        MemoryStatus record;
        record.memoryID = "valentine_fleur";
        record.activatedTime = c.text;
        record.activatedTimeUnix = c.unix;
        // Given a value beforehand, so that finding it empty afterwards proves `SetupPopup` clears
        // it.
        Global::dateableTalked = "fleur";
        Card()->SetupPopup("fleur", record);
        EXPECT_TRUE(Global::dateableTalked.empty());
        EXPECT_EQ(Card()->titleLabel->text(), "Blossom Festival with Fleur");
        EXPECT_EQ(Card()->dateLabel->text(), "Memory attained on " + c.shown);
        int warnings = 0;
        for (const auto& l : engine::Log::Captured()) warnings += l.level == engine::LogLevel::Warning;
        EXPECT_EQ(warnings, c.warnings);
    }

    // The card still shows the last case's title and picture, so both have to be cleared when the
    // record has no definition.
    MemoryStatus unknown;
    unknown.memoryID = "no_such_memory";
    Card()->SetupPopup("fleur", unknown);
    EXPECT_EQ(Card()->titleLabel->text(), "") << "no definition: the empty title id";
    EXPECT_TRUE(Card()->icon->spriteKey().empty());
}

TEST_F(MemoryScreens, PicturePathsFromContentStayInsideTheBundle) {
    auto* image = GameObject::Create("Picture")->AddComponent<engine::Image>();
    // Two paths that leave the sprite folder, one that ends at a folder, one with backslashes and
    // one well-formed name with no picture. They all end alike: null, a cleared image and one log
    // line.
    for (const char* path : {"Sprites/UI/Memories/../../../../etc/passwd", "/etc/passwd",
                             "Sprites/UI/Memories/", "Sprites\\UI\\x", "Sprites/UI/Memories/missing"}) {
        SCOPED_TRACE(path);
        engine::Log::ClearCaptured();
        // Puts a real picture in first; otherwise an empty key afterwards would prove nothing.
        image->setSpriteKey("Assets/SCResources/Sprites/UI/Memories/mira_picnic");
        EXPECT_EQ(UIMemoriesController::ShowPicture(image, path), nullptr);
        EXPECT_TRUE(image->spriteKey().empty());
        ASSERT_EQ(engine::Log::Captured().size(), 1u);
        EXPECT_NE(engine::Log::Captured()[0].text.find("Asset not found : "), std::string::npos);
    }
    // The counterpart to the failures above: a path relative to `Assets/SCResources/`, without an
    // extension, finds its picture.
    EXPECT_NE(UIMemoriesController::ShowPicture(image, "Sprites/UI/Memories/mira_picnic"), nullptr);
}

TEST_F(MemoryScreens, AnUnlockOpensTheCardWithItsEntranceAndTheBackKeyStepsBack) {
    Meet("mira", 3.0f);
    Unlock("mira_picnic");
    pm->OpenPopup("Memories Unlocked");
    UIMemoriesUnlockedController* card = Card();
    EXPECT_FLOAT_EQ(card->blocker->color().a, 0.0f) << "the blocker starts clear";
    // With `true` the card plays its entrance for the newly unlocked memory. The steps below
    // follow one clock, so their times add up from this call: 0.5, 1.6, 2.1 and 2.6 seconds.
    card->SetupPopup("Mira Dawnpetal", true);
    EXPECT_EQ(card->titleLabel->text(), "Cherished by Mira Dawnpetal") << "the save's display name";
    EXPECT_FLOAT_EQ(card->icon->transform()->localScale().x, 0.0f);
    EXPECT_FALSE(card->bottomGO->activeSelf());
    EXPECT_FLOAT_EQ(LocalY(card->topGO), 0.0f);
    EXPECT_TRUE(card->particleSystem->isPlaying());
    StepFrames(5, 0.1);  // 0.5 s
    EXPECT_FLOAT_EQ(card->icon->transform()->localScale().x, 1.0f) << "grown in 0.4 s";
    EXPECT_FLOAT_EQ(LocalY(card->topGO), 0.0f);
    EXPECT_FALSE(card->bottomGO->activeSelf());
    // The strict bounds below need a moment inside the move. Changing the delay or length of the
    // entrance means choosing new step counts here.
    StepFrames(11, 0.1);  // 1.6 s: both halves are moving
    EXPECT_TRUE(card->bottomGO->activeSelf()) << "shown as its move starts";
    EXPECT_GT(LocalY(card->topGO), 0.0f);
    EXPECT_LT(LocalY(card->topGO), UIMemoriesUnlockedController::kTopRest);
    StepFrames(5, 0.1);  // 2.1 s
    EXPECT_FLOAT_EQ(LocalY(card->topGO), UIMemoriesUnlockedController::kTopRest);
    EXPECT_FLOAT_EQ(LocalY(card->bottomGO), UIMemoriesUnlockedController::kBottomRest);
    // The fade ends at 0.5 + 2 = 2.5 seconds, so this step lands just past it. The blocker stays
    // partly see-through, at 0.7.
    StepFrames(5, 0.1);  // 2.6 s: the blocker's fade, 0.5 s late and 2 s long, has ended
    EXPECT_NEAR(card->blocker->color().a, 0.7f, 1e-4f);

    // Disturbs what the entrance left, so that the call with `false` has to restore the layout and
    // turn the particles off itself.
    card->particleSystem->gameObject()->SetActive(true);
    card->topGO->transform()->setLocalPosition({0.0f, 10.0f, 0.0f});
    card->SetupPopup("mira", false);
    EXPECT_FLOAT_EQ(LocalY(card->topGO), UIMemoriesUnlockedController::kTopRest) << "the resting layout";
    EXPECT_FALSE(card->particleSystem->gameObject()->activeSelf());
    EXPECT_TRUE(card->bottomGO->activeSelf());

    main->setEnabled(true);  // start-up turns the main controller on
    // The key goes down, one frame runs to see it, and it comes up again, so the press counts once
    // and does not linger in the shared input state.
    engine::Input::state().InjectKeyDown(engine::Key::Back);
    StepFrames(1);
    engine::Input::state().InjectKeyUp(engine::Key::Back);
    Tick(10);
    const auto queue = Queue();
    EXPECT_EQ(std::count(queue.begin(), queue.end(), "Memories Unlocked"), 0) << "the back key steps back";
}

// Walks the share button through the permission outcomes. A message comes first unless the
// permission is held, and the request follows only where the platform advises an explanation.
TEST_F(MemoryScreens, SharingAsksForTheStoragePermissionAsThePlatformAdvises) {
    Unlock("mira_picnic");
    pm->OpenPopup("Memories Unlocked");
    Card()->SetupPopup("mira", memories->GetLatestMemoryStatus());
    auto& permissions = engine::platform::DevicePermissions::Get();
    auto& sheet = engine::platform::ShareSheet::Get();
    auto& dialogs = engine::platform::NativeDialogs::Get();
    auto answer = [&] {
        if (dialogs.front()) dialogs.AnswerFront(0);
        StepFrames(permissions.replyFrames() + 1);
    };
    struct Case {
        const char* why;
        bool held, rationale, grants;
        const char* firstTitle;   // the first message, "" for none
        const char* secondTitle;  // after the request
        bool shared;
    };
    // `rationale` decides between the two paths without permission. When it is false the player
    // gets one message and no request; when true, the message leads to a request, and `grants` is
    // its answer.
    const Case cases[] = {
        {"granted: straight to the sheet", true, false, false, "", "", true},
        {"not to be asked again", false, false, false, "Permission denied", "", false},
        {"explained, then granted", false, true, true, "Permission required", "", true},
        {"explained, then refused", false, true, false, "Permission required", "Error", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        permissions.setHeld(kWriteExternalStorage, c.held);
        permissions.setRationale(kWriteExternalStorage, c.rationale);
        permissions.setGrantAnswer(kWriteExternalStorage, c.grants);
        // The sheet's list keeps growing over the cases, so the check compares against the count
        // before this press.
        const std::size_t before = sheet.opened().size();
        // As the Share button calls it: by its bound name.
        ASSERT_TRUE(Card()->ReceiveMessage("ShareButtonClicked", {}));
        ASSERT_EQ(dialogs.front() ? dialogs.front()->title : "", c.firstTitle);
        answer();
        ASSERT_EQ(dialogs.front() ? dialogs.front()->title : "", c.secondTitle);
        // Closes the `Error` message, so that the next case starts with no message waiting.
        if (dialogs.front()) answer();
        ASSERT_EQ(sheet.opened().size(), before + (c.shared ? 1 : 0));
        if (c.shared) {
            const auto& shared = sheet.opened().back();
            EXPECT_EQ(shared.caption, "New Memory!");
            // The shared text is the card's title, the tag and the address from the settings,
            // separated by single spaces.
            EXPECT_EQ(shared.text, "Cherished by Mira Dawnpetal #satchelier " +
                                       engine::Settings::Get().GetString("share.webAddress"));
            EXPECT_NE(shared.picture, nullptr);
        }
    }

    // Allowed, yet the status still says not held: the third message.
    Quillora::DevicePermissions::RequestPermissionResult allowed;
    allowed.allowed = true;
    permissions.setHeld(kWriteExternalStorage, false);
    Card()->HandleActionPermissionsRequestCompleted(allowed);
    ASSERT_TRUE(dialogs.front());
    EXPECT_EQ(dialogs.front()->title, "Permission is denied");
    answer();
}

TEST_F(MemoryScreens, TheBondsPageMakesOneBoxPerDateableNpcOnceAndOpensTheirMemories) {
    pm->OpenPopup("Profile");
    auto* profile = Panel("Profile")->GetComponent<UIMainProfile>();
    UIProfileBonds* bonds = profile->profileBonds.get();
    ASSERT_TRUE(bonds);
    Meet("mira", 3.5f);
    Unlock("mira_picnic");
    // Fleur gets love but no entry among the unlocked dateables, so her box has to stay locked on
    // the strength of that entry alone.
    auto fleur = slot->GetNPCSave(init->_curCharData.get(), "fleur");
    fleur->setLove(4.0f);  // loved, but never met
    slot->npcSaves.push_back(fleur);
    // The boxes are made when the tab is shown, so the mira and fleur saves must be in the slot
    // before this call.
    profile->OnBtn_Bonds();
    ASSERT_EQ(bonds->bondBoxes.size(), 2u) << "two dateable NPCs in the sample";
    const std::string first = bonds->bondBoxes[0]->gameObject()->name();
    EXPECT_EQ(bonds->bondBoxes[1]->gameObject()->name(), first + " 1");
    // Leaving the tab and coming back must reuse the boxes; the container is counted as well as
    // the list, since stray copies would show up there.
    profile->OnBtn_Stats();
    profile->OnBtn_Bonds();
    EXPECT_EQ(bonds->bondBoxContainer->childCount(), 2) << "shown again, no more copies";

    UIBondBox* mira = bonds->bondBoxes[0].get();
    UIBondBox* locked = bonds->bondBoxes[1].get();
    EXPECT_FALSE(mira->connectorCenter->gameObject()->activeSelf());
    EXPECT_TRUE(locked->connectorCenter->gameObject()->activeSelf());
    EXPECT_TRUE(locked->connectorLeft->gameObject()->activeSelf());
    EXPECT_TRUE(locked->connectorRight->gameObject()->activeSelf());
    EXPECT_EQ(locked->nameLabel->text(), "???");
    EXPECT_FALSE(locked->memoryButton->gameObject()->activeSelf());
    EXPECT_FALSE(locked->heartIcons[0]->gameObject()->activeSelf()) << "no hearts though she holds love";
    // Love of 3.5 fills the hearts at index 0 to 2 and leaves 3.5 - 3 = 0.5 for index 3, which is
    // drawn at half of `heartIconWidth`.
    EXPECT_TRUE(mira->heartIcons[2]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(mira->heartIcons[3]->rectTransform()->sizeDelta().x, mira->heartIconWidth * 0.5f);
    ASSERT_TRUE(mira->memoryButton->gameObject()->activeSelf());

    // The box opens the collection for its own NPC, hence the single slot. Closing it must bring
    // back the hidden profile on the tab it was left on.
    mira->MemoryButtonClicked();
    Tick(10);
    EXPECT_TRUE(Panel("Memories")->activeSelf());
    EXPECT_FALSE(Panel("Profile")->activeSelf()) << "the profile hides";
    EXPECT_EQ(Slots().size(), 1u);
    Collection()->CloseButtonClicked();
    Tick(10);
    EXPECT_TRUE(Panel("Profile")->activeSelf());
    EXPECT_EQ(profile->curState(), UIMainProfile::State::Bonds) << "back on the Bonds tab";
}

}  // namespace
}  // namespace popup_test
