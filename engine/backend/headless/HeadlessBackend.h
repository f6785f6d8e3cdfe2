#pragma once
// No window: input comes only from what tests or scripts inject; nothing is drawn.
#include "engine/core/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    void PollInput() override {}
    void Draw() override {}
    bool headless() const override { return true; }
};

}  // namespace engine
