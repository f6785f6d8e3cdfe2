#pragma once
// The route background: parallax layers that slide against the run at their own factors while
// the whole object follows the knight. A strip layer leapfrogs its two pieces so it never ends;
// once the route end is reached (readyToStop) the strips move one last time and then rest for
// good, reporting the end every frame. Decoration layers bring a pooled decoration in 800 units
// ahead of the camera and put away those 800 units behind; they keep drifting after the strips
// rest. The frame step creates and destroys nothing.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/sprite/SpriteRenderer.h"
#include "game/frame/CachedObject.h"

class MainController;
class PlayerFollow;

struct ParallaxObj {
    enum class Type : std::int32_t { BG = 0, Deco = 1, GAMEOBJECT = 2 };

    struct ActiveDeco {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Ref<engine::SkeletonAnimation> skeleton;
        /// The object of the one in use.
        engine::GameObject* mainObj(bool isSkeleton) const;
        engine::Transform* mainObjTransform(bool isSkeleton) const;
        ENGINE_FIELDS(ActiveDeco, ENGINE_FIELD(sprite) ENGINE_FIELD(skeleton))
    };

    Type type = Type::BG;
    std::string name;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::SpriteRenderer> supplementBg;
    engine::Ref<engine::GameObject> bgGO;
    engine::Ref<engine::GameObject> supplementBgGO;
    float bgWidthPerc = 1.0f;
    float speed = 0.0f;
    bool isMain = false;
    bool isForward = false;
    bool isRandom = false;
    float minDist = 0.0f;
    float maxDist = 0.0f;
    std::vector<std::string> decos;
    std::vector<ActiveDeco> decoObjs;
    bool decoIsSkeleton = false;
    engine::Ref<engine::SkeletonAnimation> decoSkeletonObj;
    std::vector<std::string> decoSkeletonAssets;
    bool foldout = false;
    bool canRun = false;
    std::int32_t bgCount = 0;
    float distance = 0.0f;
    float nextDecoDist = 0.0f;
    std::vector<ActiveDeco> activeDecos;

    /// The first pooled decoration whose object is inactive, or null.
    const ActiveDeco* GetDecoSprite() const;
    /// The lead and follower pieces of a strip layer (lead first by the wrap count's parity).
    engine::Transform* FirstPiece() const;
    engine::Transform* SecondPiece() const;

    ENGINE_FIELDS(ParallaxObj,
                  ENGINE_FIELD(type) ENGINE_FIELD(name) ENGINE_FIELD(container) ENGINE_FIELD(bg)
                      ENGINE_FIELD(supplementBg) ENGINE_FIELD(bgGO) ENGINE_FIELD(supplementBgGO)
                          ENGINE_FIELD(bgWidthPerc) ENGINE_FIELD(speed) ENGINE_FIELD(isMain)
                              ENGINE_FIELD(isForward) ENGINE_FIELD(isRandom) ENGINE_FIELD(minDist)
                                  ENGINE_FIELD(maxDist) ENGINE_FIELD(decos) ENGINE_FIELD(decoObjs)
                                      ENGINE_FIELD(decoIsSkeleton) ENGINE_FIELD(decoSkeletonObj)
                                          ENGINE_FIELD(decoSkeletonAssets))
};

class BackgroundController : public CachedObject {
  public:
    static constexpr float fullBgWidth = 576.0f;
    static constexpr const char* DECO_CONTAINER_STR = "Deco Container";
    static constexpr const char* MINUS_STR = "-";
    static constexpr float DECO_EDGE = 800.0f;
    static constexpr int DECO_POOL = 10;
    static constexpr float DECO_START_X = -200.0f;
    static constexpr const char* FORWARD_LAYER = "BG3";

    /// One frame's step of every layer at the run speed (negative while the knight advances).
    void UpdateBG(float speed);
    bool readyToStop() const { return readyToStop_; }
    void setReadyToStop(bool v) { readyToStop_ = v; }
    bool stopImmediate() const { return stopImmediate_; }
    void setStopImmediate(bool v) { stopImmediate_ = v; }
    /// The PlayerFollow on the same object, looked up once.
    PlayerFollow* playerFollow();
    /// The first main layer's factor (1 when none is marked).
    float MainParallaxSpeed();
    /// Where a decoration comes in: 800 ahead of the camera (behind when isRight is false).
    float spawnX(bool isRight) const;
    /// Where a decoration is put away.
    float hidePosX(bool isRight) const;
    /// One step at the knight's run: -2 x the battle's move speed (the value is not read).
    void UpdateBGMain(float value);
    /// Arranges the layers: containers found by name, put in layer order and renamed
    /// "<index>-<name>", and sorting orders from the layer count down so the first draws in front.
    void SetupBG();
    /// Sets the alpha of every layer's pieces and decorations (only forward layers when asked).
    void SetAlpha(float alpha, bool checkIsForward);
    void SetAlphaForward(float alpha) { SetAlpha(alpha, true); }

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    /// Raised with true on every step while the route end is reached.
    engine::Event<bool> onEndReached;
    std::vector<ParallaxObj> parallaxObjs;

    ENGINE_FIELDS(BackgroundController, ENGINE_FIELD(parallaxObjs))

  private:
    void StripStep(ParallaxObj& p, float s);
    void DecoStep(ParallaxObj& p, float s);
    void BuildDecoPool(ParallaxObj& p);
    void RandomLook(ParallaxObj& p, const ParallaxObj::ActiveDeco& d);
    float Gap(const ParallaxObj& p) const;
    float CameraX() const;
    /// Waits frame by frame for the main controller and keeps it for the camera position.
    engine::Routine FindMainGame();

    bool readyToStop_ = false;
    bool stopImmediate_ = false;
    bool tryGetPlayerFollow = false;
    engine::Ref<PlayerFollow> playerFollow_;
    engine::Ref<MainController> mainGame;
    float mainParallaxSpeed = 0.0f;
};
