// The knight's state entries, his set-ups, the animation choices and the two routines that end a
// route: the defeat and the victory. Both move the battle on to its result; every state change of
// the battle resets its speed, so a route that ends while slowed ends at normal speed.
#include <cmath>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/battle/AilmentController.h"
#include "game/battle/BattleController.h"
#include "game/battle/ItemController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/TreasureController.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/Instant.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/Yielders.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/effects/ParticleController.h"
#include "game/quests/UIDeliveryScrollController.h"
#include "game/skills/SpellBook.h"
#include "game/skills/UISkillController.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"

using Quillora::AnimationType;

namespace {
// PlayerControllerSkills.cpp has a function of the same name; the unnamed namespaces keep the two
// apart, so a change to the rule has to be made in both.
bool ConversationOpen() {
    UIDialogueController* box = UIDialogueController::Instance();
    return box && box->isActiveAndEnabled();
}
}  // namespace

// ---------------------------------------------------------------- states

void PlayerController::setCurState(State state) {
    // Repeated requests end here. Update asks for DEFEATED on each frame that reports zero health,
    // and without this test each request would start another Defeated routine.
    if (state == curState_) return;
    // Kept before the change, since GET_UP asks below which state he is rising from.
    prevState_ = curState_;
    curState_ = state;
    // The runner works only in BATTLE and KNOCKBACK, so entering any other state switches it off.
    if (RunnerController* r = runner()) r->setEnabled(state == State::BATTLE || state == State::KNOCKBACK);
    isAttacking = false;
    // The dust is stopped on every change, and the states in which he moves switch it on again
    // below.
    SetWalkDust(false);
    if (state == State::DEFEATED) engine::AudioManager::Get().StopMusic(1.0f);
    ScPlayerAnimationController* queue = pAnimController.get();
    switch (state) {
        case State::SLEEP:
        case State::ATTACK:
            break;
        case State::GET_UP:
            // Only a rise from defeat inside a battle queues an animation here; a rise from
            // victory changes the state without one.
            if (InBattle() && prevState_ == State::DEFEATED && queue)
                queue->AddAnimQueue(defeatUpAnim, false, AnimationType::FULL_BODY, 110);
            break;
        case State::IDLE:
            if (!InBattle()) {
                if (queue) queue->AddAnimQueue(idleAnim, true, AnimationType::FULL_BODY, 50);
                break;
            }
            // With an NPC taking part in the battle, the skill buttons are hidden while he stands
            // idle.
            if (NPCController::battleNPC())
                if (UIVillageController* town = UIVillageController::Instance()) town->ShowSkillBtn(false);
            if (queue) queue->AddAnimQueue(battleIdleAnim, true, AnimationType::FULL_BODY, 50);
            if (UIDeliveryScrollController::Instance()) {
                std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
                BattleController* battle = BattleController::Instance();
                MainController* main = MAIN_GAME();
                // The parcel is handed over only if a named delivery is under way, the battle is
                // over and the quest is still found by that name. An empty name counts as no
                // delivery.
                if (slot && slot->curDelivery && !slot->curDelivery->name.empty() && battle &&
                    battle->IsOver() && main && main->GetDeliveryQuestByName(slot->curDelivery->name))
                    PlayGiveAnim();
            }
            break;
        case State::WALK:
            SetWalkDust(true);
            if (queue) queue->AddAnimQueue(walkAnim, true, AnimationType::FULL_BODY, 50);
            break;
        case State::BATTLE: {
            auto stats = ProcessedCharStats();
            // No dust while something immobilises him, as he stands still then. Missing stats are
            // read as free to move.
            SetWalkDust(!stats || stats->immobilizeCount < 1);
            SetFacing(true);
            CheckRunAnim();
            break;
        }
        case State::KNOCKBACK:
            SetWalkDust(false);
            if (RunnerController* r = runner()) r->setCurState(RunnerController::State::Knockback);
            break;
        case State::DEFEATED:
        case State::VICTORY:
            SetWalkDust(false);
            ResetSkills();
            // Set outright, because ResetSkills restores the speed only if a charge was running
            // and he was not stunned.
            moveMulti = 1.0f;
            if (RunnerController* r = runner()) r->setEnabled(false);
            // The ending routine starts only on an active object; the changes above are made in
            // either case.
            if (gameObject()->activeInHierarchy())
                StartRoutine(state == State::DEFEATED ? Defeated() : Victory());
            break;
    }
}

// ---------------------------------------------------------------- set-ups

void PlayerController::Init() {
    // Written directly and not through setCurState, so no defeat routine starts and the music is
    // not stopped. DEFEATED is also one of the two states from which GetUp will raise him.
    curState_ = State::DEFEATED;
    moveMulti = 1.0f;
    // Seeded from the calendar clock, which a headless run fixes: every route replays alike.
    engine::Random::InitState(static_cast<std::uint32_t>(Instant::RandomSeed()));
    if (RunnerController* r = runner()) r->setEnabled(false);
    // Comes before ResetVars, which in a battle reads the regeneration rate from these stats.
    if (const auto& stats = charStats()) stats->InitPlayer();
    ResetVars();
}

// A new knight takes full stats and level 1. Unlike InitOld this does not go on to Init, so state,
// random seed and timers are left alone.
void PlayerController::InitNew() {
    if (const auto& stats = charStats()) stats->Init(true);
    setLevel(1);
}

void PlayerController::InitOld() {
    const auto& stats = charStats();
    if (stats) stats->Init(true);
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Without a save slot there is nothing to restore; he keeps the stats from Init(true) and gets
    // the common set-up.
    if (!slot) {
        Init();
        return;
    }
    setLevel(slot->level);
    // The saved level is raised to at least 1: a slot holding 0 gives a knight of level 1.
    setLevel(std::max(level, 1));
    if (stats) {
        // The slot keeps totals; the block keeps the points added over the class's base.
        const auto added = [&](int saved, CharData::Stat::Type type, int& into) {
            // A saved 15 over a stat value of 10 stores 5 added points. A saved 0 or less counts
            // as not stored and leaves the added points alone. Rounding to the nearest whole
            // number keeps a small float error from costing a point.
            if (saved > 0)
                into =
                    static_cast<int>(std::nearbyint(static_cast<float>(saved) - stats->GetStatValue(type)));
        };
        // The differences are taken after Init(true) and the level, and before this method puts
        // any equipment on.
        added(slot->STR, CharData::Stat::Type::Strength, stats->addSTR);
        added(slot->AGI, CharData::Stat::Type::Agility, stats->addAGI);
        added(slot->INT, CharData::Stat::Type::Intelligence, stats->addINT);
        added(slot->VIT, CharData::Stat::Type::Vitality, stats->addVIT);
        stats->statsChanged = true;
    }
    if (InventoryController* inv = inventory()) {
        // The list is copied, so the loop stays valid even if equipping a piece changes the slot's
        // own list.
        const std::vector<std::string> ids = slot->equipmentIDs;
        bool dualIsOn = false;
        for (const std::string& id : ids) inv->Equip(id, dualIsOn);
    }
    // A slot that never stored health (-1) keeps the full health Init(true) gave.
    if (stats && slot->HP >= 0.0f) stats->setHP(slot->HP);
    // Last, so the common set-up finds level, points, equipment and health in place. It leaves him
    // in DEFEATED until GetUp or another state change.
    Init();
}

void PlayerController::ResetVars() {
    // Outside a battle the timer starts from the fixed regenRate, inside one from the stats' own
    // rate, matching the two rates that Update passes to RegenHP.
    if (!InBattle()) {
        regenHPTimer = regenRate;
        return;
    }
    const auto& stats = charStats();
    regenHPTimer = stats ? stats->HPREGENRATE() : 0.0f;
}

float PlayerController::GetUp() {
    if (!InBattle()) return 0.0f;
    const auto& stats = charStats();
    // Health below 1 is lifted to 1 before the state changes. This happens in a battle whatever
    // state he is in, even if the next line then returns 0.
    if (stats && stats->HP() < 1.0f) stats->setHP(1.0f);
    if (curState_ != State::VICTORY && curState_ != State::DEFEATED) return 0.0f;
    // Chosen before the state change, which overwrites curState_. The result is the length in
    // seconds of that animation, or 0 without a figure.
    const std::string anim = curState_ == State::VICTORY ? victoryDownAnim : defeatUpAnim;
    setCurState(State::GET_UP);
    engine::SkeletonAnimation* figure = SkelAnim();
    return figure && figure->state() ? figure->state()->GetDuration(anim) : 0.0f;
}

void PlayerController::ResetSkills() {
    // The charge goes first. setIsShielded then finds it off and picks the plain shield ending,
    // subject to its knockback and conversation checks.
    setIsCharged(false);
    setIsShielded(false);
    if (UIVillageController* town = UIVillageController::Instance())
        town->TransitionSkillBtn(false, true, 0.0f);
}

void PlayerController::ContinueBattle(bool addBatchCount) {
    if (!InBattle()) return;
    BattleController* battle = BattleController::Instance();
    // The NPC, the batch count and the buttons are handled only if the battle itself is in its
    // BATTLE state; the knight starts moving again in either case.
    if (battle && battle->CurState() == BattleController::State::BATTLE) {
        NPCController::setBattleNPC(nullptr);
        if (addBatchCount) {
            engine::Ref<BattleController> ref(battle);
            // The NPC walks off before the next batch comes.
            engine::Tweens::DelayedCall(battle, 2.0f, [ref] {
                BattleController* b = ref.get();
                if (!b) return;
                engine::Log::Infof("add batch count1: {}", b->BatchCount());
                // The count is read when the delay is over and not when it was requested, so
                // changes made in those two seconds are kept and one is added to them.
                b->setBatchCount(b->BatchCount() + 1);
                engine::Log::Infof("add batch count2: {}", b->BatchCount());
            });
        }
        if (UIVillageController* town = UIVillageController::Instance())
            town->TransitionSkillBtn(true, false, 0.0f);
    }
    // Its call to CheckRunAnim has no effect while he is outside BATTLE and no conversation is
    // open; the state entry on the next line makes the choice again.
    ResetMoveMulti();
    setCurState(State::BATTLE);
}

// Sets the multiplier at once, without easing, and marks the stats as changed. A tween from
// ResetMoveMulti that is still running is not stopped here.
void PlayerController::ChangeMoveMulti(float value) {
    moveMulti = value;
    if (const auto& stats = charStats()) stats->statsChanged = true;
}

void PlayerController::ResetMoveMulti() {
    if (RunnerController* r = runner()) r->setCanRun(true);
    // An earlier tween is ended first, so that two of them never write moveMulti in turn.
    moveMultiTween_.Kill();
    engine::Ref<PlayerController> self(this);
    // Eases from the present multiplier to 1 in half a second. The id on the tween is how
    // OnRunnerStateChanged stops it when the knight is immobilised.
    moveMultiTween_ = engine::Tweens::To(
                          this, [self] { return self ? self->moveMulti : 1.0f; },
                          [self](float v) {
                              if (PlayerController* k = self.get()) k->moveMulti = v;
                          },
                          1.0f, 0.5f)
                          .SetId("move_multi_revert_tween");
    CheckRunAnim();
    SetWalkDust(true);
}

// The figure is turned by the sign of its x scale, which is always set to 1 or -1; another width
// given to it is lost, while y and z are kept.
void PlayerController::SetFacing(bool isRight) {
    engine::Transform* t = transform();
    engine::Vector3 s = t->localScale();
    t->setLocalScale({isRight ? 1.0f : -1.0f, s.y, s.z});
    if (ParticleController* dust = walkDust_.get())
        dust->transform()->setLocalRotation(isRight ? 0.0f : -180.0f);
}

void PlayerController::ResetPos() {
    engine::Transform* t = transform();
    const float oldX = t->position().x;
    engine::Vector3 local = t->localPosition();
    t->setLocalPosition({minX, local.y, local.z});
    // minX is a local coordinate, so the world x is read again after the move. Items, checkpoint
    // and chest receive the old and the new world value and can follow the same shift.
    const float newX = t->position().x;
    ItemController::ReposActiveItems(oldX, newX);
    if (BattleController* battle = BattleController::Instance()) battle->ReposCheckpoint(oldX, newX);
    if (TreasureController* chest = TreasureController::Instance()) chest->Repos(oldX, newX);
}

void PlayerController::SetWalkDust(bool on) {
    if (!on) {
        if (ParticleController* dust = walkDust_.get()) dust->setEnabled(false);
        // The reference is emptied as well, since a later switch-on spawns new dust only when it
        // finds none held.
        walkDust_.reset();
        return;
    }
    // One dust loop at a time: switching on while it runs changes nothing, so callers need not
    // track it.
    if (walkDust_) return;
    walkDust_ = engine::Ref<ParticleController>(ParticleController::Spawn(
        ParticleController::Type::WalkDustLoop, true, {0.0f, 0.0f, 0.0f}, transform()));
}

// Works like the walking dust but with its own reference, so the two can be switched
// independently.
void PlayerController::SetKnockbackDust(bool on) {
    if (!on) {
        if (ParticleController* dust = knockbackDust_.get()) dust->setEnabled(false);
        knockbackDust_.reset();
        return;
    }
    if (knockbackDust_) return;
    knockbackDust_ = engine::Ref<ParticleController>(ParticleController::Spawn(
        ParticleController::Type::KnockbackDust, true, {0.0f, 0.0f, 0.0f}, transform()));
}

// ---------------------------------------------------------------- animation choices

void PlayerController::CheckRunAnim() {
    // The first match wins: an open conversation gives idle, a state other than BATTLE gives
    // nothing, a finished game gives running, and then come charge, shield and the runner's own
    // state. Callers must change flags and state before calling.
    ScPlayerAnimationController* queue = pAnimController.get();
    if (!queue) return;
    if (ConversationOpen()) {
        queue->AddAnimQueue(idleAnim, true, AnimationType::FULL_BODY, 50);
        return;
    }
    if (curState_ != State::BATTLE) return;
    BattleController* battle = BattleController::Instance();
    if (battle && battle->gameIsEnd) {
        queue->AddAnimQueue(runAnim, true, AnimationType::FULL_BODY, 50);
        return;
    }
    RunnerController* r = runner();
    // Charge and shield take the upper body only, and having both on has an animation of its own.
    // Full-body running is not asked for while either is on.
    if (_isCharged)
        queue->AddAnimQueue(_isShielded ? ON_CHARGE_SHIELD_ANIM : ON_CHARGE_ANIM, false,
                            AnimationType::UPPER_BODY, 60);
    else if (_isShielded)
        queue->AddAnimQueue(ON_SHIELD_ANIM, false, AnimationType::UPPER_BODY, 50);
    else if (r && r->curState() == RunnerController::State::Run)
        queue->AddAnimQueue(runAnim, true, AnimationType::FULL_BODY, 90);
    else
        queue->AddAnimQueue(KnockbackAnim(), false, AnimationType::FULL_BODY, 60);
}

std::string PlayerController::KnockbackAnim() {
    // A custom animation wins over the shielded one, which wins over the default.
    // PlayAnimWithDefault calls this too, to recognise a knockback by its name.
    if (!customKnockbackAnim.empty()) return customKnockbackAnim;
    if (_isShielded) return "knockbackShieldup";
    return _knockbackAnim;
}

// Has a side effect: each successful call moves the index on, so calling it just to look up a name
// would skip an attack. With three animations the calls give the first, second, third and then the
// first again.
std::string PlayerController::AttackAnim() {
    const AttackAnimInfo* chosen = nullptr;
    for (const AttackAnimInfo& info : attackAnimsInfos)
        if (info.weaponType == weaponInfo.weaponType) {
            chosen = &info;
            break;
        }
    // A weapon type without an entry of its own uses the first entry; with no entries at all the
    // name is empty.
    if (!chosen && !attackAnimsInfos.empty()) chosen = &attackAnimsInfos.front();
    if (!chosen || chosen->attackAnims.empty()) return {};
    const int count = static_cast<int>(chosen->attackAnims.size());
    // The index is shared by the weapon types. After a set of four it may stand at 3, and a switch
    // to a set of two starts again at 0.
    if (attackAnimIndex < 0 || attackAnimIndex >= count) attackAnimIndex = 0;
    std::string name = chosen->attackAnims[static_cast<std::size_t>(attackAnimIndex)];
    attackAnimIndex = attackAnimIndex + 1 >= count ? 0 : attackAnimIndex + 1;
    return name;
}

void PlayerController::PlayAttackAnim() {
    if (isAttacking || _isCharged) return;
    auto stats = ProcessedCharStats();
    if (stats && stats->muteAttackCount > 0) return;
    isAttacking = true;
    // isAttacking may have been cleared by a knockback or a state change while the old routine
    // still waits. Left running, that routine would clear the flag in the middle of the new
    // attack.
    if (playAtkAnim_.isRunning()) StopRoutine(playAtkAnim_);
    if (gameObject()->activeInHierarchy()) playAtkAnim_ = StartRoutine(AttackRoutine());
}

engine::Routine PlayerController::AttackRoutine() {
    // Comes before AttackAnim, which moves the index on. Index 0 plays sound 1, index 1 sound 2
    // and index 2 sound 1 again.
    if (MainController* main = MAIN_GAME())
        main->PlayAudio(PLAYER_ATTACK_MELEE_STR + std::to_string(attackAnimIndex % 2 + 1), true);
    const std::string anim = AttackAnim();
    float length = 0.0f;
    if (!anim.empty()) {
        if (ScPlayerAnimationController* queue = pAnimController.get())
            queue->AddAnimQueue(anim, false, AnimationType::UPPER_BODY, 55);
        engine::SkeletonAnimation* figure = SkelAnim();
        if (figure && figure->state()) length = figure->state()->GetDuration(anim);
    }
    co_await Yielders::Get(length);
    RunnerController* r = runner();
    // The state is asked again after the wait. He goes back to running only if the runner still
    // runs and neither charge nor shield began meanwhile, since their animations should stay.
    if (r && r->curState() == RunnerController::State::Run && !_isCharged && !_isShielded) CheckRunAnim();
    isAttacking = false;
}

void PlayerController::PlayKnockbackAnim() {
    ScPlayerAnimationController* queue = pAnimController.get();
    if (!queue) return;
    // A fatal blow shows the fall instead of a knockback, in the sticky mode that Defeated uses as
    // well.
    if (IsDead())
        queue->AddAnimQueue(defeatDownAnim, false, AnimationType::FULL_BODY_STICKY, 99);
    else
        queue->AddAnimQueue(KnockbackAnim(), false, AnimationType::FULL_BODY, 80);
}

// Plays directly on the figure, past the animation queue, and returns the length of what was
// really played, or 0 if nothing was.
float PlayerController::PlayAnimWithDefault(const std::string& anim, bool isLoop) {
    engine::SkeletonAnimation* figure = SkelAnim();
    engine::AnimationState* state = figure ? figure->state() : nullptr;
    if (!state) return 0.0f;
    // The default animation goes on track 0 and the wanted one on track 1 above it.
    if (state->HasAnimation(DEFAULT_ANIM_STR)) state->SetAnimation(0, DEFAULT_ANIM_STR, false);
    // A custom animation takes the place of whatever was asked for and always loops, whatever
    // isLoop says. Only the current knockback animation is exempt.
    const bool own = customAnim.empty() || anim == KnockbackAnim();
    const std::string& played = own ? anim : customAnim;
    if (!state->HasAnimation(played)) return 0.0f;
    state->SetAnimation(1, played, own ? isLoop : true);
    return state->GetDuration(played);
}

void PlayerController::PlayFullBodyAnim(const std::string& anim, bool loop) {
    engine::SkeletonAnimation* figure = SkelAnim();
    engine::AnimationState* state = figure ? figure->state() : nullptr;
    // An unknown name leaves the present animation running. The custom animation is not considered
    // here, unlike in PlayAnimWithDefault.
    if (!state || !state->HasAnimation(anim)) return;
    state->SetAnimation(0, anim, loop);
}

// ---------------------------------------------------------------- delivery hand-over

void PlayerController::PlayGiveAnim() {
    // The queue is switched off because the hand-over animation is set directly on the figure and
    // a queued one could replace it. ResetCompleted switches the queue on again.
    if (ScPlayerAnimationController* queue = pAnimController.get()) queue->setEnabled(false);
    if (engine::SkeletonAnimation* figure = SkelAnim(); figure && figure->state()) {
        // Removed before it is added, so playing the hand-over again does not make one event throw
        // two scrolls.
        figure->state()->Event.RemoveListener(this, &PlayerController::OnGiveAnimEvent);
        figure->state()->Event.AddListener(this, &PlayerController::OnGiveAnimEvent);
    }
    PlayAnimWithDefault(giveScrollAnim, false);
    // The scroll shows the parcel being handed over.
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    MainController* main = MAIN_GAME();
    GameData::StagePtr stage =
        slot && slot->curDelivery && main ? main->GetDeliveryQuestByName(slot->curDelivery->name) : nullptr;
    // The item shown in the HUD changes only when the quest was found; otherwise giveAnimItem
    // keeps its value.
    if (UIVillageController* hud = UIVillageController::Instance(); hud && stage)
        hud->giveAnimItem = stage->delivery.itemID;
    if (UIDeliveryScrollController* scroll = UIDeliveryScrollController::Instance()) scroll->Show(true);
    DialogueList::setDialogueRunning(false);
}

void PlayerController::OnGiveAnimEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name == RESET_COMPLETED_STR) {
        ResetWeapon();
        return;
    }
    if (e.name != "throw_scroll") return;
    // The holder goes under the knight's parent at his own position, so the scroll starts where he
    // stands but does not move along with him.
    engine::Transform* parent = transform()->parent();
    auto* holder = engine::GameObject::CreateWith<engine::RectTransform>(
        "Scroll", parent ? parent->gameObject() : nullptr);
    holder->transform()->setLocalPosition(transform()->localPosition());
    scrollParent = engine::Ref<engine::Transform>(holder->transform());
    engine::GameObject* tmpl = Quillora::Resources::Load<engine::GameObject>(
        "Prefabs/Delivery/delivery_scroll", CachedObjectTag::NONE);
    if (!tmpl) return;
    engine::GameObject* scroll = engine::Instantiate(tmpl, holder);
    scroll->setName("delivery_scroll");
    engine::Transform* st = scroll->transform();
    st->setLocalScale({1.5f, 1.5f, 1.5f});
    st->setLocalPosition({3.5f, 34.0f, 0.0f});
    if (auto* anim = scroll->GetComponentInChildren<engine::SkeletonAnimation>(true);
        anim && anim->state() && anim->state()->HasAnimation("scrollA_show_spin"))
        anim->state()->SetAnimation(0, "scrollA_show_spin", false);
    // The three moves are blendable because they overlap on one position and have to add up. x
    // goes from 3.5 to 103.5 in half a second; y rises from 34 to 84 in 0.2 seconds and then drops
    // by 80 to 4, so the last two moves end together.
    engine::Tweens::BlendableLocalMoveBy(st, {100.0f, 0.0f, 0.0f}, 0.5f).SetEase(engine::Ease::OutSine);
    engine::Tweens::BlendableLocalMoveBy(st, {0.0f, 50.0f, 0.0f}, 0.2f).SetEase(engine::Ease::OutQuad);
    engine::Ref<PlayerController> self(this);
    engine::Tweens::BlendableLocalMoveBy(st, {0.0f, -80.0f, 0.0f}, 0.3f)
        .SetEase(engine::Ease::InQuart)
        .SetDelay(0.2f)
        .OnComplete(this, [self] {
            if (PlayerController* k = self.get()) k->ShowScrollItem();
        });
}

void PlayerController::ShowScrollItem() {
    engine::Transform* holder = scrollParent.get();
    engine::Transform* st = holder ? holder->Find("delivery_scroll") : nullptr;
    auto* anim = st ? st->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    // Without a figure there is nothing to fade, so the holder is destroyed at once.
    if (!anim || !anim->skeleton()) {
        if (holder) engine::Object::Destroy(holder->gameObject());
        return;
    }
    if (anim->state() && anim->state()->HasAnimation("scrollA_show"))
        anim->state()->SetAnimation(0, "scrollA_show", false);
    engine::Ref<engine::SkeletonAnimation> ref(anim);
    engine::Ref<engine::Transform> holderRef(holder);
    // Fades the scroll out in half a second and then destroys the holder, taking the scroll with
    // it. The callbacks check their references, because the figure may go before the tween ends.
    engine::Tweens::To(
        anim, [ref] { return ref && ref->skeleton() ? ref->skeleton()->alpha() : 0.0f; },
        [ref](float a) {
            if (ref && ref->skeleton()) ref->skeleton()->setAlpha(a);
        },
        0.0f, 0.5f)
        .SetId(FADE_SCROLL_ANIM_STR)
        .OnComplete(this, [holderRef] {
            if (engine::Transform* h = holderRef.get()) engine::Object::Destroy(h->gameObject());
        });
}

// ---------------------------------------------------------------- weapon reset

void PlayerController::ResetWeapon() {
    engine::SkeletonAnimation* anim = SkelAnim();
    engine::AnimationState* state = anim ? anim->state() : nullptr;
    if (!state || !state->HasAnimation(RESET_WEAPON_STR)) {
        // Without the animation its event never comes; start-up must not wait for it.
        engine::Log::Warning("The knight's figure has no resetWeapon animation; reset reported at once");
        ResetCompleted();
        return;
    }
    // Removed before it is added, so several resets in a row still leave one listener.
    state->Event.RemoveListener(this, &PlayerController::OnSkeletonEvent);
    state->Event.AddListener(this, &PlayerController::OnSkeletonEvent);
    // The queue is stopped so that it cannot replace the reset animation, whose event is needed to
    // get to ResetCompleted.
    if (ScPlayerAnimationController* queue = pAnimController.get(); queue && queue->enabled())
        queue->setEnabled(false);
    state->SetAnimation(0, RESET_WEAPON_STR, false);
}

void PlayerController::OnSkeletonEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name != RESET_COMPLETED_STR) return;
    // The listener serves for one reset only; ResetWeapon adds it again for the next.
    if (engine::SkeletonAnimation* anim = SkelAnim(); anim && anim->state())
        anim->state()->Event.RemoveListener(this, &PlayerController::OnSkeletonEvent);
    ResetCompleted();
}

void PlayerController::ResetCompleted() {
    // Reports 370, 380 and so on up to 420, six steps in all; the steps are whole numbers that a
    // float holds exactly, so 420 is reached.
    for (float progress = 370.0f; progress <= 420.0f; progress += 10.0f)
        InitController::ReportProgress(progress);
    PlayAnimWithDefault(idleAnim, true);
    InitController* init = InitController::Instance();
    // DoneLoading is reported only while the game state has not begun, so a weapon reset during
    // play does not report it again.
    if (init && !init->isGameState()) init->DoneLoading(InitController::Knight::Battle);
    // Switched on after the idle animation is set, which ends the pause begun by ResetWeapon or
    // PlayGiveAnim.
    if (ScPlayerAnimationController* queue = pAnimController.get(); queue && !queue->enabled())
        queue->setEnabled(true);
}

// ---------------------------------------------------------------- routines

engine::Routine PlayerController::Defeated() {
    // The settings are locked before the first wait, so they cannot be opened while he falls.
    if (BattleController* battle = BattleController::Instance()) battle->canOpenSettings = false;
    if (UIVillageController* town = UIVillageController::Instance())
        if (engine::Button* b = town->settingBtn.get()) b->setInteractable(false);
    if (ScPlayerAnimationController* queue = pAnimController.get())
        queue->AddAnimQueue(defeatAnim, true, AnimationType::FULL_BODY_STICKY, 100);
    engine::SkeletonAnimation* figure = SkelAnim();
    const float length = figure && figure->state() ? figure->state()->GetDuration(defeatAnim) : 0.0f;
    co_await Yielders::Get(length);
    // The battle is looked up again, since it may have gone during the wait. The result comes
    // after one full length of the defeat animation, or without that delay if there is no figure.
    if (BattleController* battle = BattleController::Instance())
        battle->setCurState(BattleController::State::RESULT);
    co_await Yielders::Get(2.0f);
    // Two seconds after the result, items still lying about are removed without being collected,
    // whereas Victory collects them.
    ItemController::DisableAllActives();
    if (TreasureController* chest = TreasureController::Instance()) chest->setEnabled(false);
}

engine::Routine PlayerController::Victory() {
    if (ScPlayerAnimationController* queue = pAnimController.get())
        queue->AddAnimQueue(idleAnim, true, AnimationType::FULL_BODY, 50);
    // One frame passes before the battle's state is read, so a RESULT_TREASURE set in that time is
    // seen and not overwritten with RESULT.
    co_await engine::NextFrame{};
    BattleController* battle = BattleController::Instance();
    if (battle && battle->CurState() != BattleController::State::RESULT_TREASURE)
        battle->setCurState(BattleController::State::RESULT);
    // An empty name is no delivery.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        slot && slot->curDelivery && !slot->curDelivery->name.empty())
        slot->curDelivery->completed = true;
    co_await Yielders::Get(2.0f);
    ItemController::CollectAllActives();
}

engine::Routine PlayerController::MobilizePlayer() {
    while (true) {
        // Asked anew on each frame until the count is down to 0; missing stats end the wait too.
        // After that the buttons are checked and the speed eases back to 1.
        auto stats = ProcessedCharStats();
        if (!stats || stats->immobilizeCount <= 0) break;
        co_await engine::NextFrame{};
    }
    if (UISkillController* bar = UISkillController::Instance()) bar->CheckSkillUsability();
    ResetMoveMulti();
}

// ---------------------------------------------------------------- runner events and frames

void PlayerController::OnEnable() {
    // The base class goes first. The listeners added below are taken off again in OnDisable.
    Singleton<PlayerController>::OnEnable();
    // Only a search here: a missing figure is made on its first real use, not at start-up.
    auto* figure = GetComponentInChildren<engine::SkeletonAnimation>(true);
    // Only noted: the figure is made from the shipped template on first use, so play goes on.
    if (!figure) engine::Log::Info("Couldn't find a skelAnim for Player");
    if (figure && figure->state() && figure->state()->HasAnimation(sleepAnim))
        figure->state()->SetAnimation(0, sleepAnim, true);
    if (RunnerController* r = runner()) {
        // Taken off before it is added, so enabling the knight twice does not deliver each event
        // twice.
        r->onStateChanged.RemoveListener(this, &PlayerController::OnRunnerStateChanged);
        r->onStateChanged.AddListener(this, &PlayerController::OnRunnerStateChanged);
        r->onKnockback.RemoveListener(this, &PlayerController::OnRunnerKnockback);
        r->onKnockback.AddListener(this, &PlayerController::OnRunnerKnockback);
    }
    // Only a shield book present at this moment is connected; one added later does not report its
    // blocks until the knight is enabled again.
    if (SpellBook_Shield* shield = ShieldSpell()) {
        shield->onShieldUsed.RemoveListener(this, &PlayerController::OnShieldUsed);
        shield->onShieldUsed.AddListener(this, &PlayerController::OnShieldUsed);
    }
    engine::Ref<PlayerController> self(this);
    engine::Tweens::DelayedCall(this, 0.5f, [self] {
        PlayerController* k = self.get();
        // Searched again after half a second, so a figure made in the meantime gets its shadow
        // too. Without a figure, skeleton or main controller nothing is changed.
        auto* f = k ? k->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
        MainController* main = MAIN_GAME();
        if (!f || !f->skeleton() || !main) return;
        if (engine::Skeleton::Slot* shadow = f->skeleton()->FindSlot(SHADOW_STR))
            shadow->color.a = main->inGameAlpha;
    });
}

void PlayerController::OnDisable() {
    // The scroll's fade carries an id, so it can be stopped here without a handle being kept.
    engine::Tweens::Kill(engine::TweenId{std::string(FADE_SCROLL_ANIM_STR)});
    if (SpellBook_Shield* shield = ShieldSpell())
        shield->onShieldUsed.RemoveListener(this, &PlayerController::OnShieldUsed);
    if (RunnerController* r = runner()) {
        r->onStateChanged.RemoveListener(this, &PlayerController::OnRunnerStateChanged);
        r->onKnockback.RemoveListener(this, &PlayerController::OnRunnerKnockback);
    }
}

void PlayerController::OnRunnerStateChanged(RunnerController::State state) {
    if (state == RunnerController::State::Knockback) {
        // Ailments pause for the length of a knockback and go on when the runner runs again.
        if (AilmentController* a = ailment()) a->setEnabled(false);
        SetKnockbackDust(true);
    } else if (state == RunnerController::State::Run) {
        if (AilmentController* a = ailment()) a->setEnabled(true);
        // A knight killed by the blow enters DEFEATED here once his knockback is over, unless
        // Update has already put him there; the second request then does nothing.
        if (IsDead()) {
            setCurState(State::DEFEATED);
        } else {
            setCurState(State::BATTLE);
            if (ScPlayerAnimationController* queue = pAnimController.get())
                queue->AddAnimQueue(idleAnim, true, AnimationType::FULL_BODY, 50);
            auto stats = ProcessedCharStats();
            if (!stats || stats->immobilizeCount <= 0) {
                ResetMoveMulti();
            } else {
                // Either of these tweens would go on writing moveMulti and carry an immobilised
                // knight forward.
                engine::Tweens::Kill(engine::TweenId{std::string("buff_move_multi")});
                engine::Tweens::Kill(engine::TweenId{std::string("move_multi_revert_tween")});
                setIsCharged(false);
                // Has to follow setIsCharged(false), which can set the multiplier back to 1. In
                // the other order he would move while immobilised.
                moveMulti = 0.0f;
                if (RunnerController* r = runner()) r->setCanRun(false);
                // An older wait is stopped first, so that one MobilizePlayer at most brings the
                // speed back.
                if (mobilizePlayerCo_.isRunning()) StopRoutine(mobilizePlayerCo_);
                if (gameObject()->activeInHierarchy()) mobilizePlayerCo_ = StartRoutine(MobilizePlayer());
            }
        }
        SetKnockbackDust(false);
    }
    // A knockback starts or ends here: the charge and shield buttons follow it.
    if (UISkillController* bar = UISkillController::Instance()) bar->CheckSkillUsability();
}

void PlayerController::OnRunnerKnockback() {
    // A hit breaks off the attack, so PlayAttackAnim accepts the next one without waiting for the
    // old routine to finish.
    isAttacking = false;
}

void PlayerController::Update() {
    MainController* main = MAIN_GAME();
    if (!main) return;
    // Health comes back by the village's amount and fixed rate or by the battle's own stats,
    // depending on the game's state. In NONE nothing is updated.
    switch (main->CurState()) {
        case MainController::State::VILLAGE:
            RegenHP(static_cast<float>(RegenAmt()), regenRate);
            break;
        case MainController::State::BATTLE: {
            const auto& stats = charStats();
            // No health comes back once he is defeated; otherwise regeneration could lift him
            // above zero while the Defeated routine is still running.
            if (curState_ != State::DEFEATED && stats) RegenHP(stats->HPREGEN(), stats->HPREGENRATE());
            if (stats) {
                bool isZeroHP = false;
                stats->DepleteHP(isZeroHP);
                // This catches health that runs out without a knockback. It comes before the
                // automatic play.
                if (isZeroHP) setCurState(State::DEFEATED);
            }
            UpdateEndlessAI();
            break;
        }
        case MainController::State::NONE:
            break;
    }
}
