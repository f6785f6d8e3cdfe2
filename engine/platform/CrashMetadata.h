#pragma once
// The crash reporter's metadata: key-value pairs that a crash report would carry. Kept in
// memory and in <data>/platform/crash-metadata.json (the whole map, replaced on each change), so
// the next run could send them with a report of this one.
#include <map>
#include <string>

#include "engine/core/Runtime.h"

namespace engine::platform {

class CrashMetadata : public Service {
  public:
    /// Sets one pair; an empty key is refused with a log line.
    void Set(const std::string& key, const std::string& value);
    /// The value of `key`, empty when unset.
    std::string Value(const std::string& key) const;
    const std::map<std::string, std::string>& all() const { return values_; }

    /// The runtime's service, made on first use when Boot did not add one.
    static CrashMetadata& Get();

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine::platform
