#pragma once
// The older cloud-save layer, kept beside the handler interface but reached by nothing: the
// spawner is never initialised. The store-backed controllers were never written and raise
// NotImplementedException on every call; the dummy is never connected and its routines end at
// once without calling back.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/NotImplementedException.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ICloudSaveHandler.h"

/// The iCloud account was missing; nothing raises it.
class iCloudNotConnectedException : public std::runtime_error {
  public:
    iCloudNotConnectedException() : std::runtime_error("") {}
};

/// The iCloud store was not initialised; nothing raises it.
class iCloudNotInitException : public std::runtime_error {
  public:
    iCloudNotInitException() : std::runtime_error("") {}
};

class BaseCloudSaveController : public Singleton<BaseCloudSaveController> {
  public:
    using Callback = Quillora::CloudSaves::ResultCallback;
    /// Creates or replaces a named cloud file.
    virtual engine::Routine CreateCloudSaveFile(std::string name, std::string description,
                                                Quillora::CloudSaves::CoverImage coverImage,
                                                std::string content, std::int64_t time,
                                                Callback callback) = 0;
    /// Removes a named cloud file.
    virtual engine::Routine DeleteCloudSaveFile(std::string name, Callback callback) = 0;
    /// Refreshes what is known of the named cloud files.
    virtual engine::Routine PreLoadCloudSaveFile(std::vector<std::string> cloudSaveNames,
                                                 Callback callback) = 0;
    /// Reads a named cloud file.
    virtual engine::Routine LoadCloudSavedFile(std::string cloudFileName, Callback callback) = 0;
    /// Whether any cloud file exists.
    virtual bool HasCloudSaveFile() = 0;
    /// Whether a cloud file of that title exists.
    virtual bool HasCloudSaveFile(const std::string& title) = 0;
    virtual void Init() = 0;
    virtual bool IsConnected() = 0;
    virtual void ResetController() = 0;
};

/// The two legacy platform controllers that were never written: every operation raises
/// NotImplementedException.
class UnwrittenCloudSaveController : public BaseCloudSaveController {
  public:
    engine::Routine CreateCloudSaveFile(std::string, std::string, Quillora::CloudSaves::CoverImage,
                                        std::string, std::int64_t, Callback) override;
    engine::Routine DeleteCloudSaveFile(std::string, Callback) override;
    engine::Routine PreLoadCloudSaveFile(std::vector<std::string>, Callback) override;
    engine::Routine LoadCloudSavedFile(std::string, Callback) override;
    bool HasCloudSaveFile() override;
    bool HasCloudSaveFile(const std::string&) override;
    void Init() override;
    bool IsConnected() override;
    void ResetController() override;
};

class GoogleCloudSaveController : public UnwrittenCloudSaveController {
  public:
    std::string_view typeName() const override { return "GoogleCloudSaveController"; }
};

class AppleCloudController : public UnwrittenCloudSaveController {
  public:
    std::string_view typeName() const override { return "AppleCloudController"; }
};

/// Never connected; its routines end at once and never call back.
class DummyCloudSaveController : public BaseCloudSaveController {
  public:
    engine::Routine CreateCloudSaveFile(std::string, std::string, Quillora::CloudSaves::CoverImage,
                                        std::string, std::int64_t, Callback) override;
    engine::Routine DeleteCloudSaveFile(std::string, Callback) override;
    engine::Routine PreLoadCloudSaveFile(std::vector<std::string>, Callback) override;
    engine::Routine LoadCloudSavedFile(std::string, Callback) override;
    bool HasCloudSaveFile() override { return false; }
    bool HasCloudSaveFile(const std::string&) override { return false; }
    void Init() override {}
    bool IsConnected() override { return false; }
    void ResetController() override {}
    std::string_view typeName() const override { return "DummyCloudSaveController"; }
};

class CloudSaveControllerSpawner : public Singleton<CloudSaveControllerSpawner> {
  public:
    /// Adds a GoogleCloudSaveController to this object and initialises it (which raises).
    void Init();
    std::string_view typeName() const override { return "CloudSaveControllerSpawner"; }
};
