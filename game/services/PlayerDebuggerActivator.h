#pragma once
// The support side of error reporting. So far it carries the device's advertising id in
// hexadecimal, which support asks players to read out from the settings screen; empty until the
// platform has told it. Emptied when the runtime is torn down.
#include <string>

class PlayerDebuggerActivator {
  public:
    /// The advertising id in hexadecimal; "" until known.
    static std::string& advertisingIdInHex();
};
