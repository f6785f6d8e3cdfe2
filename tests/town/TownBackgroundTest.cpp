// The town's parallax background, the road-sign and notice-board buttons and the announcement.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/frame/Global.h"
#include "game/frame/Resources.h"
#include "game/town/NoticeBoardController.h"
#include "game/town/SignboardController.h"
#include "game/town/UIAnnouncement.h"
#include "game/town/UIBackgroundController.h"

namespace {

// Runs the parallax background on the fixture's town, along with the buttons and the announcement
// that belong to the same street. Building the town loads a background for the current world and
// keeps it until that world changes or it is cleared. Several tests rewrite the world, the layout
// or the screen in place and restore what they changed. Where a button opens a popup, the captured
// log is searched for the popup's name.
class TownBackground : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        bg = view->gameObject()->AddComponent<UIBackgroundController>();
        hud->backgroundController = engine::Ref<UIBackgroundController>(bg);
    }

    // Looks the child up afresh at each call, so null means that no background hangs under the
    // controller at that moment.
    engine::GameObject* Loaded() {
        engine::Transform* t = bg->transform()->Find("background");
        return t ? t->gameObject() : nullptr;
    }

    bool Logged(const std::string& part) {
        for (const auto& line : engine::Log::Captured())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

    UIBackgroundController* bg = nullptr;
};

TEST_F(TownBackground, OneLoadPerWorldKeepsTheLayersAcrossRebuilds) {
    Build();
    engine::GameObject* first = Loaded();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(bg->backgrounds && !bg->backgrounds->empty());
    EXPECT_EQ(bg->transform()->children().front(), first->transform()) << "drawn behind the houses";
    EXPECT_EQ(bg->currentWorldName, world->name);
    // The background's width counts all five houses, the locked one included, which makes it wider
    // than the scrolling content.
    EXPECT_FLOAT_EQ(bg->totalWidth, W() * 5) << "the locked house counts";
    EXPECT_GT(bg->totalWidth, content->sizeDelta().x);
    UIBackground* layer = bg->backgrounds->front().get();
    // The odd offset serves as a marker: if the rebuild had made new layers, the 7 would be gone.
    layer->offset = 7.0f;

    Clear();
    Build();
    EXPECT_EQ(Loaded(), first) << "the same world keeps its background";
    EXPECT_EQ(layer->offset, 7.0f);

    // The name is the key that decides whether a loaded background still fits, so changing it
    // stands for travelling to another world.
    world->name = "Elsewhere";
    bg->ClearBackground();
    EXPECT_FALSE(bg->backgrounds.has_value());
    // The list is dropped at once, but the destroyed child leaves the hierarchy at the next frame.
    Step(kFrame);
    EXPECT_EQ(Loaded(), nullptr);
    Build();
    ASSERT_NE(Loaded(), nullptr);
    EXPECT_EQ(bg->currentWorldName, "Elsewhere");
}

TEST_F(TownBackground, LayersMoveBySpeedAndAStillLayerStays) {
    Build();
    auto* root = engine::GameObject::Create("Layers");
    std::vector<UIBackground*> layers;
    // A moving layer lands at offset + speed x scroll: with an offset of 10 and a scroll of -200,
    // speed 0.5 gives -90, 1.0 gives -190 and 1.5 gives -290. Speeds of zero or below mean a still
    // layer, which keeps its own x of 33 and does not even take the offset.
    for (float speed : {0.0f, -1.0f, 0.5f, 1.0f, 1.5f}) {
        auto* l = engine::GameObject::Create("L", root)->AddComponent<UIBackground>();
        l->speed = speed;
        l->offset = 10.0f;
        l->transform()->setLocalPosition({33.0f, 5.0f, 0.0f});
        layers.push_back(l);
    }
    bg->backgrounds.emplace();
    for (UIBackground* l : layers) bg->backgrounds->emplace_back(l);
    bg->Move(-200.0f);
    const float expected[] = {33.0f, 33.0f, -90.0f, -190.0f, -290.0f};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        EXPECT_FLOAT_EQ(layers[i]->transform()->localPosition().x, expected[i]) << layers[i]->speed;
        EXPECT_FLOAT_EQ(layers[i]->transform()->localPosition().y, 5.0f);
    }

    // With the list reset, the layer objects still exist but the controller no longer knows them,
    // so the 1.0 layer stays at -190 instead of going to -490.
    bg->backgrounds.reset();
    bg->Move(-500.0f);  // nothing loaded: nothing moves, nothing breaks
    EXPECT_FLOAT_EQ(layers[3]->transform()->localPosition().x, -190.0f);
}

TEST_F(TownBackground, TheShippedBackgroundsHaveAStillLayerAndOneFasterThanTheHouses) {
    const std::shared_ptr<GameData> shipped = GameData::Load();
    for (const auto& w : shipped->worlds) {
        const std::string path =
            std::string(UIBackgroundController::BACKGROUND_PATH) + w->townLayout.background;
        engine::GameObject* tmpl = Quillora::Resources::Load<engine::GameObject>(path, CachedObjectTag::NONE);
        ASSERT_NE(tmpl, nullptr) << path;
        // Each shipped background needs a layer that does not move, so the view has a fixed
        // backdrop, and one with a speed above 1, the pace of the houses, which passes in front of
        // them.
        bool still = false, faster = false;
        std::size_t count = 0;
        for (UIBackground* l : tmpl->GetComponentsInChildren<UIBackground>(true)) {
            ++count;
            still = still || l->speed <= 0.0f;
            faster = faster || l->speed > 1.0f;
        }
        EXPECT_GE(count, 3u) << path;
        EXPECT_TRUE(still && faster) << path;
    }
}

TEST_F(TownBackground, TheYFollowsTheSafeAreaAndAnUnsafeNameLoadsNothing) {
    engine::ScreenService& screen = engine::ScreenService::Get();
    screen.SetSize({1080, 1920});
    screen.SetSafeArea({0, 0, 1080, 1920});
    // With no bottom offset the formula would give 960 - 1080 / 2 = 420, but a screen without a
    // safe area uses the fixed 404.5.
    EXPECT_FLOAT_EQ(UIBackgroundController::BackgroundY(), 404.5f) << "not the 420 the formula gives";
    screen.SetSafeArea({0, 100, 1080, 1700});
    ASSERT_TRUE(Global::HasSafeArea());
    const float b = Global::safeAreaBottomOffset();
    const float r = Global::rescaleRatio();
    EXPECT_FLOAT_EQ(UIBackgroundController::BackgroundY(), 960.0f - (b / 2 + 1080.0f) / 2 + b / (2 * r));
    // The screen service is shared, so the full area is restored, and the background built next is
    // expected at 404.5 again.
    screen.SetSafeArea({0, 0, 1080, 1920});

    Build();
    ASSERT_NE(Loaded(), nullptr);
    EXPECT_FLOAT_EQ(Loaded()->transform()->localPosition().y, 404.5f);

    for (const char* name : {"../../settings", "/etc/passwd", "bg\\town", "bg_missing"}) {
        // Each row also renames the world and clears the old background, because Init keeps what
        // is loaded while the world stays the same and would not try the new name.
        world->name = std::string("W ") + name;
        bg->ClearBackground();
        Step(kFrame);
        world->townLayout.background = name;
        engine::Log::ClearCaptured();
        bg->Init(world->townLayout);
        EXPECT_EQ(Loaded(), nullptr) << name;
        // A failed load leaves an empty list, which is different from the missing list after
        // ClearBackground: the first means tried and found nothing, the second not loaded.
        EXPECT_TRUE(bg->backgrounds && bg->backgrounds->empty()) << name;
        EXPECT_TRUE(Logged("Asset not found : Prefabs/UI/Background/")) << name;
    }
    // The layout was changed in place on the world data, so the fixture's own is put back.
    world->townLayout = Layout();
}

TEST_F(TownBackground, HeadquartersLayersSortOverTheTown) {
    Build();
    ASSERT_TRUE(bg->backgrounds && !bg->backgrounds->empty());
    UIBackground* layer = bg->backgrounds->front().get();
    auto* canvas = layer->gameObject()->AddComponent<engine::Canvas>();
    struct Case {
        const char* world;
        bool sorted;
    };
    for (const Case c : {Case{"Pompon", false}, Case{"Headquarters Lobby", true}}) {
        // Sorting is decided when the controller is enabled, from currentWorldName. The flag is
        // reset first and the component switched off and on, so each row shows its own decision
        // and not the one before.
        canvas->setOverrideSorting(false);
        bg->currentWorldName = c.world;
        bg->setEnabled(false);
        bg->setEnabled(true);
        EXPECT_EQ(canvas->overrideSorting(), c.sorted) << c.world;
    }
}

TEST_F(TownBackground, TheRoadSignAndTheNoticeBoardOpenTheirScreens) {
    Build();
    auto* sign = engine::GameObject::Create("road_sign_start")->AddComponent<SignboardController>();
    sign->ButtonClicked();
    EXPECT_TRUE(Logged("Level Selection"));
    // The log is emptied so that the notice board's line cannot be confused with the road sign's.
    engine::Log::ClearCaptured();
    // Starting from -1 proves that the click itself wrote the 2.
    Global::questOpenType = -1;
    auto* board = engine::GameObject::Create("building_noticeboard")->AddComponent<NoticeBoardController>();
    board->OnClick();
    EXPECT_EQ(Global::questOpenType, 2);
    EXPECT_TRUE(Logged("Quest Selection"));
}

TEST_F(TownBackground, TheAnnouncementOpensEitherNoteAndItsCloseIsRemembered) {
    engine::GameObject* tmpl = Quillora::Resources::Load<engine::GameObject>("Prefabs/UI/Popups/Announcement",
                                                                             CachedObjectTag::NONE);
    ASSERT_NE(tmpl, nullptr);
    auto* canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("Popups");
    canvasGo->AddComponent<engine::Canvas>();
    engine::GameObject* popup = engine::Instantiate(tmpl, canvasGo);
    ASSERT_NE(popup, nullptr);
    auto* note = popup->GetComponent<UIAnnouncement>();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->androidLabel.get() && note->iosLabel.get() && note->descriptionLabel.get());
    EXPECT_TRUE(note->androidLabel->gameObject()->activeSelf()) << "the closed-beta note";
    EXPECT_FALSE(note->iosLabel->gameObject()->activeSelf());
    EXPECT_FALSE(note->descriptionLabel->gameObject()->activeSelf());
    EXPECT_TRUE(note->twitterButton->gameObject()->activeSelf());

    note->ShowDescription();
    EXPECT_TRUE(note->descriptionLabel->gameObject()->activeSelf()) << "the end-of-content note";
    EXPECT_FALSE(note->androidLabel->gameObject()->activeSelf());
    EXPECT_FALSE(note->iosLabel->gameObject()->activeSelf());
    EXPECT_FALSE(note->descriptionLabel->text().empty());
    // Hiding and showing the popup again runs its activation code once more, which must not fall
    // back to the closed-beta note.
    popup->SetActive(false);
    popup->SetActive(true);
    EXPECT_TRUE(note->descriptionLabel->gameObject()->activeSelf())
        << "kept when shown later, from the queue";
    EXPECT_FALSE(note->androidLabel->gameObject()->activeSelf());
    Step(kFrame);

    note->TwitterButtonClicked();
    note->FacebookButtonClicked();
    const auto& urls = engine::Browser::openedUrls();
    ASSERT_GE(urls.size(), 2u);
    // The two buttons were pressed in this order, so their addresses are the last two opened.
    // Counting from the end keeps the check independent of pages opened earlier.
    EXPECT_EQ(urls[urls.size() - 2], engine::Settings::Get().GetString("links.microBlog", ""));
    EXPECT_EQ(urls.back(), engine::Settings::Get().GetString("links.socialNetwork", ""));

    // The flag is cleared first, so finding it set shows that the close button did it.
    slot->tut_closed_beta = false;
    note->CloseButtonClicked();
    EXPECT_TRUE(slot->tut_closed_beta);
}

}  // namespace

namespace {
// Through the pointer, as a player taps: a building hides its own extra children when it is made,
// so a tap area left among them would take no tap.
TEST_F(TownBackground, TappingTheRoadSignsFaceOpensTheRouteSelection) {
    Build();
    content->setAnchoredPosition({0, 0});
    Step(kFrame);
    SignboardController* sign = nullptr;
    for (SignboardController* each : engine::FindObjectsOfType<SignboardController>())
        if (!sign) sign = each;
    ASSERT_NE(sign, nullptr) << "the street starts at a road sign";
    engine::Transform* tap = sign->transform()->Find("Etc/Tap");
    ASSERT_NE(tap, nullptr);
    // The tap area must be active along with all its parents, or the pointer would pass through to
    // something else.
    ASSERT_TRUE(tap->gameObject()->activeInHierarchy());
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform*>(tap)->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite each other, so their average is the middle of the
    // rectangle wherever the street has placed the sign.
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // Checked before the tap so that a failure tells whether another element covers the sign or
    // the click itself went wrong.
    EXPECT_EQ(engine::EventSystem::Get().RaycastTop(centre), tap->gameObject());
    // Press and release go into separate frames, so the event system sees a full click instead of
    // two changes at once.
    engine::Input::state().InjectPointer(engine::PointerAction::Down, centre);
    Step(kFrame);
    engine::Input::state().InjectPointer(engine::PointerAction::Up, centre);
    Step(kFrame);
    EXPECT_TRUE(Logged("Level Selection"));
}
}  // namespace
