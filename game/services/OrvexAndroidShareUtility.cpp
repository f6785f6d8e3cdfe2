/*
 * Opens the platform's share sheet with the caption, text and picture, and passes its end on to
 * the caller.
 */
#include "game/services/OrvexAndroidShareUtility.h"

#include "engine/platform/ShareSheet.h"

namespace Quillora::ShareUtility {

void OrvexAndroidShareUtility::ShareMedia(const std::string& _caption, const std::string& _message,
                                          std::shared_ptr<const engine::TextureAsset> _texture,
                                          std::function<void()> _callback) {
    engine::platform::ShareSheet::Get().Open(
        _caption, _message, std::move(_texture), engine::platform::Binding::To(token_),
        [callback = std::move(_callback)](engine::platform::ShareOutcome) {
            // The outcome is dropped, so a caller cannot tell a completed share from a cancelled
            // one.
            if (callback) callback();
        });
}

}  // namespace Quillora::ShareUtility
