#include "engine/platform/ShareSheet.h"

namespace engine::platform {

void ShareSheet::Open(std::string caption, std::string text, std::shared_ptr<const TextureAsset> picture,
                      Binding binding, Reply reply) {
    opened_.push_back({std::move(caption), std::move(text), std::move(picture)});
    // The outcome is fixed when the sheet opens: the player is already looking at it.
    const ShareOutcome outcome = outcome_;
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [outcome, reply = std::move(reply)] {
        if (reply) reply(outcome);
    });
}

ShareSheet& ShareSheet::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<ShareSheet>();
    if (!s) s = &rt.AddService(std::make_unique<ShareSheet>());
    return *s;
}

}  // namespace engine::platform
