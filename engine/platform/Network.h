#pragma once
// The phone's report of a network path. Reachability is not a test of a connection: a network
// without internet access still counts as reachable. Headless runs start on a local network;
// tests switch it to see the offline paths.
#include "engine/core/Runtime.h"

namespace engine::platform {

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

class Network : public Service {
  public:
    NetworkReachability reachability() const { return reachability_; }
    /// Switches the reported path (tests, or a backend that knows better).
    void setReachability(NetworkReachability r) { reachability_ = r; }
    /// True for any answer but NotReachable.
    bool reachable() const { return reachability_ != NetworkReachability::NotReachable; }

    /// The runtime's service, made on first use when Boot did not add one.
    static Network& Get();

  private:
    NetworkReachability reachability_ = NetworkReachability::ViaLocalAreaNetwork;
};

}  // namespace engine::platform
