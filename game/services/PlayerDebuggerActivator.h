#pragma once
// The support side of error reporting. So far it carries the device's advertising id in
// hexadecimal, which support asks players to read out from the settings screen (empty until the
// platform has told it), and the server's switch that arms the error notice for the run. Both are
// emptied when the runtime is torn down.
#include <string>

#include "engine/json/Json.h"

class PlayerDebuggerActivator {
  public:
    /// The advertising id in hexadecimal; "" until known.
    static std::string& advertisingIdInHex();
    /// Arms the error notice when the server settings hold "enable_auto_error_reporting" as
    /// "True" or "true"; otherwise it stays off for the run.
    static void ToggleErrorReporter(const engine::OrderedJson& gameSettings);
    /// True once the server switched the error notice on in this run.
    static bool errorReporterArmed();
};
