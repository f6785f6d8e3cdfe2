#pragma once
// Data files of the resource bundle (sprite collections, clip libraries, skeletons), read by key
// and parsed once per runtime. A key is "Assets/SCResources/<path>" or the bare <path>, with or
// without its ".json" suffix. Keys are outside input: one with "..", an absolute part or a
// backslash is refused with one log line, so a key can never reach a file outside the bundle.
// The parsed results are kept by the runtime's cache and handed out as shared, immutable data.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

class BundleData {
  public:
    /// The file path a key names inside the bundle folder, or empty (logged) for a refused key.
    static std::string PathForKey(std::string_view key);
    /// Reads the text a key names; false (logged) when the key is refused or the file is missing.
    static bool ReadText(std::string_view key, std::string& out);
};

/// The runtime's parsed bundle data, by type and key. A failed parse is remembered too, so a
/// broken file logs once rather than every frame that asks for it.
class BundleDataCache : public Service {
  public:
    template <class T>
    using Parser = std::function<std::shared_ptr<const T>(const std::string& text, const std::string& key)>;

    /// The parsed data for `key`, reading and parsing it on first use; null when it cannot be had.
    template <class T>
    std::shared_ptr<const T> Get(std::string_view key, const Parser<T>& parse) {
        std::string canon = Canonical(key);
        auto slot = std::make_pair(std::type_index(typeid(T)), canon);
        auto it = entries_.find(slot);
        if (it != entries_.end()) return std::static_pointer_cast<const T>(it->second);
        std::shared_ptr<const T> made;
        std::string text;
        if (BundleData::ReadText(canon, text)) made = parse(text, canon);
        entries_[slot] = made;
        return made;
    }
    /// Forgets everything (the next Get reads the files again).
    void Clear() { entries_.clear(); }

    /// The runtime's cache; added on first use when Boot did not add it.
    static BundleDataCache& Get();
    /// The key without the bundle prefix and with its ".json" suffix, as the cache keys it.
    static std::string Canonical(std::string_view key);

  private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> entries_;
};

}  // namespace engine
