// Behaviour's routine calls and the table of routines started by name.
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineTable.h"

namespace engine {

namespace {
struct NamedRoutine {
    // The class the routine was registered for. One name can have several entries, one for each
    // class.
    std::type_index type;
    detail::RoutineMaker make;
};

// Registrations describe classes, not a run, so they live for the process like type registries.
std::unordered_map<std::string, std::vector<NamedRoutine>>& table() {
    // A function-local static is built on first use, so registrations made during static
    // initialization find the table ready.
    static std::unordered_map<std::string, std::vector<NamedRoutine>> t;
    return t;
}

// Logs the missing scheduler under the calling function's name and returns null; callers then do
// nothing more or return an empty handle.
RoutineScheduler* SchedulerFor(const Behaviour& b, const char* call) {
    RoutineScheduler* s = RoutineScheduler::Find();
    if (!s) Log::Errorf("{} on '{}': the engine has no routine scheduler", call, b.name());
    return s;
}
}  // namespace

void detail::RegisterRoutineMaker(std::type_index type, std::string_view name, RoutineMaker make) {
    auto& list = table()[std::string(name)];
    for (auto& n : list)
        if (n.type == type) {
            n.make = std::move(make);  // registering again (a second Register call) replaces
            return;
        }
    list.push_back({type, std::move(make)});
}

RoutineHandle Behaviour::StartRoutine(Routine r) {
    RoutineScheduler* s = SchedulerFor(*this, "StartRoutine");
    return s ? s->Start(*this, std::move(r)) : RoutineHandle{};
}

// Looks the name up in two steps: the entry for this object's exact class first, then the others
// in order of registration until a maker returns a routine.
RoutineHandle Behaviour::StartRoutine(std::string_view name, const Variant& arg) {
    RoutineScheduler* s = SchedulerFor(*this, "StartRoutine");
    if (!s) return {};
    auto it = table().find(std::string(name));
    if (it != table().end()) {
        // Taken from the object itself, so it is the most derived class and not Behaviour.
        const std::type_index self(typeid(*this));
        const NamedRoutine* pick = nullptr;
        for (auto& n : it->second)
            if (n.type == self) pick = &n;
        std::optional<Routine> r;
        if (pick) r = pick->make(*this, arg);
        for (auto& n : it->second) {
            if (r) break;
            r = n.make(*this, arg);  // a base class's registration: the maker's cast decides
        }
        // An empty optional means no maker accepted this object and falls through to the error
        // below; a routine that is present but invalid ends the call here.
        if (r) {
            if (!r->valid()) return {};  // the maker logged why
            // The name goes along with the routine, unlike in the overload that takes a Routine
            // directly.
            return s->Start(*this, std::move(*r), std::string(name));
        }
    }
    Log::Errorf("Routine '{}' couldn't be started: '{}' has no routine of that name", name, this->name());
    return {};
}

void Behaviour::StopRoutine(const RoutineHandle& h) {
    if (RoutineScheduler* s = SchedulerFor(*this, "StopRoutine")) s->Stop(*this, h);
}

void Behaviour::StopRoutine(std::string_view name) {
    if (RoutineScheduler* s = SchedulerFor(*this, "StopRoutine")) s->StopByName(*this, name);
}

void Behaviour::StopAllRoutines() {
    if (RoutineScheduler* s = SchedulerFor(*this, "StopAllRoutines")) s->StopAll(*this);
}

}  // namespace engine
