// Developer demo scenes: each shows one engine layer alone, for a look or a screenshot.
#include "app/DemoScenes.h"

#include "app/DemoBattleHud.h"
#include "app/DemoBattleScreens.h"
#include "app/DemoDevTools.h"
#include "app/DemoDialogue.h"
#include "app/DemoDivisions.h"
#include "app/DemoEffects.h"
#include "app/DemoInn.h"
#include "app/DemoItems.h"
#include "app/DemoItems4.h"
#include "app/DemoKnightLayers.h"
#include "app/DemoMemories.h"
#include "app/DemoPopups.h"
#include "app/DemoQuests.h"
#include "app/DemoRank.h"
#include "app/DemoResults.h"
#include "app/DemoRewardedAd.h"
#include "app/DemoScreens.h"
#include "app/DemoServices.h"
#include "app/DemoSettings.h"
#include "app/DemoShop.h"
#include "app/DemoSkills.h"
#include "app/DemoTown.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// A developer scene to look at the UI layer alone: a picture, a text in two scripts and a button.
engine::RectTransform* DemoRect(const char* name, engine::GameObject* parent, engine::Vector2 pos,
                                engine::Vector2 size) {
    // CreateWith gives the object a RectTransform as its transform, which is what makes the
    // static_cast valid. The position and size are applied with the default anchors; a caller that
    // wants a stretched rect changes the anchors afterwards.
    auto* g = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(g->transform());
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

// A developer scene for the world layer: a camera, a sprite, a knight skeleton running and a
// particle system, so the drawing of each can be looked at alone.
void BuildWorldDemo() {
    using namespace engine;
    auto* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->AddComponent<Camera>()->setOrthographicSize(480.0f);
    // This scene has no canvas, so the camera object carries the back-key handler.
    camGo->AddComponent<QuitOnBack>();

    auto* chest = GameObject::Create("Chest");
    chest->transform()->setPosition({-200.0f, -150.0f, 0.0f});
    auto* sprite = chest->AddComponent<SpriteRenderer>();
    // The collection is chosen before the sprite, because "chest" is a name within that
    // collection.
    sprite->setCollectionKey("Sprites/Sample");
    sprite->SetSprite("chest");

    DemoRunningKnight({60.0f, -200.0f, 0.0f});

    auto* sparks = GameObject::Create("Sparks");
    sparks->transform()->setPosition({0.0f, 150.0f, 0.0f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    // Looping keeps the sparks coming after the 2-second duration has run out, so the scene can be
    // watched for as long as needed.
    ps->setLoop(true);
    ps->setDuration(2.0f);
    ps->setStartLifetime(1.0f, 2.0f);
    ps->setStartSpeed(120.0f);
    ps->setStartSize(14.0f);
    // At 40 particles a second, each living 1 to 2 seconds, between 40 and 80 are alive once the
    // emission has settled, or about 60 on average.
    ps->setRateOverTime(40.0f);
    ps->setStartColor({1.0f, 0.8f, 0.3f, 1.0f});
    sparks->AddComponent<ParticleSystemRenderer>();
    // Started last, when all settings and the renderer are in place.
    ps->Play();
}

// Builds its canvas by hand instead of through MakeDemoCanvas, so this one does not carry the
// "MainCanvas" tag. The picture, greeting and button are placed by vertical offsets of 420, -60
// and -480.
void BuildUiDemo() {
    using namespace engine;
    auto* canvasGo = GameObject::CreateWith<RectTransform>("DemoCanvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    canvasGo->AddComponent<QuitOnBack>();
    // Created before its siblings so that they are drawn over it. The zero size counts as a
    // difference from the anchored area: with anchors from 0 to 1 the rect equals the whole
    // canvas.
    auto* bg = DemoRect("Background", canvasGo, {0, 0}, {0, 0});
    bg->setAnchorMin({0, 0});
    bg->setAnchorMax({1, 1});
    bg->gameObject()->AddComponent<Image>()->setColor({0.16f, 0.20f, 0.30f, 1.0f});

    auto* pic = DemoRect("Picture", canvasGo, {0, 420}, {480, 480});
    auto* img = pic->gameObject()->AddComponent<Image>();
    // The sprite is put together in code instead of being looked up in a collection. Its 480 by
    // 480 size equals the rect above, so the picture keeps its proportions; change both together.
    auto sprite = std::make_shared<SpriteSource>();
    sprite->name = "demo_picture";
    sprite->texture = "Assets/SCResources/Sprites/UI/demo_picture";
    sprite->size = {480, 480};
    img->setSprite(sprite);

    auto* text = DemoRect("Greeting", canvasGo, {0, -60}, {960, 260});
    auto* label = text->gameObject()->AddComponent<Text>();
    // The escapes are UTF-8 bytes, which keeps the source in plain ASCII. A hex escape swallows
    // every hex digit after it, so text starting with a digit or a letter from a to f must go in a
    // new string literal if it follows one directly.
    label->setText(
        "Welcome, traveller!\n\xe3\x82\x88\xe3\x81\x86\xe3\x81\x93\xe3\x81\x9d\xe3\x80\x81"
        "\xe6\x97\x85\xe4\xba\xba\xe3\x82\x88\xef\xbc\x81");
    label->setFontSize(72);
    label->setAlignment(TextAnchor::MiddleCenter);
    label->setColor({1.0f, 0.95f, 0.8f, 1.0f});

    auto* btn = DemoRect("StartButton", canvasGo, {0, -480}, {560, 160});
    btn->gameObject()->AddComponent<Image>()->setColor({0.85f, 0.45f, 0.15f, 1.0f});
    auto* button = btn->gameObject()->AddComponent<Button>();
    // The lambda captures nothing, so it depends on no other object staying alive.
    button->onClick().AddListener(nullptr, [] { Log::Info("Demo button clicked"); });
    // A child of the button, stretched over it like the background over the canvas, so the caption
    // stays centred if the button is moved or resized.
    auto* caption = DemoRect("Label", btn->gameObject(), {0, 0}, {0, 0});
    caption->setAnchorMin({0, 0});
    caption->setAnchorMax({1, 1});
    auto* captionText = caption->gameObject()->AddComponent<Text>();
    // The colour comes from the markup in the string, not from a setColor call as in the greeting.
    captionText->setText("<color=#FFFFFF>Start</color>");
    captionText->setFontSize(64);
    captionText->setAlignment(TextAnchor::MiddleCenter);
    // The caption covers the whole button, so it must not take pointer hits itself; they should
    // land on the button's image beneath.
    captionText->setRaycastTarget(false);
}

}  // namespace

engine::GameObject* MakeDemoCanvas(engine::Color background, const char* name) {
    auto* canvasGo = engine::GameObject::CreateWith<engine::RectTransform>(name);
    // The tag is fixed while the name is the caller's choice, so a lookup by tag works in every
    // demo that uses this canvas.
    canvasGo->setTag("MainCanvas");
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::CanvasScaler>();
    canvasGo->AddComponent<QuitOnBack>();
    // Made here, before the caller can add anything, so it is the first child and stays behind the
    // demo's own content.
    auto* bg = engine::GameObject::CreateWith<engine::RectTransform>("Background", canvasGo);
    auto* rt = static_cast<engine::RectTransform*>(bg->transform());
    rt->setAnchorMin({0.0f, 0.0f});
    rt->setAnchorMax({1.0f, 1.0f});
    rt->setSizeDelta({0.0f, 0.0f});
    bg->AddComponent<engine::Image>()->setColor(background);
    // Returns the canvas, not the background; callers parent their objects to it.
    return canvasGo;
}

engine::GameObject* DemoRunningKnight(engine::Vector3 position) {
    auto* knight = engine::GameObject::Create("Knight");
    // Inactive until the data is named: an active object wakes its animation on AddComponent,
    // which would build (and warn) with no data yet.
    knight->SetActive(false);
    knight->transform()->setPosition(position);
    // The renderer is added before the animation, and both while the object is still inactive.
    knight->AddComponent<engine::SkeletonRenderer>();
    auto* anim = knight->AddComponent<engine::SkeletonAnimation>();
    anim->setSkeletonDataKey("Skeletons/Knight");
    anim->setAnimationName("run");
    anim->setLoop(true);
    // Activation comes after the data key, animation name and loop flag, so the animation wakes
    // with all three set. Moving it up would bring back the early build.
    knight->SetActive(true);
    return knight;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// and the strings in its rows stay valid. It is the single source for lookup, the name list and
// scene registration, so one new row reaches all three.
const std::vector<DemoEntry>& Demos() {
    // Each demo adds its row here; its name is what `--demo` takes.
    static const std::vector<DemoEntry> demos = {
        {"ui", "DemoUi", BuildUiDemo},
        {"world", "DemoWorld", BuildWorldDemo},
        {"popups", "DemoPopups", BuildPopupsDemo},
        {"title", "DemoTitle", BuildTitleDemo},
        {"credits", "DemoCredits", BuildCreditsDemo},
        {"profile", "DemoProfile", BuildProfileDemo},
        {"settings", "DemoSettings", BuildSettingsDemo},
        {"pause", "DemoPause", BuildPauseDemo},
        {"effects", "DemoEffects", BuildEffectsDemo},
        {"knight-layers", "DemoKnightLayers", BuildKnightLayersDemo},
        {"town", "DemoTown", BuildTownDemo},
        {"rewarded-ad", "DemoRewardedAd", BuildRewardedAdDemo},
        {"redeem", "DemoRedeem", BuildRedeemDemo},
        {"bug-report", "DemoBugReport", BuildBugReportDemo},
        {"update-available", "DemoUpdateAvailable", BuildUpdateAvailableDemo},
        {"social-popup", "DemoSocialPopup", BuildSocialPopupDemo},
        {"level-selection", "DemoLevelSelection", BuildLevelSelectionDemo},
        {"dialogue-town", "DemoDialogueTown", BuildDialogueTownDemo},
        {"premium-shop", "DemoPremiumShop", BuildPremiumShopDemo},
        {"bag", "DemoBag", BuildBagDemo},
        {"item-panel", "DemoItemPanel", BuildItemPanelDemo},
        {"equip-anim", "DemoEquipAnim", BuildEquipAnimDemo},
        {"item-detail", "DemoItemDetail", BuildItemDetailDemo},
        {"blacksmith", "DemoBlacksmith", BuildBlacksmithDemo},
        {"alchemy", "DemoAlchemy", BuildAlchemyDemo},
        {"skill-bar", "DemoSkillBar", BuildSkillBarDemo},
        {"result-levelup", "DemoResultLevelUp", BuildResultLevelUpDemo},
        {"result-stats", "DemoResultStats", BuildResultStatsDemo},
        {"result-loot", "DemoResultLoot", BuildResultLootDemo},
        {"chest-reveal", "DemoChestReveal", BuildChestRevealDemo},
        {"shop", "DemoShop", BuildShopDemo},
        {"notice-board", "DemoNoticeBoard", BuildNoticeBoardDemo},
        {"quest-progress", "DemoQuestProgress", BuildQuestProgressDemo},
        {"delivery-detail", "DemoDeliveryDetail", BuildDeliveryDetailDemo},
        {"handover-scroll", "DemoHandoverScroll", BuildHandoverScrollDemo},
        {"achievements", "DemoAchievements", BuildAchievementsDemo},
        {"skills", "DemoSkills", BuildSkillsDemo},
        {"bundle-offer", "DemoBundleOffer", BuildBundleOfferDemo},
        {"statistics", "DemoStatistics", BuildStatisticsDemo},
        {"bonds", "DemoBonds", BuildBondsDemo},
        {"memories", "DemoMemories", BuildMemoriesDemo},
        {"memories-unlocked", "DemoMemoriesUnlocked", BuildMemoriesUnlockedDemo},
        {"idle-reward", "DemoIdleReward", BuildIdleRewardDemo},
        {"ranking", "DemoRanking", BuildRankingDemo},
        {"checkpoint-upgrade", "DemoCheckpointUpgrade", BuildCheckpointUpgradeDemo},
        {"boss-panel", "DemoBossPanel", BuildBossPanelDemo},
        {"bubbles", "DemoBubbles", BuildBubblesDemo},
        {"native-messages", "DemoNativeMessages", BuildNativeMessagesDemo},
        {"inn", "DemoInn", BuildInnDemo},
        {"inn-upgraded", "DemoInnUpgraded", BuildInnUpgradedDemo},
        {"pet-naming", "DemoPetNaming", BuildPetNamingDemo},
        {"battle-hud", "DemoBattleHud", BuildBattleHudDemo},
        {"recovery", "DemoRecovery", BuildRecoveryDemo},
        {"division-selection", "DemoDivisionSelection", BuildDivisionSelectionDemo},
        {"division-leaderboard", "DemoDivisionLeaderboard", BuildDivisionLeaderboardDemo},
        {"division-donation", "DemoDivisionDonation", BuildDivisionDonationDemo},
        {"division-reward", "DemoDivisionReward", BuildDivisionRewardDemo},
        {"division-reward-list", "DemoDivisionRewardList", BuildDivisionRewardListDemo},
        {"division-quest", "DemoDivisionQuest", BuildDivisionQuestDemo},
        {"debug-options", "DemoDebugOptions", BuildDebugOptionsDemo},
        {"console", "DemoConsole", BuildConsoleDemo},
        {"dialogue-test", "DemoDialogueTest", BuildDialogueTestDemo},
    };
    return demos;
}

// Compares whole names with case: "town" gives "DemoTown", while "Town" gives nullptr. The first
// match wins, so a second row with the same name could never be reached.
const char* DemoScene(const std::string& name) {
    for (const DemoEntry& d : Demos())
        if (name == d.name) return d.scene;
    return nullptr;
}

std::string DemoNames() {
    std::string out;
    for (const DemoEntry& d : Demos()) {
        // The separator goes in front of every name but the first, so the text grows from "ui" to
        // "ui, world" and never ends in a comma.
        if (!out.empty()) out += ", ";
        out += d.name;
    }
    return out;
}

// Passes each builder as a function pointer without calling it, so no demo is built here. The key
// is the scene name, the same string DemoScene returns, so this must run before a demo's scene is
// loaded by that name.
void RegisterDemoScenes() {
    for (const DemoEntry& d : Demos()) engine::Scenes().RegisterScene(d.scene, d.build);
}

}  // namespace app
