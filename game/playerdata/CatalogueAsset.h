#pragma once
// Reading a catalogue from the bundle into a declared record: the JSON text asset first and, only
// when it is absent, the XML text asset of the same record. The three catalogues share it so that
// a missing asset and a text that does not read are reported the same way.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "game/frame/XmlManager.h"

namespace catalogue_asset {

/// The text of the text asset at `path` ("Data/ItemDataJSON"), loaded through the cache with tag
/// NONE; none when it is missing (the load logs "Asset not found : <key>").
std::shared_ptr<const engine::TextAsset> LoadText(std::string_view path);

/// A record read at launch (the content check) waiting for the game's own first read of it, so a
/// launch parses each catalogue once. The check only reads it, so handing it on is handing a
/// fresh record on. Emptied with the runtime.
template <class T>
std::shared_ptr<T>& Waiting() {
    static std::shared_ptr<T> waiting;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { Waiting<T>().reset(); });
        return true;
    }();
    (void)registered;
    return waiting;
}

/// Leaves `record` for the next Read of T.
template <class T>
void KeepForNextRead(std::shared_ptr<T> record) {
    Waiting<T>() = std::move(record);
}

/// A new record read from the JSON asset at `jsonPath`, else from the XML asset at `xmlPath`;
/// none when neither exists or the one found does not read (logged with the reason). A record
/// kept by KeepForNextRead is handed out instead, once.
template <class T>
std::shared_ptr<T> Read(std::string_view jsonPath, std::string_view xmlPath) {
    if (std::shared_ptr<T>& kept = Waiting<T>()) return std::exchange(kept, nullptr);
    auto text = LoadText(jsonPath);
    if (!text) {
        auto fromXml = XmlManager::LoadInstanceAsXml<T>(xmlPath);
        return fromXml ? std::make_shared<T>(std::move(*fromXml)) : nullptr;
    }
    std::string why;
    auto record = engine::ParseJson<T>(text->text(), &why);
    if (!record) {
        engine::Log::Errorf("Catalogue '{}' cannot be read: {}", jsonPath, why);
        return nullptr;
    }
    return std::make_shared<T>(std::move(*record));
}

}  // namespace catalogue_asset
