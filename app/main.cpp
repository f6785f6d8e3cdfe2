// satchelier: the game in a window, or headless for scripted runs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

// Until the game's own first scene exists, the back key leaves the empty scene.
class QuitOnBack : public engine::Behaviour {
  public:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::Back)) engine::Application::Quit();
    }
};

void RegisterScenes() {
    engine::Scenes().RegisterScene("FirstScene", [] {
        auto* root = engine::GameObject::Create("FirstScene");
        root->AddComponent<QuitOnBack>();
    });
}

// A developer scene to look at the UI layer alone: a picture, a text in two scripts and a button.
engine::RectTransform* DemoRect(const char* name, engine::GameObject* parent, engine::Vector2 pos,
                                engine::Vector2 size) {
    auto* g = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(g->transform());
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

void RegisterDemoScenes() {
    engine::Scenes().RegisterScene("DemoUi", [] {
        using namespace engine;
        auto* canvasGo = GameObject::CreateWith<RectTransform>("DemoCanvas");
        canvasGo->AddComponent<Canvas>();
        canvasGo->AddComponent<CanvasScaler>();
        canvasGo->AddComponent<QuitOnBack>();
        auto* bg = DemoRect("Background", canvasGo, {0, 0}, {0, 0});
        bg->setAnchorMin({0, 0});
        bg->setAnchorMax({1, 1});
        bg->gameObject()->AddComponent<Image>()->setColor({0.16f, 0.20f, 0.30f, 1.0f});

        auto* pic = DemoRect("Picture", canvasGo, {0, 420}, {480, 480});
        auto* img = pic->gameObject()->AddComponent<Image>();
        auto sprite = std::make_shared<SpriteSource>();
        sprite->name = "demo_picture";
        sprite->texture = "Assets/SCResources/Sprites/UI/demo_picture";
        sprite->size = {480, 480};
        img->setSprite(sprite);

        auto* text = DemoRect("Greeting", canvasGo, {0, -60}, {960, 260});
        auto* label = text->gameObject()->AddComponent<Text>();
        label->setText(
            "Welcome, traveller!\n\xe3\x82\x88\xe3\x81\x86\xe3\x81\x93\xe3\x81\x9d\xe3\x80\x81"
            "\xe6\x97\x85\xe4\xba\xba\xe3\x82\x88\xef\xbc\x81");
        label->setFontSize(72);
        label->setAlignment(TextAnchor::MiddleCenter);
        label->setColor({1.0f, 0.95f, 0.8f, 1.0f});

        auto* btn = DemoRect("StartButton", canvasGo, {0, -480}, {560, 160});
        btn->gameObject()->AddComponent<Image>()->setColor({0.85f, 0.45f, 0.15f, 1.0f});
        auto* button = btn->gameObject()->AddComponent<Button>();
        button->onClick().AddListener(nullptr, [] { Log::Info("Demo button clicked"); });
        auto* caption = DemoRect("Label", btn->gameObject(), {0, 0}, {0, 0});
        caption->setAnchorMin({0, 0});
        caption->setAnchorMax({1, 1});
        auto* captionText = caption->gameObject()->AddComponent<Text>();
        captionText->setText("<color=#FFFFFF>Start</color>");
        captionText->setFontSize(64);
        captionText->setAlignment(TextAnchor::MiddleCenter);
        captionText->setRaycastTarget(false);
    });
}

int Run(const app::Options& opt) {
    engine::RuntimeConfig config;
    config.dataDir = opt.dataDir;
    config.contentDir = opt.contentDir;
    config.seed = opt.seed;
    config.headless = opt.headless;
    auto rt = engine::Boot(config);

    engine::SdlBackend* sdl = nullptr;
    bool wantWindow = !opt.headless && engine::DisplayAvailable();
    if (wantWindow || !opt.screenshot.empty()) {
        int w = engine::Settings::Get().GetInt("app.windowWidth", 540);
        int h = engine::Settings::Get().GetInt("app.windowHeight", 960);
        auto backend = engine::SdlBackend::Create(w, h, !wantWindow);
        if (backend) {
            sdl = backend.get();
            rt->SetBackend(std::move(backend));
        } else if (wantWindow) {
            engine::Log::Warning("No window could be opened; running headless");
        }
    }
    bool headless = engine::Application::isHeadless();
    engine::Log::Infof("satchelier {} ({}), data folder {}", engine::Application::version(),
                       headless ? (sdl ? "offscreen" : "headless") : "window",
                       engine::Application::persistentDataPath());

    RegisterScenes();
    RegisterDemoScenes();
    engine::Scenes().LoadSceneNow(opt.demo == "ui" ? "DemoUi" : "FirstScene");
    engine::Log::Infof("Scene {} loaded", engine::Scenes().GetActiveScene().name);

    // A headless run with no limit plays ten seconds, so `make run` without a display ends.
    int maxFrames = opt.frames;
    if (maxFrames <= 0 && opt.seconds > 0.0) maxFrames = static_cast<int>(opt.seconds * 60.0 + 0.5);
    if (maxFrames <= 0 && headless) maxFrames = 600;

    const double frame = 1.0 / 60.0;
    auto last = std::chrono::steady_clock::now();
    int done = 0;
    while (!rt->quitRequested() && (maxFrames <= 0 || done < maxFrames)) {
        if (sdl && !opt.screenshot.empty() && done + 1 == (maxFrames > 0 ? maxFrames : 1))
            sdl->RequestScreenshot(opt.screenshot);
        if (headless) {
            rt->Step(frame);
        } else {
            // Real time, with a long frame's catch-up capped at a quarter second.
            auto now = std::chrono::steady_clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            rt->Step(dt > 0.25 ? 0.25 : dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        ++done;
    }
    if (!rt->quitRequested()) engine::Application::Quit();
    engine::PlayerPrefs::Save();
    engine::Log::Infof("Stopped after {} frames ({:.2f} s of game time)", done, engine::Time::time());
    int rc = 0;
    if (!opt.screenshot.empty()) {
        if (sdl && sdl->screenshotWritten()) {
            engine::Log::Infof("Screenshot written to {}", opt.screenshot);
        } else {
            engine::Log::Errorf("Screenshot {} was not written", opt.screenshot);
            rc = 1;
        }
    }
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options opt;
    std::string error;
    if (!app::ParseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "satchelier: %s\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    return Run(opt);
}
