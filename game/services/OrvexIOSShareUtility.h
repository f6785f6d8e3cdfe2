#pragma once
// The iOS share sheet: an activity view with the picture and the text; iOS has no place for the
// caption, so it is not used. The callback runs on whatever result the view reports.
#include "engine/net/CancelToken.h"
#include "game/services/IShareUtility.h"

namespace Quillora::ShareUtility {

class OrvexIOSShareUtility : public IShareUtility {
  public:
    ~OrvexIOSShareUtility() override { token_.Cancel(); }
    void ShareMedia(const std::string& _caption, const std::string& _message,
                    std::shared_ptr<const engine::TextureAsset> _texture,
                    std::function<void()> _callback) override;

  private:
    engine::net::CancelToken token_ = engine::net::CancelToken::Make();
};

}  // namespace Quillora::ShareUtility
