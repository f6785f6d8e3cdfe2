#pragma once
// Start-up on a stepped clock: a loading-screen probe that records every progress value, a
// loopback web API for the version check, and a helper that steps frames until a condition holds.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/net/HttpService.h"
#include "game/frame/BaseLoadingScreenController.h"
#include "game/frame/InitController.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

/// Records the progress reports start-up sends to the loading screen.
class ProgressProbe : public BaseLoadingScreenController {
  public:
    std::vector<float> values;
    void Init() override {}
    void UpdateLoadingProgress(float p) override { values.push_back(p); }
};

class StartupFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        server_.server().Post("/quillora/live/satchelier/getversion.php",
                              [this](const httplib::Request& req, httplib::Response& res) {
                                  lastForm_ = req.body;
                                  lastPath_ = req.path;
                                  if (silent_) server_.WaitForRelease();
                                  res.set_content(reply_, "application/json");
                              });
        engine::Settings::Get().Set("webApi.host", server_.Url("/"));
        probe_ = engine::GameObject::Create("LoadingScreen")->AddComponent<ProgressProbe>();
    }
    void TearDown() override {
        server_.Release();
        EngineFixture::TearDown();
    }

    InitController* StartUp() {
        // A silent server holds its reply back; the stepped clock times the check out.
        if (silent_)
            rt().GetService<engine::net::HttpService>()->SetDeliveryWaitLimit(std::chrono::milliseconds(0));
        return engine::GameObject::Create("MainSceneRoot")->AddComponent<InitController>();
    }

    /// Steps 1/60 s frames (waiting briefly on the HTTP worker between them) until `done`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        auto* http = rt().GetService<engine::net::HttpService>();
        for (int i = 0; i < maxFrames && !done(); ++i) {
            if (http) http->WaitForFinishedTransfer(20);
            Step(1.0 / 60.0);
        }
        return done();
    }
    bool Reported(float value) const {
        for (float v : probe_->values)
            if (v == value) return true;
        return false;
    }

    testing_support::LoopbackServer server_;
    std::string reply_ = R"({"success":1})";
    bool silent_ = false;
    std::string lastForm_;
    std::string lastPath_;
    ProgressProbe* probe_ = nullptr;
};
