#pragma once
// The cloud key-value store of the phone's account: text values by key, kept in
// <cloud>/keyvalue.json. Reads and writes are immediate, as on the phone (the phone syncs in
// the background; here the folder is the sync). Each read goes to the file, so a value written
// by another device on the same cloud folder is seen at once.
//
// The account's identity token is empty while no account is available (tests switch it off);
// the store works as the phone's does even then, but callers test the token first.
#include <optional>
#include <string>

#include "engine/core/Runtime.h"

namespace engine::platform {

class CloudKeyValueStore : public Service {
  public:
    /// Sets the text value of `key`.
    void SetString(const std::string& key, const std::string& value);
    /// The value of `key`, nullopt when none is stored (or it is not text).
    std::optional<std::string> GetString(const std::string& key) const;
    /// The account's identity token: non-empty while an account is available.
    std::string identityToken() const;

    // ---- test controls ----
    void setAccountAvailable(bool available) { accountAvailable_ = available; }

    /// The runtime's service, made on first use when Boot did not add one.
    static CloudKeyValueStore& Get();

  private:
    bool accountAvailable_ = true;
};

}  // namespace engine::platform
