#pragma once
// The one save writer. A save hands it the record's compact JSON, taken on the main thread, with
// the cipher secrets and the target path; the writer enciphers the text and replaces the file
// atomically, on a worker thread or, when forced, on the calling thread. Every other write of the
// save files (the backup, a restored backup or download, the old plain save's migration) goes
// through WriteText, so each file has one writer and no two writes ever overlap.
//
// Rules:
// - At most one write runs. savingGame() is set by Begin() on the main thread and cleared by the
//   writer as its very last step (release); the enciphered text and any error are stored under a
//   lock before that, so a reader that sees the flag clear sees the new rawSaveData().
// - A failure, and the end of a background write, are handed to the main thread through
//   engine::MainThread; the worker never touches game objects. The owner uses the end to run the
//   save that was asked for while the write ran.
// - WaitForWriter() waits for a running write; the destructor waits, so quitting never cuts a
//   write off.
// - Hold() is a test hook: a held worker waits before it writes, so overlap is stepped, not raced.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class SaveWriter {
  public:
    /// Called on the main thread with the error of a failed write.
    using OnError = std::function<void(const std::string& error)>;
    /// Called on the main thread once a background write has ended, whatever its outcome.
    using OnEnded = std::function<void()>;

    /// The writer clears `savingGame` (the owner's flag) as the last step of every write.
    explicit SaveWriter(std::atomic<bool>& savingGame) : saving_(savingGame) {}
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    ~SaveWriter() { WaitForWriter(); }

    /// A write is running.
    bool savingGame() const { return saving_.load(std::memory_order_acquire); }
    /// Marks a write as started; false (nothing changes) when one already runs.
    bool Begin();
    /// Runs the write begun with Begin(): on this thread when onThisThread, else on the worker.
    void Write(std::string json, std::string path, std::string password, std::string salt, bool onThisThread,
               OnError onError, OnEnded onEnded = {});
    /// Replaces the file at path with a text that is already in its final form, on this thread,
    /// after any running write has ended; false (logged) when it cannot be written.
    bool WriteText(const std::string& path, const std::string& text);
    /// Waits for a running write to end (a held write is let go first, or it would never end).
    void WaitForWriter();
    /// The enciphered text of the last completed write.
    std::string rawSaveData() const;

    /// Test hook: while held, a background write waits before it enciphers.
    void Hold(bool held);

  private:
    void Run(const std::string& json, const std::string& path, const std::string& password,
             const std::string& salt, const OnError& onError, const OnEnded& onEnded);

    std::atomic<bool>& saving_;
    mutable std::mutex mutex_;
    std::condition_variable holdCv_;
    bool held_ = false;
    std::string rawSaveData_;
    std::thread worker_;
};
