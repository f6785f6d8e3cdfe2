#pragma once
// The application's version text "<version>(<build>)", read from the bundle's text assets
// "Version/version" and "Version/build_number" on first use. Only a non-empty result is kept,
// so a failed read is tried again on the next use.
#include <string>

class CurrentBundleVersion {
  public:
    /// The version text; "" when the assets cannot be read.
    static std::string AndroidVersion();

  private:
    static std::string& android_version();
};
