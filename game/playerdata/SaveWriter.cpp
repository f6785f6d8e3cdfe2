#include "game/playerdata/SaveWriter.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/playerdata/Crypto.h"

bool SaveWriter::Begin() {
    bool expected = false;
    return saving_.compare_exchange_strong(expected, true, std::memory_order_acq_rel);
}

void SaveWriter::Write(std::string json, std::string path, std::string password, std::string salt,
                       bool onThisThread, OnError onError, OnEnded onEnded) {
    if (onThisThread) {
        Run(json, path, password, salt, onError, nullptr);
        return;
    }
    // The previous worker has cleared the flag (Begin succeeded); reap its thread first.
    if (worker_.joinable()) worker_.join();
    engine::MainThread* main = &engine::MainThread::Get();
    OnError post = [main, onError](const std::string& error) {
        main->Post([onError, error] {
            if (onError) onError(error);
        });
    };
    OnEnded ended;
    if (onEnded) ended = [main, onEnded = std::move(onEnded)] { main->Post(onEnded); };
    worker_ =
        std::thread([this, json = std::move(json), path = std::move(path), password = std::move(password),
                     salt = std::move(salt), post = std::move(post), ended = std::move(ended)] {
            {
                std::unique_lock lock(mutex_);
                holdCv_.wait(lock, [this] { return !held_; });
            }
            Run(json, path, password, salt, post, ended);
        });
}

void SaveWriter::Run(const std::string& json, const std::string& path, const std::string& password,
                     const std::string& salt, const OnError& onError, const OnEnded& onEnded) {
    std::string error;
    auto text = Crypto::EncryptStringAES(json, password, salt, &error);
    if (text) {
        {
            std::lock_guard lock(mutex_);
            rawSaveData_ = *text;
        }
        if (!engine::WriteFileAtomic(path, *text)) error = "the save file could not be written";
    }
    bool failed = !text || !error.empty();
    // Clear the flag last, so a reader that sees it clear sees the new text.
    saving_.store(false, std::memory_order_release);
    if (failed && onError) onError(error);
    // Posted after the flag is clear, so the owner's follow-up save finds the writer free.
    if (onEnded) onEnded();
}

bool SaveWriter::WriteText(const std::string& path, const std::string& text) {
    // The main thread is the only one that starts writes, so once the running one has ended no
    // other can begin until this one is done.
    WaitForWriter();
    return engine::WriteFileAtomic(path, text);
}

void SaveWriter::WaitForWriter() {
    Hold(false);
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

std::string SaveWriter::rawSaveData() const {
    std::lock_guard lock(mutex_);
    return rawSaveData_;
}

void SaveWriter::Hold(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    holdCv_.notify_all();
}
