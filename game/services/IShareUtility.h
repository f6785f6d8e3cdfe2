#pragma once
// The phone's share sheet as the game opens it: a caption, a text and a picture. The callback
// (may be empty) runs once the sheet has finished, however it finished; nothing else is reported.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class TextureAsset;
}

namespace Quillora::ShareUtility {

class IShareUtility {
  public:
    virtual ~IShareUtility() = default;
    /// Opens the share sheet with the caption, the text and the picture.
    virtual void ShareMedia(const std::string& _caption, const std::string& _message,
                            std::shared_ptr<const engine::TextureAsset> _texture,
                            std::function<void()> _callback) = 0;
};

}  // namespace Quillora::ShareUtility
