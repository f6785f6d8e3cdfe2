/*
 * Turns the saved-games service, which answers through callbacks, into routines that wait frame by
 * frame. A successful preload fills loadedSnapshots, and the lookup, load and delete calls search
 * that list by name, so a preload has to come before them. Each service routine shares an Answer
 * with its service callback, polls it up to a frame limit and then reports to the caller. Uploads
 * go by name instead: open, write, commit. Save text crosses the service as UTF-16LE bytes and is
 * UTF-8 on this side.
 */
#include "game/playerdata/OrvexMobileProGoogleSavedGameHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/CancelToken.h"
#include "engine/platform/Network.h"
#include "engine/ui/Utf8.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"
#include "game/services/GameServiceManager.h"

namespace Quillora::CloudSaves {

namespace {
using engine::platform::Binding;
using engine::platform::SavedGames;
using engine::platform::SnapshotMetadata;

/// What the service's answer leaves for the waiting routine.
struct Answer {
    // Kept apart from the result because a failed request has to end the wait as well.
    bool answered = false;
    Result result;
};

/// Cancels the token when the routine's frame goes, so a late answer is dropped.
struct CancelOnExit {
    engine::net::CancelToken token;
    ~CancelOnExit() { token.Cancel(); }
};

void Call(const ResultCallback& callback, const Result& result) {
    if (callback) callback(result);
}

engine::Routine Nothing() {
    co_return;
}
}  // namespace

void OrvexMobileProGoogleSavedGameHandler::Init() {
    engine::Log::Info("Init");
}

bool OrvexMobileProGoogleSavedGameHandler::IsConnected() {
    // Tested first: without a network the answer is false, whatever state the manager still
    // reports.
    if (!engine::platform::Network::Get().reachable()) return false;
    // The game service's own manager is reached without creating it: no manager, no sign-in.
    auto* manager = Singleton<GameServices::GameServiceManager>::Instance();
    return manager && manager->GetCurrentState() == GameServices::State::Connected;
}

bool OrvexMobileProGoogleSavedGameHandler::HasCloudSaveFile(const std::string& name) {
    // Knows just the names from the last successful fetch; it does not ask the service.
    return std::any_of(loadedSnapshots.begin(), loadedSnapshots.end(),
                       [&](const SnapshotMetadata& s) { return s.name == name; });
}

bool OrvexMobileProGoogleSavedGameHandler::ShouldAllowToUpload() const {
    return lastUploadTime == -1.0f || lastUploadTime + onlyUploadEveryNSeconds <
                                          static_cast<float>(engine::Time::realtimeSinceStartup());
}

engine::Routine OrvexMobileProGoogleSavedGameHandler::FailAtOnce(ResultCallback callback) {
    Call(callback, Result{});
    co_return;
}

engine::Routine OrvexMobileProGoogleSavedGameHandler::PreLoadCloudSaveFile(std::vector<std::string>,
                                                                           ResultCallback callback) {
    if (!IsConnected()) return FailAtOnce(std::move(callback));
    // shared_from_this needs a handler already owned by a shared_ptr and throws std::bad_weak_ptr
    // otherwise. The pointer passed on keeps the handler alive while the routine is suspended.
    return PreLoadRoutine(shared_from_this(), std::move(callback));
}

engine::Routine OrvexMobileProGoogleSavedGameHandler::PreLoadRoutine(Self self, ResultCallback callback) {
    // Held by shared_ptr, since the service's callback keeps its own copy and must not point into
    // a coroutine frame that may be gone.
    auto answer = std::make_shared<Answer>();
    CancelOnExit guard{engine::net::CancelToken::Make()};
    // The callback holds the handler weakly, so a request still pending at the service does not
    // prolong the handler's life.
    std::weak_ptr<OrvexMobileProGoogleSavedGameHandler> weak = self;
    SavedGames::Get().FetchAll(Binding::To(guard.token),
                               [answer, weak](bool ok, const std::vector<SnapshotMetadata>& list) {
                                   // The list is replaced before answered is set, so the waiting
                                   // routine resumes with the new names in place. A failed fetch
                                   // leaves the earlier list as it was.
                                   if (auto handler = weak.lock(); handler && ok)
                                       handler->loadedSnapshots = list;
                                   answer->answered = true;
                                   answer->result.isSuccess = ok;
                               });
    // The flag is tested before the first wait, so an answer given during the call costs no frame.
    // The limit counts frames, not seconds: the same count lasts twice as long at 30 frames per
    // second as at 60.
    for (int frame = 0; !answer->answered && frame < TIME_OUT_DURATION_IN_FRAMES; ++frame)
        co_await engine::NextFrame{};
    // Tests the flag rather than the frame counter, so an answer that arrives in the last allowed
    // frame still counts; a timeout reports a default Result.
    Call(callback, answer->answered ? answer->result : Result{});
}

engine::Routine OrvexMobileProGoogleSavedGameHandler::LoadCloudSavedFile(std::string name,
                                                                         ResultCallback callback) {
    auto last = std::find_if(loadedSnapshots.rbegin(), loadedSnapshots.rend(),
                             [&](const SnapshotMetadata& s) { return s.name == name; });
    if (last == loadedSnapshots.rend()) return Nothing();
    // The metadata is copied into the routine's frame, so a preload that replaces the list during
    // the wait cannot leave it with a dangling reference.
    return LoadRoutine(shared_from_this(), *last, std::move(callback));
}

engine::Routine OrvexMobileProGoogleSavedGameHandler::LoadRoutine(Self, SnapshotMetadata snapshot,
                                                                  ResultCallback callback) {
    auto answer = std::make_shared<Answer>();
    CancelOnExit guard{engine::net::CancelToken::Make()};
    SavedGames::Get().Load(snapshot, Binding::To(guard.token),
                           [answer](bool ok, const std::vector<std::uint8_t>& bytes) {
                               answer->answered = true;
                               answer->result.isSuccess = ok;
                               // Bytes are decoded on success alone; after a failure the caller
                               // gets cloudData at its default.
                               if (ok) answer->result.cloudData = FromUtf16LE(bytes);
                           });
    for (int frame = 0; !answer->answered && frame < TIME_OUT_DURATION_IN_FRAMES; ++frame)
        co_await engine::NextFrame{};
    Call(callback, answer->answered ? answer->result : Result{});
}

engine::Routine OrvexMobileProGoogleSavedGameHandler::DeleteCloudSaveFile(std::string name,
                                                                          ResultCallback callback) {
    auto first = std::find_if(loadedSnapshots.begin(), loadedSnapshots.end(),
                              [&](const SnapshotMetadata& s) { return s.name == name; });
    // On this path the callback runs inside the call, before the caller receives the routine.
    if (first == loadedSnapshots.end()) {
        // Nothing listed under that name: nothing to delete.
        Call(callback, Result{true, ""});
        return Nothing();
    }
    return DeleteRoutine(shared_from_this(), *first, std::move(callback));
}

engine::Routine OrvexMobileProGoogleSavedGameHandler::DeleteRoutine(Self, SnapshotMetadata snapshot,
                                                                    ResultCallback callback) {
    auto answer = std::make_shared<Answer>();
    CancelOnExit guard{engine::net::CancelToken::Make()};
    SavedGames::Get().Delete(snapshot, Binding::To(guard.token), [answer](bool ok, const std::string&) {
        answer->answered = true;
        answer->result.isSuccess = ok;
    });
    for (int frame = 0; !answer->answered && frame < TIME_OUT_DURATION_IN_FRAMES; ++frame)
        co_await engine::NextFrame{};
    Call(callback, answer->answered ? answer->result : Result{});
}

engine::Routine OrvexMobileProGoogleSavedGameHandler::CreateCloudSaveFile(std::string name,
                                                                          std::string description, CoverImage,
                                                                          std::string text, std::int32_t,
                                                                          ResultCallback callback) {
    if (!IsConnected() || !ShouldAllowToUpload()) return FailAtOnce(std::move(callback));
    return CreateRoutine(shared_from_this(), std::move(name), std::move(description), std::move(text),
                         std::move(callback));
}

engine::Routine OrvexMobileProGoogleSavedGameHandler::CreateRoutine(Self, std::string name,
                                                                    std::string description, std::string text,
                                                                    ResultCallback callback) {
    auto answer = std::make_shared<Answer>();
    CancelOnExit guard{engine::net::CancelToken::Make()};
    engine::net::CancelToken token = guard.token;
    // The upload is a chain of two requests sharing one Answer. Each branch that ends the chain
    // must set answered, or the routine would sit out the full frame limit. Name, description and
    // text are held by value, so the steps do not depend on the caller's strings.
    SavedGames::Get().Open(
        name, true, engine::platform::ConflictPolicy::HighestProgress, Binding::To(token),
        [answer, token, description, text](bool ok, const engine::platform::Snapshot& opened,
                                           const std::string& error) {
            if (!ok) {
                engine::Log::Errorf("Open Snapshots Failed: {}", error);
                answer->answered = true;
                return;
            }
            // Parsing comes before the write for two reasons: text that is no save must not reach
            // the snapshot, and the commit needs the slot's priority. The parsed slot is not what
            // gets stored; the original text is.
            auto slot = ScHelper::FromJson<SaveSlot>(text);
            if (!slot) {
                engine::Log::Warning("Cloud upload refused: the text is not a save");
                answer->answered = true;
                return;
            }
            // The callback receives a const snapshot, so the write goes to a copy, and that same
            // copy must be the one committed.
            engine::platform::Snapshot snapshot = opened;
            snapshot.Write(ToUtf16LE(text));
            engine::platform::SnapshotMetadataChange change{description, slot->GetSaveSlotPriority()};
            // Bound to the same token as the open request, so the end of the routine cancels
            // interest in this answer too.
            SavedGames::Get().CommitAndClose(snapshot, change, Binding::To(token),
                                             [answer](bool committed, const std::string& commitError) {
                                                 if (!committed)
                                                     engine::Log::Errorf(
                                                         "CommitAndClose Snapshots Failed: {}", commitError);
                                                 answer->answered = true;
                                                 answer->result.isSuccess = committed;
                                             });
        });
    for (int frame = 0; !answer->answered && frame < TIME_OUT_DURATION_IN_FRAMES; ++frame)
        co_await engine::NextFrame{};
    Call(callback, answer->answered ? answer->result : Result{});
}

// Writes each UTF-16 unit low byte first and adds no byte order mark; FromUtf16LE is the inverse
// and has to keep the same byte order.
std::vector<std::uint8_t> OrvexMobileProGoogleSavedGameHandler::ToUtf16LE(std::string_view text) {
    std::vector<std::uint8_t> out;
    // Two bytes per input byte are enough for well-formed UTF-8: one to three bytes become one
    // unit, four bytes become two.
    out.reserve(text.size() * 2);
    auto unit = [&out](std::uint32_t u) {
        out.push_back(static_cast<std::uint8_t>(u & 0xFFu));
        out.push_back(static_cast<std::uint8_t>((u >> 8) & 0xFFu));
    };
    for (std::size_t i = 0; i < text.size();) {
        // Next moves i past the character it reads, which is why the loop header has no increment.
        const std::uint32_t cp = engine::utf8::Next(text, i);
        if (cp >= 0x10000u) {
            // Code points above 0xFFFF need a surrogate pair. For U+1F600, v is 0xF600; its upper
            // bits 0x3D give 0xD83D and its low ten bits 0x200 give 0xDE00, stored as 3D D8 00 DE.
            const std::uint32_t v = cp - 0x10000u;
            unit(0xD800u + (v >> 10));
            unit(0xDC00u + (v & 0x3FFu));
        } else {
            unit(cp);
        }
    }
    return out;
}

std::string OrvexMobileProGoogleSavedGameHandler::FromUtf16LE(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    auto at = [&](std::size_t k) {
        return static_cast<std::uint32_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
    };
    for (std::size_t k = 0; k < units; ++k) {
        std::uint32_t u = at(k);
        // The bound on k + 1 must precede the reads of the next unit, or a high surrogate at the
        // end would read past the buffer. For 0xD83D, 0xDE00 the sum is 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        if (u >= 0xD800u && u < 0xDC00u && k + 1 < units && at(k + 1) >= 0xDC00u && at(k + 1) < 0xE000u) {
            u = 0x10000u + ((u - 0xD800u) << 10) + (at(k + 1) - 0xDC00u);
            ++k;
        } else if (u >= 0xD800u && u < 0xE000u) {
            // A surrogate without its partner is no character, so U+FFFD replaces it. Only this
            // unit is consumed: 0xD83D, 0x0041 gives U+FFFD and then A.
            u = 0xFFFDu;
        }
        engine::utf8::Append(out, static_cast<char32_t>(u));
    }
    // An odd length leaves half a unit that the loop never reads; five bytes give two units and
    // then one U+FFFD, so the cut stays visible in the text.
    if (bytes.size() % 2 != 0) engine::utf8::Append(out, U'\uFFFD');
    return out;
}

}  // namespace Quillora::CloudSaves
