#pragma once
// The Android share sheet: a share composer with the caption as its title, the text and the
// picture. Answers are bound to a token the utility cancels when it goes, so a sheet that
// finishes after its opener has gone runs nothing.
#include "engine/net/CancelToken.h"
#include "game/services/IShareUtility.h"

namespace Quillora::ShareUtility {

class OrvexAndroidShareUtility : public IShareUtility {
  public:
    ~OrvexAndroidShareUtility() override { token_.Cancel(); }
    void ShareMedia(const std::string& _caption, const std::string& _message,
                    std::shared_ptr<const engine::TextureAsset> _texture,
                    std::function<void()> _callback) override;

  private:
    engine::net::CancelToken token_ = engine::net::CancelToken::Make();
};

}  // namespace Quillora::ShareUtility
