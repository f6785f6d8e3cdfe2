/*
 * Implements the cloud save interface in memory. A request does its bookkeeping in the plain
 * method body, at the call itself, and then hands the callback to Answer, the one coroutine here,
 * which reports a result. The uploaded text becomes the text that a later load returns, so upload,
 * load and delete share one small state that a test can also set directly.
 */
#pragma once
// A cloud handler for tests: one stored text, answers at once, records what was uploaded and
// which entries were deleted.
#include <string>
#include <vector>

#include "game/playerdata/ICloudSaveHandler.h"

class FakeCloudHandler : public Quillora::CloudSaves::ICloudSaveHandler {
  public:
    bool connected = true;
    bool hasFile = false;
    std::string stored;
    std::vector<std::string> uploads;
    std::vector<std::string> deletes;
    int preloads = 0;
    int loads = 0;
    int resets = 0;

    void Init() override {}
    // Only this query reads the flag; the requests below report success even while it is false.
    bool IsConnected() override { return connected; }
    bool HasCloudSaveFile(const std::string&) override { return hasFile; }
    void ResetController() override { ++resets; }
    engine::Routine LoadCloudSavedFile(std::string, Quillora::CloudSaves::ResultCallback cb) override {
        ++loads;
        return Answer(std::move(cb), {true, stored});
    }
    engine::Routine PreLoadCloudSaveFile(std::vector<std::string>,
                                         Quillora::CloudSaves::ResultCallback cb) override {
        ++preloads;
        return Answer(std::move(cb), {true, ""});
    }
    engine::Routine DeleteCloudSaveFile(std::string name, Quillora::CloudSaves::ResultCallback cb) override {
        // The name is recorded but does not select anything: deleting either of two names empties
        // the single stored text.
        deletes.push_back(name);
        hasFile = false;
        stored.clear();
        return Answer(std::move(cb), {true, ""});
    }
    engine::Routine CreateCloudSaveFile(std::string, std::string, Quillora::CloudSaves::CoverImage,
                                        std::string text, std::int32_t,
                                        Quillora::CloudSaves::ResultCallback cb) override {
        uploads.push_back(text);
        stored = text;
        hasFile = true;
        return Answer(std::move(cb), {true, ""});
    }

  private:
    // Both parameters are taken by value because a coroutine keeps its own copies of them, while a
    // reference could outlive the caller's object.
    static engine::Routine Answer(Quillora::CloudSaves::ResultCallback cb, Quillora::CloudSaves::Result r) {
        if (cb) cb(r);
        co_return;
    }
};
