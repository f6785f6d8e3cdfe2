/*
 * Keeps one rank-sorted list of named entries per frame step. Both Add forms go through Insert,
 * which keeps names unique within a list and ranks ascending. The runners take a copy through
 * Range and walk it: RunNow makes plain calls only, while the routine form of Run also awaits
 * steps.
 */
#include "game/frame/FrameHooks.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"

const char* FrameHookName(FrameHook list) {
    switch (list) {
        case FrameHook::StartUp:
            return "StartUp";
        case FrameHook::Save:
            return "Save";
        case FrameHook::Pause:
            return "Pause";
        case FrameHook::Resume:
            return "Resume";
        case FrameHook::FocusLost:
            return "FocusLost";
        case FrameHook::FocusRegained:
            return "FocusRegained";
        case FrameHook::TownEntry:
            return "TownEntry";
        case FrameHook::BattleEntry:
            return "BattleEntry";
    }
    // Reached only for a value outside the enumeration.
    return "?";
}

FrameHooks& FrameHooks::Current() {
    engine::Runtime& rt = engine::Runtime::Get();
    auto* hooks = rt.GetService<FrameHooks>();
    // The runtime owns the lists, so a reference to them must not be kept beyond that runtime.
    if (!hooks) hooks = &rt.AddService(std::make_unique<FrameHooks>());
    return *hooks;
}

void FrameHooks::Insert(FrameHook list, Entry entry) {
    // The enumerator's value is the array index. A new enumerator needs a larger lists_ array and
    // a case in FrameHookName.
    std::vector<Entry>& entries = lists_[Index(list)];
    auto same =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == entry.name; });
    if (same != entries.end()) {
        // With an unchanged rank the entry is replaced where it stands and keeps its turn. With a
        // new rank it is removed and placed again, behind entries already at that rank.
        if (same->rank == entry.rank) {
            *same = std::move(entry);
            return;
        }
        entries.erase(same);
    }
    // After every entry of the same rank: equal ranks run in registration order.
    auto at = std::upper_bound(entries.begin(), entries.end(), entry.rank,
                               [](int rank, const Entry& e) { return rank < e.rank; });
    // With ranks 10, 20, 20, 30, a new 20 goes in just before the 30.
    entries.insert(at, std::move(entry));
}

void FrameHooks::Add(FrameHook list, int rank, std::string name, std::function<void()> call) {
    Insert(list, Entry{rank, std::move(name), std::move(call), {}});
}

void FrameHooks::AddAwaited(FrameHook list, int rank, std::string name,
                            std::function<engine::Routine()> step) {
    Insert(list, Entry{rank, std::move(name), {}, std::move(step)});
}

std::vector<FrameHooks::Entry> FrameHooks::Range(FrameHook list, int first, int last) const {
    std::vector<Entry> out;
    for (const Entry& e : lists_[Index(list)])
        if (e.rank >= first && e.rank <= last) out.push_back(e);
    return out;
}

void FrameHooks::Run(FrameHook list) {
    const std::vector<Entry>& all = lists_[Index(list)];
    // The list is sorted, so its first and last ranks span all entries. An empty list has neither,
    // hence the test.
    if (!all.empty()) RunNow(list, all.front().rank, all.back().rank);
}

void FrameHooks::RunNow(FrameHook list, int first, int last) {
    for (const Entry& e : Range(list, first, last)) {
        if (e.awaited()) {
            engine::Log::Errorf("{} hook '{}' is a routine, but its list runs at once: skipped",
                                FrameHookName(list), e.name);
            continue;
        }
        if (e.call) e.call();
    }
}

engine::Routine FrameHooks::Run(FrameHook list, int first, int last) {
    // The entries are copied before the first one runs, so the routine holds no reference into
    // a list that a call might change (or a runtime that goes away with it).
    const std::vector<Entry> entries = Range(list, first, last);
    for (const Entry& e : entries) {
        if (e.awaited()) {
            // A step may return an empty routine, as AddAwaitedFor does when its owner is absent;
            // there is then nothing to await and the next entry follows at once.
            if (engine::Routine step = e.step(); step.valid()) co_await std::move(step);
        } else if (e.call) {
            e.call();
        }
    }
}
