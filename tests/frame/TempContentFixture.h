#pragma once
// A fresh engine on a content folder of the test's own, so each case writes exactly the files it
// reads (language tables, bundle assets). The frame's component types are registered.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/registry/ComponentRegistry.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/SeededRun.h"
#include "support/EngineFixture.h"

class TempContentFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content_ = testing_support::MakeTempDir("satchelier-content");
        runtime_.reset();
        engine::RuntimeConfig config;
        config.dataDir = dataDir_;
        config.contentDir = content_;
        config.seed = 12345;
        runtime_ = engine::Boot(config);
        SeededRun::Set(true);
        RegisterFrameComponents(*engine::ComponentRegistry::Current());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(content_, ec);
    }
    /// Writes a file under the content folder, making its folders.
    void WriteContent(const std::string& relPath, const std::string& text) {
        const auto path = std::filesystem::path(content_) / relPath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string content_;
};
