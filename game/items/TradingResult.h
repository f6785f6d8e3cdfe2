#pragma once
// What one trade or store purchase came to, handed by the shop screens to their completion
// handlers. A plain value.
#include <string>

class TradingResult {
  public:
    bool success = false;
    /// The failure reason; for a failed store purchase the name of the store's reason.
    std::string message;
    bool useGem = false;
    bool isIAP = false;
    /// The gems were short and a gem pack was bought from the store first.
    bool insufficientFlow = false;
};
