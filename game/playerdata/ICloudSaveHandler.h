#pragma once
// The cloud-save back end: one named entry ("CloudSaveSlot") holding the enciphered save text.
// Every operation that returns a routine is run by the caller as a sub-routine; its outcome comes
// only through the callback. A caller keeps a Result that starts as a failure, so a routine that
// ends without calling back counts as a failure. No operation throws to its caller.
//
// Handlers are held by shared_ptr, and their routines keep the handler alive while they run, so a
// handler replaced by a restart of start-up never leaves a routine on a freed object.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace Quillora::CloudSaves {

/// The outcome of one cloud operation.
struct Result {
    bool isSuccess = false;
    /// A load's stored text; otherwise empty (or, for the key-value store, the text written).
    std::string cloudData;
};

using ResultCallback = std::function<void(const Result&)>;

/// The cover picture a saved game may carry; the handlers store none.
struct CoverImage {
    int width = 2;
    int height = 2;
};

class ICloudSaveHandler {
  public:
    virtual ~ICloudSaveHandler() = default;
    /// Prepares the handler once, after the manager installed it.
    virtual void Init() = 0;
    /// Reads the entry; on success cloudData is its text.
    virtual engine::Routine LoadCloudSavedFile(std::string name, ResultCallback callback) = 0;
    /// Whether cloud operations can work now.
    virtual bool IsConnected() = 0;
    /// Refreshes what the handler knows of the stored entries.
    virtual engine::Routine PreLoadCloudSaveFile(std::vector<std::string> names, ResultCallback callback) = 0;
    /// Whether an entry of that name exists, as known since the last preload.
    virtual bool HasCloudSaveFile(const std::string& name) = 0;
    /// Removes the entry; the callback may be empty.
    virtual engine::Routine DeleteCloudSaveFile(std::string name, ResultCallback callback) = 0;
    /// Forgets the upload spacing before a forced upload.
    virtual void ResetController() = 0;
    /// Creates or replaces the entry with the save text.
    virtual engine::Routine CreateCloudSaveFile(std::string name, std::string description,
                                                CoverImage coverImage, std::string text,
                                                std::int32_t playedTime, ResultCallback callback) = 0;
};

}  // namespace Quillora::CloudSaves
