#pragma once
// The base of a figure driven by a layered animation queue: three queues of entries (upper body,
// lower body, full body), each kept with its highest priority first.
#include <memory>
#include <vector>

#include "game/battle/AnimInfo.h"
#include "game/frame/CachedObject.h"

class BaseAnimationController : public CachedObject {
  public:
    using Queue = std::vector<std::shared_ptr<Quillora::AnimInfo>>;

    /// Queues what always plays; runs when the component starts.
    virtual void Init() = 0;
    /// Queues a ready-made entry on its layer.
    virtual void AddAnimationInfoQueue(std::shared_ptr<Quillora::AnimInfo> animInfo) = 0;

    Queue upperBodyAnimQueue;
    Queue lowerBodyAnimQueue;
    Queue fullBodyAnimQueue;
};
