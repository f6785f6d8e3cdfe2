#pragma once
/// @file
/// The frame's ordered hook lists. Start-up, the save, pause, resume, the focus changes and the
/// entries into the town and into a route are steps of the frame that other libraries join: each
/// registers its calls here, from its own Register...Hooks(FrameHooks&), and the frame runs a list
/// at its place without naming the libraries.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

enum class FrameHook { StartUp, Save, Pause, Resume, FocusLost, FocusRegained, TownEntry, BattleEntry };

/// The list's name as logs show it ("StartUp", "Save", ...).
const char* FrameHookName(FrameHook list);

/// One runtime's lists: a service of the runtime, so a fresh runtime starts with empty ones and
/// nothing registered by one run is called by the next.
class FrameHooks final : public engine::Service {
  public:
    /// An entry: where it runs (start-up ranks are the loading bar's progress numbers; the other
    /// lists number their steps by ten), its name and either a call or a routine to await.
    struct Entry {
        int rank = 0;
        std::string name;
        std::function<void()> call;
        std::function<engine::Routine()> step;
        bool awaited() const { return static_cast<bool>(step); }
    };

    /// The current runtime's lists (made on first use); raises when no runtime exists.
    static FrameHooks& Current();

    /// Adds a call at `rank`; equal ranks keep registration order. Adding a name the list holds
    /// already replaces that entry, so registering twice never runs a call twice.
    void Add(FrameHook list, int rank, std::string name, std::function<void()> call);
    /// Adds a routine that the list's runner awaits to its end before the next entry.
    void AddAwaited(FrameHook list, int rank, std::string name, std::function<engine::Routine()> step);

    /// Runs `call` on Owner::Instance(); the entry is skipped when that is nullptr.
    template <class Owner>
    void AddFor(FrameHook list, int rank, std::string name, std::function<void(Owner&)> call) {
        Add(list, rank, std::move(name), [call = std::move(call)] {
            if (Owner* owner = Owner::Instance()) call(*owner);
        });
    }
    /// Awaits `step` on Owner::Instance(); the entry is skipped when that is nullptr.
    template <class Owner>
    void AddAwaitedFor(FrameHook list, int rank, std::string name,
                       std::function<engine::Routine(Owner&)> step) {
        AddAwaited(list, rank, std::move(name), [step = std::move(step)]() -> engine::Routine {
            if (Owner* owner = Owner::Instance()) return step(*owner);
            return {};
        });
    }

    /// The entries of `list`, in the order they run.
    const std::vector<Entry>& Entries(FrameHook list) const { return lists_[Index(list)]; }

    /// Runs the calls of `list` at once, in order. An awaited entry cannot be waited for here: it is
    /// logged and skipped.
    void Run(FrameHook list);
    /// The same for the entries whose rank is in [first, last].
    void RunNow(FrameHook list, int first, int last);
    /// Runs the entries of `list` whose rank is in [first, last], in order, awaiting each routine to
    /// its end; entries that need no wait all run within the caller's frame.
    engine::Routine Run(FrameHook list, int first, int last);

  private:
    static std::size_t Index(FrameHook list) { return static_cast<std::size_t>(list); }
    void Insert(FrameHook list, Entry entry);
    /// A copy of the entries in [first, last]: an entry may register others while the list runs.
    std::vector<Entry> Range(FrameHook list, int first, int last) const;

    std::array<std::vector<Entry>, 8> lists_;
};
