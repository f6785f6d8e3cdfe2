#pragma once
// Multicast events. A handler is keyed by its owner and member, so the usual
// "RemoveListener then AddListener" never doubles it and removing an absent handler does nothing;
// adding twice is allowed and a remove takes the latest match. Invoke runs over a snapshot of the
// list: a handler may add or remove handlers (itself included) while it runs, and that changes
// only later invocations. A handler whose owner object is gone is skipped and dropped. An exception
// from a handler is logged and ends only that handler's call. A handler runs as code of its owner
// (Runtime::running), so a tween callback it hands over dies with that owner.
//
// CallbackList is the plain one-shot form: Invoke runs what was added and empties the list.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
/// Identifies a member function (or free function) independently of the owner.
struct HandlerKey {
    const std::type_info* type = nullptr;
    unsigned char bytes[2 * sizeof(void*)] = {};
    std::uint64_t token = 0;  // lambdas: the id AddListener handed out
    bool operator==(const HandlerKey& o) const {
        return type == o.type && token == o.token && std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
    }
};

template <class P>
HandlerKey KeyOf(P fn) {
    static_assert(sizeof(P) <= 2 * sizeof(void*));
    HandlerKey k;
    k.type = &typeid(P);
    std::memcpy(k.bytes, &fn, sizeof(P));
    return k;
}

std::uint64_t NextListenerToken();
void LogHandlerFailure(const char* what);
}  // namespace detail

/// A handle for a lambda listener, to remove it later.
struct ListenerId {
    std::uint64_t token = 0;
    bool empty() const { return token == 0; }
};

template <class... Args>
class Event {
  public:
    /// Adds owner->fn(args...); the handler is dropped once owner is destroyed.
    template <class T>
    void AddListener(T* owner, void (T::*fn)(Args...)) {
        static_assert(std::is_base_of_v<Object, T>, "member handlers need an engine object as owner");
        if (!owner || !fn) return;
        Ref<T> ref(owner);
        Add({owner->id(), true, detail::KeyOf(fn), [ref, fn](Args... a) {
                 if (T* t = ref.get()) (t->*fn)(a...);
             }});
    }
    /// Removes the latest owner->fn added; does nothing when there is none.
    template <class T>
    void RemoveListener(T* owner, void (T::*fn)(Args...)) {
        if (!owner) return;
        Remove(owner->id(), true, detail::KeyOf(fn));
    }
    /// Adds a free function.
    void AddListener(void (*fn)(Args...)) {
        if (fn) Add({ObjectId{}, false, detail::KeyOf(fn), [fn](Args... a) { fn(a...); }});
    }
    void RemoveListener(void (*fn)(Args...)) { Remove(ObjectId{}, false, detail::KeyOf(fn)); }
    /// Adds a callable bound to owner (null: unbound); keep the id to remove it.
    ListenerId AddListener(const Object* owner, std::function<void(Args...)> fn) {
        if (!fn) return {};
        detail::HandlerKey k;
        k.token = detail::NextListenerToken();
        Add({owner ? owner->id() : ObjectId{}, owner != nullptr, k, std::move(fn)});
        return {k.token};
    }
    void RemoveListener(ListenerId id) {
        if (id.empty()) return;
        detail::HandlerKey k;
        k.token = id.token;
        RemoveKey([&](const Handler& h) { return h.key == k; });
    }
    /// Removes every handler of owner.
    void RemoveListeners(const Object* owner) {
        if (!owner) return;
        auto& list = Mutate();
        std::erase_if(list, [&](const auto& h) { return h->bound && h->owner == owner->id(); });
    }
    void RemoveAllListeners() { handlers_ = std::make_shared<List>(); }

    /// Calls every handler present when the call began, in the order they were added.
    void Invoke(Args... args) {
        std::shared_ptr<const List> snapshot = handlers_;  // later edits copy, this stays as it is
        bool sawDead = false;
        for (const auto& h : *snapshot) {
            if (h->bound && !Runtime::Exists()) continue;
            if (h->bound && !Runtime::Get().Lookup(h->owner)) {
                sawDead = true;
                continue;
            }
            try {
                Runtime::RunningAs running(h->owner);
                h->fn(args...);
            } catch (const std::exception& e) {
                detail::LogHandlerFailure(e.what());
            } catch (...) {
                detail::LogHandlerFailure("unknown exception");
            }
        }
        if (sawDead) DropDead();
    }
    /// Handlers whose owner is still there.
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& h : *handlers_)
            if (!h->bound || (Runtime::Exists() && Runtime::Get().Lookup(h->owner))) ++n;
        return n;
    }
    bool empty() const { return listenerCount() == 0; }

  private:
    struct Handler {
        ObjectId owner;
        bool bound = false;
        detail::HandlerKey key;
        std::function<void(Args...)> fn;
    };
    using List = std::vector<std::shared_ptr<const Handler>>;

    /// The list to change: copied first while an invocation may still be walking it.
    List& Mutate() {
        if (handlers_.use_count() > 1) handlers_ = std::make_shared<List>(*handlers_);
        return *handlers_;
    }
    void Add(Handler h) {
        h.bound = h.bound && !h.owner.empty();
        Mutate().push_back(std::make_shared<const Handler>(std::move(h)));
    }
    void Remove(ObjectId owner, bool bound, const detail::HandlerKey& key) {
        RemoveKey([&](const Handler& h) { return h.owner == owner && h.bound == bound && h.key == key; });
    }
    /// Removes the latest handler that matches.
    template <class Match>
    void RemoveKey(Match match) {
        for (std::size_t i = handlers_->size(); i-- > 0;)
            if (match(*(*handlers_)[i])) {
                auto& list = Mutate();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void DropDead() {
        if (!Runtime::Exists()) return;
        auto& list = Mutate();
        std::erase_if(list, [](const auto& h) { return h->bound && !Runtime::Get().Lookup(h->owner); });
    }

    std::shared_ptr<List> handlers_ = std::make_shared<List>();
};

/// Callbacks that each run once: Invoke runs the ones added so far and forgets them.
template <class... Args>
class CallbackList {
  public:
    /// Adds fn, bound to owner (null: unbound); it is skipped if owner is gone by then.
    void Add(const Object* owner, std::function<void(Args...)> fn) {
        if (fn) items_.push_back({owner ? owner->id() : ObjectId{}, owner != nullptr, std::move(fn)});
    }
    /// Runs and clears the callbacks; ones added meanwhile wait for the next Invoke.
    void Invoke(Args... args) {
        std::vector<Item> run;
        run.swap(items_);
        for (auto& item : run) {
            if (item.bound && (!Runtime::Exists() || !Runtime::Get().Lookup(item.owner))) continue;
            try {
                Runtime::RunningAs running(item.owner);
                item.fn(args...);
            } catch (const std::exception& e) {
                detail::LogHandlerFailure(e.what());
            } catch (...) {
                detail::LogHandlerFailure("unknown exception");
            }
        }
    }
    void Clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }

  private:
    struct Item {
        ObjectId owner;
        bool bound = false;
        std::function<void(Args...)> fn;
    };
    std::vector<Item> items_;
};

}  // namespace engine
