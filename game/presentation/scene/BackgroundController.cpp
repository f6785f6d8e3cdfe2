/*
 * Scrolls the layers of a parallax background and recycles their pieces. Awake places the strips
 * and builds the deco pools, so a deco layer needs its container by then; SetupBG can find it by
 * name. UpdateBG then steps the layers: a strip leapfrogs two pieces, while decos are switched off
 * past one edge and on again at the other. Given a positive layer speed, a negative speed argument
 * moves layers left, which the code calls advancing.
 */
#include "game/presentation/scene/BackgroundController.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/battle/BattleController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Instant.h"
#include "game/frame/MainController.h"
#include "game/presentation/scene/PlayerFollow.h"

// The object that carries this deco's picture. Pool building fills just one of the two references,
// so a flag that does not fit the layer gives null.
engine::GameObject* ParallaxObj::ActiveDeco::mainObj(bool isSkeleton) const {
    if (isSkeleton) {
        engine::SkeletonAnimation* s = skeleton.get();
        return s ? s->gameObject() : nullptr;
    }
    engine::SpriteRenderer* s = sprite.get();
    return s ? s->gameObject() : nullptr;
}

engine::Transform* ParallaxObj::ActiveDeco::mainObjTransform(bool isSkeleton) const {
    engine::GameObject* g = mainObj(isSkeleton);
    return g ? g->transform() : nullptr;
}

// Finds the first pool member whose own active flag is off, which is what marks a deco as free;
// null when all are out. The pointer leads into decoObjs and holds only until that list changes.
const ParallaxObj::ActiveDeco* ParallaxObj::GetDecoSprite() const {
    for (const ActiveDeco& d : decoObjs)
        if (engine::GameObject* g = d.mainObj(decoIsSkeleton); g && !g->activeSelf()) return &d;
    return nullptr;
}

engine::Transform* ParallaxObj::FirstPiece() const {
    if (type == Type::GAMEOBJECT) return bgGO ? bgGO->transform() : nullptr;
    return bg ? bg->transform() : nullptr;
}

engine::Transform* ParallaxObj::SecondPiece() const {
    if (type == Type::GAMEOBJECT) return supplementBgGO ? supplementBgGO->transform() : nullptr;
    return supplementBg ? supplementBg->transform() : nullptr;
}

namespace {
void SetLocalX(engine::Transform* t, float x) {
    engine::Vector3 p = t->localPosition();
    t->setLocalPosition({x, p.y, p.z});
}
void SetWorldX(engine::Transform* t, float x) {
    engine::Vector3 p = t->position();
    t->setPosition({x, p.y, p.z});
}
}  // namespace

float BackgroundController::CameraX() const {
    // The main controller's camera once it is known; before that (or in scenes without one)
    // the main camera itself.
    if (MainController* mc = mainGame.get())
        if (engine::Transform* cam = mc->camTransform()) return cam->position().x;
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->transform()->position().x : 0.0f;
}

// Entry and exit edges mirror each other around the camera: with the camera at 3 and DECO_EDGE at
// 10, isRight spawns at 13 and hides at -7.
float BackgroundController::spawnX(bool isRight) const {
    return CameraX() + (isRight ? DECO_EDGE : -DECO_EDGE);
}
float BackgroundController::hidePosX(bool isRight) const {
    return CameraX() + (isRight ? -DECO_EDGE : DECO_EDGE);
}

// Looks the component up once and remembers a miss too, so one added after the first call is not
// found.
PlayerFollow* BackgroundController::playerFollow() {
    if (!tryGetPlayerFollow) {
        tryGetPlayerFollow = true;
        playerFollow_ = engine::Ref<PlayerFollow>(GetComponent<PlayerFollow>());
    }
    return playerFollow_.get();
}

// Speed of the first main layer, or 1 when none is marked. Only a positive value is cached; zero
// or less is returned but searched for again next time.
float BackgroundController::MainParallaxSpeed() {
    if (mainParallaxSpeed > 0.0f) return mainParallaxSpeed;
    float v = 1.0f;
    for (const ParallaxObj& p : parallaxObjs)
        if (p.isMain) {
            v = p.speed;
            break;
        }
    if (v > 0.0f) mainParallaxSpeed = v;
    return v;
}

float BackgroundController::Gap(const ParallaxObj& p) const {
    return p.isRandom ? engine::Random::Range(p.minDist, p.maxDist) : p.maxDist;
}

void BackgroundController::Awake() {
    if (!parallaxObjs.empty()) {
        // Seeded before any pool is built, since gaps and looks are drawn there: equal seeds and
        // settings give the same starting decor.
        engine::Random::InitState(static_cast<std::uint32_t>(Instant::RandomSeed()));
        for (ParallaxObj& p : parallaxObjs) {
            p.distance = 0.0f;
            if (p.type == ParallaxObj::Type::Deco && p.decoIsSkeleton) {
                if (p.decoSkeletonObj)
                    if (auto* r = p.decoSkeletonObj->GetComponent<engine::SkeletonRenderer>())
                        p.isForward = r->sortingLayerName() == FORWARD_LAYER;
            } else if (p.type == ParallaxObj::Type::BG && p.bg) {
                p.isForward = p.bg->sortingLayerName() == FORWARD_LAYER;
            }
            if (p.type == ParallaxObj::Type::Deco) {
                BuildDecoPool(p);
                continue;
            }
            p.bgCount = 0;
            p.canRun = true;
            engine::Transform* first = p.FirstPiece();
            engine::Transform* second = p.SecondPiece();
            if (!first) continue;
            // The start position is also the wrap limit in StripStep. With fullBgWidth 20 and
            // bgWidthPerc 0.75, the first piece starts at -20 * 0.25 = -5 and the second one piece
            // width further, at -5 + 15 = 10.
            SetLocalX(first, -fullBgWidth * std::fabs(p.bgWidthPerc - 0.5f));
            if (second) SetLocalX(second, first->localPosition().x + fullBgWidth * p.bgWidthPerc);
        }
    }
    readyToStop_ = false;
    stopImmediate_ = false;
    engine::Vector3 lp = transform()->localPosition();
    transform()->setLocalPosition({lp.x, 0.0f, lp.z});
}

void BackgroundController::Start() {
    StartRoutine(FindMainGame());
}

engine::Routine BackgroundController::FindMainGame() {
    while (!CachedObject::MAIN_GAME()) co_await engine::NextFrame{};
    mainGame = engine::Ref<MainController>(CachedObject::MAIN_GAME());
}

// The argument is ignored. A moveSpeed of 3 gives -6, so a layer with speed 0.5 moves 3 units to
// the left per second.
void BackgroundController::UpdateBGMain(float /*value*/) {
    BattleController* battle = BattleController::Instance();
    if (!battle) {
        engine::Log::Warning("No battle to take the run speed from; the background stays");
        return;
    }
    UpdateBG(-2.0f * battle->moveSpeed);
}

// Binds each layer to a child container and gives both the order of the list. A container already
// set is kept; otherwise the first child whose name fits is taken and renamed to the layer's
// current index.
void BackgroundController::SetupBG() {
    const int count = static_cast<int>(parallaxObjs.size());
    engine::Transform* self = transform();
    for (int i = 0; i < count; ++i) {
        ParallaxObj& p = parallaxObjs[static_cast<std::size_t>(i)];
        const std::string indexed = std::to_string(i) + MINUS_STR + p.name;
        if (!p.container) {
            for (int c = 0; c < self->childCount(); ++c) {
                engine::Transform* child = self->GetChild(c);
                if (child->gameObject()->GetComponent<engine::SpriteRenderer>()) continue;
                const std::string& n = child->gameObject()->name();
                // The second piece of the name, between the first and the second "-".
                std::size_t a = n.find(MINUS_STR);
                if (a == std::string::npos) continue;
                std::size_t b = n.find(MINUS_STR, a + 1);
                // In "2-Trees-old", a is 1 and b is 7, leaving "Trees"; without a second "-" all
                // the rest counts.
                if (n.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1) != p.name)
                    continue;
                child->gameObject()->setName(indexed);
                p.container = engine::Ref<engine::Transform>(child);
                break;
            }
        }
        if (engine::Transform* c = p.container.get()) {
            c->SetSiblingIndex(i);
            c->gameObject()->setName(indexed);
        }
        // Counts down: four layers get 4, 3, 2 and 1, so the first has the highest order.
        const int order = count - i;
        if (p.type == ParallaxObj::Type::Deco && p.decoIsSkeleton) {
            if (p.decoSkeletonObj)
                if (auto* r = p.decoSkeletonObj->GetComponent<engine::SkeletonRenderer>())
                    r->setSortingOrder(order);
        } else {
            if (p.bg) p.bg->setSortingOrder(order);
            if (p.supplementBg) p.supplementBg->setSortingOrder(order);
        }
    }
}

void BackgroundController::OnDisable() {
    if (PlayerFollow* f = playerFollow()) f->setEnabled(false);
}

// Fills a deco layer's pool and lays its members out as the opening row. A container that already
// has DECO_POOL children is left alone, and decoObjs keeps what it holds.
void BackgroundController::BuildDecoPool(ParallaxObj& p) {
    engine::Transform* container = p.container.get();
    if (!container) {
        engine::Log::Warningf("Background layer \"{}\" has no container; its decorations are skipped",
                              p.name);
        return;
    }
    engine::Transform* decoContainer = container->Find(DECO_CONTAINER_STR);
    if (!decoContainer) {
        decoContainer = engine::GameObject::Create(DECO_CONTAINER_STR, container->gameObject())->transform();
        decoContainer->setLocalPosition({});
    }
    int c = decoContainer->childCount();
    if (c < DECO_POOL) {
        engine::GameObject* tmpl = nullptr;
        if (p.decoIsSkeleton) {
            if (p.bg) p.bg->gameObject()->SetActive(false);
            tmpl = p.decoSkeletonObj ? p.decoSkeletonObj->gameObject() : nullptr;
        } else {
            if (p.decoSkeletonObj) p.decoSkeletonObj->gameObject()->SetActive(false);
            tmpl = p.bg ? p.bg->gameObject() : nullptr;
        }
        if (tmpl) {
            // The template itself joins the pool beside its copies. Its y is read after the move,
            // because the copies need it in the container's space.
            tmpl->transform()->SetParent(decoContainer);
            float y = tmpl->transform()->localPosition().y;
            for (int i = 0; i < DECO_POOL - c; ++i) {
                engine::GameObject* copy = engine::Instantiate(tmpl, decoContainer->gameObject());
                if (!copy) continue;
                copy->setName("Deco " + std::to_string(c + i));
                copy->transform()->setPosition({});
                engine::Vector3 lp = copy->transform()->localPosition();
                copy->transform()->setLocalPosition({lp.x, y, lp.z});
            }
        }
        p.decoObjs.clear();
        // Active by their own flags: set-up may run while the background is still being
        // switched on, before its children count as active in the hierarchy.
        auto switchedOn = [decoContainer](const engine::Component* c) {
            // The walk ends below decoContainer, so the container's own flag does not count.
            for (const engine::Transform* t = c->transform(); t && t != decoContainer; t = t->parent())
                if (!t->gameObject()->activeSelf()) return false;
            return true;
        };
        if (p.decoIsSkeleton) {
            for (auto* s : decoContainer->GetComponentsInChildren<engine::SkeletonAnimation>(true))
                if (switchedOn(s)) p.decoObjs.push_back({{}, engine::Ref<engine::SkeletonAnimation>(s)});
        } else {
            for (auto* s : decoContainer->GetComponentsInChildren<engine::SpriteRenderer>(true))
                if (switchedOn(s)) p.decoObjs.push_back({engine::Ref<engine::SpriteRenderer>(s), {}});
        }
    }
    // Rebuilt from left to right, an order DecoStep relies on: front is the leftmost deco, back
    // the rightmost. With gaps of 4 they stand at DECO_START_X, then 4 and 8 further.
    p.activeDecos.clear();
    float x = DECO_START_X;
    for (const ParallaxObj::ActiveDeco& d : p.decoObjs) {
        engine::GameObject* g = d.mainObj(p.decoIsSkeleton);
        if (!g) continue;
        g->SetActive(true);
        SetLocalX(g->transform(), x);
        RandomLook(p, d);
        p.activeDecos.push_back(d);
        x += Gap(p);
    }
}

// Gives one deco a random picture, or leaves it as it is when the list is empty. Relies on the
// integer Range leaving out its upper bound: three entries must give 0, 1 or 2.
void BackgroundController::RandomLook(ParallaxObj& p, const ParallaxObj::ActiveDeco& d) {
    if (p.decoIsSkeleton) {
        engine::SkeletonAnimation* s = d.skeleton.get();
        if (!s || p.decoSkeletonAssets.empty()) return;
        int i = engine::Random::Range(0, static_cast<int>(p.decoSkeletonAssets.size()));
        s->setSkeletonDataKey(p.decoSkeletonAssets[static_cast<std::size_t>(i)]);
        s->Initialize(true);
    } else {
        engine::SpriteRenderer* s = d.sprite.get();
        if (!s || p.decos.empty()) return;
        int i = engine::Random::Range(0, static_cast<int>(p.decos.size()));
        s->SetSprite(p.decos[static_cast<std::size_t>(i)]);
    }
}

void BackgroundController::UpdateBG(float speed) {
    for (std::size_t i = 0; i < parallaxObjs.size(); ++i) {
        ParallaxObj& p = parallaxObjs[i];
        if (p.type == ParallaxObj::Type::Deco) {
            DecoStep(p, speed);
            continue;
        }
        StripStep(p, speed);
        // A strip still takes the step above and is then barred from the next ones. Deco layers
        // have already left through the continue, so they neither halt here nor report the end.
        if (readyToStop_) {
            p.canRun = false;
            if (i == 0) onEndReached.Invoke(true);
        }
    }
}

// The parity of bgCount picks the leading piece, which is moved by the speed; the other is placed
// one width W beside it on each step, so the pair cannot drift apart.
void BackgroundController::StripStep(ParallaxObj& p, float s) {
    if (!p.canRun || p.speed == 0.0f || stopImmediate_) return;
    const float dt = engine::Time::deltaTime();
    p.distance += dt * s * p.speed;
    engine::Transform* lead = p.bgCount % 2 == 0 ? p.FirstPiece() : p.SecondPiece();
    engine::Transform* follower = p.bgCount % 2 == 0 ? p.SecondPiece() : p.FirstPiece();
    if (!lead || !follower) return;  // a moving strip needs both pieces
    SetWorldX(lead, lead->position().x + p.speed * s * dt);
    const float L = lead->localPosition().x;
    const float W = fullBgWidth * p.bgWidthPerc;
    const float T = -fullBgWidth * std::fabs(p.bgWidthPerc - 0.5f);
    bool wrapped = false;
    // Moving left with W = 20 and T = -10, the lead slides from -10 to -30 while the follower
    // stays 20 to its right. When the follower reaches -10, the lead jumps to 10, and the raised
    // bgCount swaps their roles.
    if (L <= T) {
        SetLocalX(follower, L + W);
        if (follower->localPosition().x <= T) {
            SetLocalX(lead, follower->localPosition().x + (s < 0.0f ? W : -W));
            wrapped = true;
        }
    } else {
        // Moving right with the same numbers, the follower trails 20 to the left. Once the lead
        // reaches 10 the follower stands at -10 and takes over, with the old lead already one
        // width ahead.
        SetLocalX(follower, L - W);
        if (follower->localPosition().x >= T) {
            if (s < 0.0f)
                SetLocalX(follower, follower->localPosition().x - W);
            else
                SetLocalX(lead, follower->localPosition().x + W);
            wrapped = true;
        }
    }
    if (wrapped && !readyToStop_) {
        p.bgCount += 1;
        p.distance = 0.0f;
    }
}

// Brings in at most one deco, then moves and retires the active ones. Spacing is measured from the
// active deco nearest the entry edge, so a layer without one does nothing.
void BackgroundController::DecoStep(ParallaxObj& p, float s) {
    if (p.activeDecos.empty()) return;
    const bool advancing = s < 0.0f;
    const float a = spawnX(advancing);
    const ParallaxObj::ActiveDeco& ref = advancing ? p.activeDecos.back() : p.activeDecos.front();
    const float g = std::max(p.nextDecoDist, p.minDist);
    if (engine::Transform* rt = ref.mainObjTransform(p.decoIsSkeleton)) {
        float d = rt->position().x - a;
        // With the entry edge at 12 and g = 5, a layer moving left spawns once its last deco is at
        // 7 or less.
        if ((!advancing && d >= g) || (advancing && d <= -g)) {
            if (const ParallaxObj::ActiveDeco* free = p.GetDecoSprite()) {
                // Copied because activeDecos holds its own values. Inserting may move that list's
                // storage, so ref must not be used afterwards.
                ParallaxObj::ActiveDeco fresh = *free;
                engine::GameObject* go = fresh.mainObj(p.decoIsSkeleton);
                SetWorldX(go->transform(), a);
                go->SetActive(true);
                RandomLook(p, fresh);
                p.nextDecoDist = Gap(p);
                if (advancing)
                    p.activeDecos.push_back(fresh);
                else
                    p.activeDecos.insert(p.activeDecos.begin(), fresh);
            }
        }
    }
    const float dt = engine::Time::deltaTime();
    // Runs over decoObjs, so activeDecos can be erased from on the way. A deco spawned above is
    // already active and moves in this same step.
    for (const ParallaxObj::ActiveDeco& d : p.decoObjs) {
        engine::GameObject* go = d.mainObj(p.decoIsSkeleton);
        if (!go || !go->activeSelf()) continue;
        engine::Transform* t = go->transform();
        SetWorldX(t, t->position().x + dt * s * p.speed);
        float x = t->position().x;
        if ((!advancing && x > hidePosX(false)) || (advancing && x < hidePosX(true))) {
            go->SetActive(false);
            auto& act = p.activeDecos;
            // Without this, spacing could be measured from a hidden deco, and a respawn would list
            // it twice.
            act.erase(std::remove_if(act.begin(), act.end(),
                                     [&](const ParallaxObj::ActiveDeco& e) {
                                         return e.mainObj(p.decoIsSkeleton) == go;
                                     }),
                      act.end());
        }
    }
}

// Fades all layers, or only those marked isForward. Skeleton decos fade through the template and
// the pool; for the rest, a layer without bg is skipped whole, its decos included.
void BackgroundController::SetAlpha(float alpha, bool checkIsForward) {
    for (ParallaxObj& p : parallaxObjs) {
        if (checkIsForward && !p.isForward) continue;
        if (p.type == ParallaxObj::Type::Deco && p.decoIsSkeleton) {
            if (p.decoSkeletonObj && p.decoSkeletonObj->skeleton())
                p.decoSkeletonObj->skeleton()->setAlpha(alpha);
            for (const auto& d : p.decoObjs)
                if (d.skeleton && d.skeleton->skeleton()) d.skeleton->skeleton()->setAlpha(alpha);
            continue;
        }
        if (!p.bg) continue;
        p.bg->setAlpha(alpha);
        if (p.supplementBg) p.supplementBg->setAlpha(alpha);
        for (const auto& d : p.decoObjs)
            if (d.sprite) d.sprite->setAlpha(alpha);
    }
}
