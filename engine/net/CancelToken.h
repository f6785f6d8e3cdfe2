#pragma once
// A cancel token for callbacks that have no owner object: copies share one flag, and whoever
// holds a copy can cancel. Main thread only. A default token is never cancelled.
#include <memory>

namespace engine::net {

class CancelToken {
  public:
    /// A fresh token, not cancelled.
    static CancelToken Make() {
        CancelToken t;
        t.flag_ = std::make_shared<bool>(false);
        return t;
    }
    /// Cancels every copy.
    void Cancel() const {
        if (flag_) *flag_ = true;
    }
    bool cancelled() const { return flag_ && *flag_; }
    /// True for a token made by Make (a default one binds nothing).
    bool valid() const { return flag_ != nullptr; }

  private:
    std::shared_ptr<bool> flag_;
};

}  // namespace engine::net
