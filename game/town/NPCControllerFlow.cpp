// The steps a dialogue line gives an NPC figure: walk on, walk off, turn, emote, animate. Rules:
//  - a walk crosses the flow distance (the screen width in the town, 580 on a route) in 3 s,
//    unless the line gives its own time ("show=2": 2 s) or speed ("showx2": twice as fast);
//  - in the town the figure walks in the scroll content's local space, on a route in world space;
//  - a number the line gives that does not read as one counts as none, with one log line: a
//    dialogue table typo must not stop the conversation.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

namespace {
constexpr float kDefaultWalkTime = 3.0f;
constexpr float kBattleFlowDistance = 580.0f;
// How far one unit of a "show" direction's number moves the stopping point: "left=2" adds 160 on a
// route and 300 elsewhere.
constexpr float kBattleIndexStep = 80.0f;
constexpr float kTownIndexStep = 150.0f;

std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Empty pieces are dropped, so "show=" gives one part and "=2" gives only "2". Two parts therefore
// mean there was text on both sides of a separator, which the callers rely on before they read
// parts[1].
std::vector<std::string> Split(std::string_view text, char at) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(at, start);
        const std::string_view part =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!part.empty()) out.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

/// A decimal number; 0 (logged) when the text does not read as a finite one.
float ReadNumber(std::string_view text, std::string_view where) {
    // from_chars skips no leading blanks, so the text is trimmed first. It also takes no plus
    // sign: "+2" is logged and read as 0.
    const std::string t = Trim(text);
    float value = 0.0f;
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, value);
    // The end check refuses trailing text such as "2s", and the finite check is needed because
    // from_chars accepts "inf" and "nan".
    if (t.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        engine::Log::Warningf("The dialogue step '{}' has the number '{}', which is not one; 0 is used",
                              where, text);
        return 0.0f;
    }
    return value;
}

MainController::State MainState() {
    MainController* main = MainController::Instance();
    // Without a MainController the state is NONE, which counts as neither town nor route.
    return main ? main->CurState() : MainController::State::NONE;
}

bool InTown() {
    return MainState() == MainController::State::VILLAGE;
}

bool InBattle() {
    return MainState() == MainController::State::BATTLE;
}

float ScreenWidth() {
    InitController* init = InitController::Instance();
    const float w = init ? init->CurrentScreenSize().x : 0.0f;
    // The result is always above 0, which TweenWalkTo needs because it divides by the flow
    // distance.
    return w > 0.0f ? w : 1080.0f;
}

float FlowDistance() {
    // Only the battle state uses the fixed distance; every other state, not just the town, takes
    // the screen width.
    return InBattle() ? kBattleFlowDistance : ScreenWidth();
}

float IndexStep() {
    return InBattle() ? kBattleIndexStep : kTownIndexStep;
}

// The left edge of the visible stretch, from which the walks are measured. In the town, page 2 on
// a 1080 wide screen gives x 2160; on a route with the camera at x 1000 it is 1000 - 290 = 710. In
// other states it is the origin.
engine::Vector3 SpawnPosition() {
    if (InTown()) {
        VillageController* town = VillageController::Instance();
        const float index = town ? static_cast<float>(town->currentFocusIndex) : 0.0f;
        return {ScreenWidth() * index, -10.0f, 0.0f};
    }
    if (InBattle()) {
        engine::Camera* camera = engine::Camera::main();
        BattleController* battle = BattleController::Instance();
        const engine::Vector3 spawn = battle ? battle->SpawnPos() : engine::Vector3{};
        const float x = camera ? camera->transform()->position().x : 0.0f;
        return {x - FlowDistance() / 2.0f, spawn.y, spawn.z};
    }
    return {};
}

/// "left=2" -> ("left", 2); the number is 0 when absent.
std::pair<std::string, float> ReadDirection(const std::string& direction) {
    const std::vector<std::string> parts = Split(direction, '=');
    if (parts.empty()) return {std::string(), 0.0f};
    const std::string side = Trim(parts[0]);
    return {side, parts.size() >= 2 ? ReadNumber(parts[1], direction) : 0.0f};
}
}  // namespace

// Splits the line's value into a command and an optional number, runs the command, and for a walk
// asks the dialogue box to wait. An unknown command does nothing beyond clearing the state.
void NPCController::Flow(const Dialogue::Flow& flow) {
    setCurState(State::NONE);
    const std::string action = flow.action.value_or("");
    std::vector<std::string> parts = Split(flow.value, '=');
    useAlternateFWS = parts.size() >= 2;
    alternateFWSIsMulti = false;
    if (!useAlternateFWS) {
        // Tried only when there is no '='. None of the commands contains an 'x', so the split
        // cannot cut one apart; a new command with that letter would break here.
        parts = Split(flow.value, 'x');
        useAlternateFWS = alternateFWSIsMulti = parts.size() >= 2;
    }
    const std::string command = parts.empty() ? std::string() : Trim(parts[0]);
    const bool walk = command == "show" || command == "hide";
    // Read for walks only. Other commands leave the old number in place, which does no harm, as
    // each walk works out useAlternateFWS and its number afresh.
    if (walk && useAlternateFWS) alternateFWS = ReadNumber(parts[1], flow.value);
    if (command == "show") {
        isPasserby = true;
        // An earlier "hide" may have switched the figure off in Disable, so it is switched on
        // before the walk starts.
        setEnabled(true);
        Flow_Show(action);
    } else if (command == "hide") {
        Flow_Hide(action);
    } else if (command == "flip") {
        if (action == "left")
            setIsFacingLeft(true);
        else if (action == "right")
            setIsFacingLeft(false);
        else
            setIsFacingLeft(!IsFacingLeft());
    } else if (command == "emotion") {
        // The amount -1 has a size of at least 0.5, so a scripted emotion shows the extra form of
        // the bubble.
        ShowEmotion(action, 0, -1.0f);
    } else if (command == "animation") {
        engine::SkeletonAnimation* skel = SkelAnim();
        engine::AnimationState* state = skel ? skel->state() : nullptr;
        // An animation the skeleton lacks is skipped, and what was playing goes on.
        if (state && state->HasAnimation(action)) {
            if (state->HasAnimation(DEFAULT_ANIM)) {
                state->SetAnimation(0, DEFAULT_ANIM, false);
                state->AddAnimation(0, action, true, 0.0f);
            } else {
                state->SetAnimation(0, action, true);
            }
        }
    }
    if (!walk) return;
    // The box waits for the walk before it goes on, but only on a line that shows no text.
    UIDialogueController* box = UIDialogueController::Instance();
    if (box && box->CanAddShowHideListener()) {
        engine::Ref<UIDialogueController> ref(box);
        onShowHide = [ref](NPCController* npc) {
            if (UIDialogueController* b = ref.get()) b->OnNPCShowHide(npc);
        };
        // One more move to wait for. The matching report comes from TellShowHide when the walk
        // completes.
        box->setNpcShowHideListener(box->NpcShowHideListener() + 1);
    }
}

// Seconds for one full flow distance, not for the actual walk: "show=2" gives 2, "showx2" gives 3
// / 2 = 1.5. Zero, negative and unreadable numbers fall back to 3, which also keeps the division
// away from zero.
float NPCController::FlowWalkTime() const {
    if (!useAlternateFWS || !(alternateFWS > 0.0f)) return kDefaultWalkTime;
    return alternateFWSIsMulti ? kDefaultWalkTime / alternateFWS : alternateFWS;
}

namespace {
// Uses the same space as TweenWalkTo, which measures from the position set here; the two must
// change together.
void PlaceAt(NPCController& npc, engine::Vector3 p) {
    if (InBattle())
        npc.transform()->setPosition(p);
    else
        npc.transform()->setLocalPosition(p);
}

/// Told once: the box drops its count of awaited moves when the figure reports.
void TellShowHide(NPCController& npc) {
    // The callback is taken out and the slot cleared before the call, so a callback that sets a
    // new onShowHide does not have it wiped afterwards.
    std::function<void(NPCController*)> told = std::move(npc.onShowHide);
    npc.onShowHide = nullptr;
    if (told) told(&npc);
}
}  // namespace

// The side names where the figure comes from, so "left" makes it face right. With a 1080 wide
// screen on page 0, "left=1" walks from -100 to 540 + 150 = 690, and "right=1" from 1180 to the
// same 690. Without a side it walks from the left edge to the middle and the number is ignored.
void NPCController::Flow_Show(const std::string& direction) {
    // Stops a walk still under way, which would otherwise go on moving the same transform.
    engine::Tweens::KillTarget(transform());
    const auto [side, number] = ReadDirection(direction);
    const engine::Vector3 spawn = SpawnPosition();
    const float distance = FlowDistance();
    engine::Vector3 start = spawn;
    engine::Vector3 target = spawn;
    target.x += distance / 2.0f;
    if (side == "left") {
        setIsFacingLeft(false);
        start.x = spawn.x - 100.0f;
        target.x += number * IndexStep();
    } else if (side == "right") {
        setIsFacingLeft(true);
        start.x = spawn.x + distance + 100.0f;
        target.x += number * IndexStep();
    }
    PlaceAt(*this, start);
    engine::Ref<NPCController> self(this);
    TweenWalkTo(target).OnComplete(this, [self] {
        if (NPCController* npc = self.get()) {
            TellShowHide(*npc);
            npc->PlayAnim_Idle();
        }
    });
}

// Walks from wherever the figure stands. Here the number is a plain distance from the named edge,
// not index steps: at width 1080 "right=200" ends at 880, while "right" alone ends at 1180, out of
// view. Without a side the target is the left edge and the facing stays.
void NPCController::Flow_Hide(const std::string& direction) {
    engine::Tweens::KillTarget(transform());
    const auto [side, number] = ReadDirection(direction);
    engine::Vector3 target = SpawnPosition();
    if (side == "left") {
        setIsFacingLeft(true);
        target.x += number > 0.0f ? number : -100.0f;
    } else if (side == "right") {
        setIsFacingLeft(false);
        const float distance = FlowDistance();
        target.x += number > 0.0f ? distance - number : distance + 100.0f;
    }
    engine::Ref<NPCController> self(this);
    TweenWalkTo(target).OnComplete(this, [self] {
        if (NPCController* npc = self.get()) {
            TellShowHide(*npc);
            npc->Disable();
        }
    });
}

engine::Tween NPCController::TweenWalkTo(engine::Vector3 target) {
    PlayAnim_Walk();
    engine::Transform* t = transform();
    const bool world = InBattle();
    const engine::Vector3 from = world ? t->position() : t->localPosition();
    const float dx = target.x - from.x, dy = target.y - from.y, dz = target.z - from.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Time grows with distance, so the speed is the same for every walk: from -100 to 540 at width
    // 1080 takes 640 / 1080 * 3, about 1.8 s.
    const float seconds = length / FlowDistance() * FlowWalkTime();
    engine::Tween walk =
        world ? engine::Tweens::Move(t, target, seconds) : engine::Tweens::LocalMove(t, target, seconds);
    walk.SetEase(engine::Ease::Linear);
    return walk;
}

// In the town a figure with a home is not switched off but put back on its village spot.
void NPCController::Disable() {
    engine::Transform* home = villageParent.get();
    if (InTown() && home) {
        // The parent comes first, because the local position set next is relative to it.
        transform()->SetParent(home, false);
        transform()->setLocalPosition(villagePosInit);
        setIsFacingLeft(true);
        PlayAnim_Idle();
        return;
    }
    setEnabled(false);
}
