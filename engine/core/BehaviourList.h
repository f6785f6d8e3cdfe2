#pragma once
// Dense lists of behaviours kept in creation order, for the loop's per-hook passes and the
// renderers' registries. A pass walks the entries present when it began: what is added during it
// waits in a side list and joins after it; what is removed becomes a hole that the pass skips and
// that is swept out later. Entries are sorted by a creation number, so adding is an append in the
// common case and finding an entry to remove is a binary search.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;

/// Item is what an entry holds: a handle (BehaviourList) or the behaviour itself (HookList); the
/// value-initialised Item marks a hole.
template <class Item>
class CreationOrderList {
  public:
    struct Entry {
        std::uint64_t seq;
        Item item;
    };

    void Add(std::uint64_t seq, Item item) {
        if (walking_ > 0) {
            pending_.push_back({seq, item});
            return;
        }
        Insert({seq, item});
    }

    void Remove(std::uint64_t seq, Item item) {
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->item == item) {
                pending_.erase(it);
                return;
            }
        auto it = std::lower_bound(entries_.begin(), entries_.end(), seq,
                                   [](const Entry& e, std::uint64_t s) { return e.seq < s; });
        if (it == entries_.end() || it->seq != seq || !(it->item == item)) return;
        it->item = Item{};
        ++holes_;
        if (walking_ == 0) Sweep();
    }

    /// Calls fn(Item) for each entry present now, in creation order; an entry for which fn
    /// returns false is dropped.
    template <class F>
    void Walk(F&& fn) {
        ++walking_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The behaviours are spread over the heap: ask for one a few calls ahead, so its
            // cache miss overlaps the calls before it instead of stalling its own.
            if constexpr (std::is_pointer_v<Item>)
                if (i + kPrefetchAhead < n) __builtin_prefetch(entries_[i + kPrefetchAhead].item);
            Item item = entries_[i].item;
            if (item == Item{} || fn(item)) continue;
            if (entries_[i].item == item) {
                entries_[i].item = Item{};
                ++holes_;
            }
        }
        if (--walking_ == 0) {
            Sweep();
            if (!pending_.empty()) {
                std::vector<Entry> joining;
                joining.swap(pending_);
                for (const Entry& e : joining) Insert(e);
            }
        }
    }

    std::size_t size() const { return entries_.size() - holes_ + pending_.size(); }
    void Clear() {
        entries_.clear();
        pending_.clear();
        holes_ = 0;
    }

  private:
    static constexpr std::size_t kPrefetchAhead = 8;

    void Insert(Entry e) {
        if (entries_.empty() || entries_.back().seq < e.seq) {
            entries_.push_back(e);
            return;
        }
        auto it = std::lower_bound(entries_.begin(), entries_.end(), e.seq,
                                   [](const Entry& x, std::uint64_t s) { return x.seq < s; });
        if (it != entries_.end() && it->seq == e.seq) {
            // Its own old hole: fill it again.
            if (it->item == Item{}) --holes_;
            it->item = e.item;
            return;
        }
        entries_.insert(it, e);
    }

    // Holes are swept once they are a fair share, so a removal costs O(1) amortised.
    void Sweep() {
        if (holes_ == 0 || holes_ * 8 < entries_.size()) return;
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.item == Item{}; }),
            entries_.end());
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    std::size_t holes_ = 0;
    int walking_ = 0;
};

/// Handles of behaviours: the registries, whose members are checked through the handle.
using BehaviourList = CreationOrderList<ObjectId>;

/// The behaviours themselves, for the per-hook passes: the walk touches this array and the
/// behaviours, nothing else. The runtime lists only behaviours that are live and started and
/// unlists one before its OnDisable runs, so no entry outlives its behaviour.
using HookList = CreationOrderList<Behaviour*>;

}  // namespace engine
