#include "app/Startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/Bundle.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/battle/StageContentCheck.h"
#include "game/frame/SceneLoader.h"
#include "game/frame/ShippedContentCheck.h"
#include "game/playerdata/CatalogueAsset.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"

namespace app {
namespace fs = std::filesystem;

std::string AbsoluteFolder(const std::string& dir) {
    std::error_code ec;
    fs::path abs = fs::absolute(dir, ec);
    return ec ? dir : abs.lexically_normal().string();
}

bool CheckContentFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = fmt::format("The content folder {} cannot be read: it is not a folder", dir);
        return false;
    }
    const std::string settings = (fs::path(dir) / "settings.json").string();
    std::ifstream in(settings, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = fmt::format("The content folder {} cannot be read: {} cannot be opened ({})", dir, settings,
                            std::strerror(errno));
        return false;
    }
    // The same depth-limited reader the settings load uses: a file this check passed and that
    // load refused would run the game on defaults. The reader's reason is left out of the message:
    // it quotes the text where parsing stopped, which may be a secret.
    engine::OrderedJson parsed;
    if (!engine::ParseJsonText(text.str(), parsed, nullptr) || !parsed.is_object()) {
        // The save password lives here: going on would read both saves as damaged.
        error = fmt::format("The content folder {} is damaged: {} is not a JSON object", dir, settings);
        return false;
    }
    return true;
}

bool PrepareDataFolder(const std::string& dir, bool& created, std::string& error) {
    std::error_code ec;
    created = !fs::exists(dir, ec);
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = fmt::format("The data folder {} cannot be created: {}", dir,
                            ec ? ec.message() : std::string("a file of that name is in the way"));
        return false;
    }
    // A probe file proves the folder writable before any save is attempted.
    const std::string probe = (fs::path(dir) / fmt::format(".write-test-{}", ::getpid())).string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && ::write(fd, "ok", 2) == 2;
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    if (!ok) {
        error = fmt::format("The data folder {} cannot be written: {}", dir, std::strerror(err));
        return false;
    }
    return true;
}

bool CheckShippedContent(std::string& error, bool lookForFaults) {
    const std::string bundle =
        (fs::path(engine::Application::streamingAssetsPath()) / "sc_resources").string();
    engine::Bundle* b = engine::Bundle::Current();
    const std::string scene = SceneLoader{}.templatePath;
    auto root = b ? b->LoadTemplate(engine::Bundle::KeyFor(scene, engine::Bundle::kTemplateSuffix)) : nullptr;
    if (!root || !root->root()) {
        error = fmt::format("The main scene {} in {} cannot be read", scene, bundle);
        return false;
    }
    auto game = GameData::Load();
    auto items = ItemData::Load();
    auto chars = CharData::Load();
    if (!game || !items || !chars) {
        error = fmt::format("The catalogue in {}/Data cannot be read", bundle);
        return false;
    }
    // Read once a launch: the game's start-up takes these instead of reading them again.
    catalogue_asset::KeepForNextRead(game);
    catalogue_asset::KeepForNextRead(items);
    catalogue_asset::KeepForNextRead(chars);
    if (!lookForFaults) return true;
    // Reported, not fatal: a stage that lacks an enemy only stalls its own route.
    (void)CheckStageContent(*game, *chars);
    // These break play in ways a player would meet (a skill that never lands, a price that pays
    // out), so the game does not start on them. Every fault is logged; the error names the first.
    const std::vector<std::string> faults = CheckShippedContentFaults(*game, *items);
    for (std::size_t i = 1; i < faults.size(); ++i) engine::Log::Warning("Content fault: " + faults[i]);
    if (!faults.empty()) {
        error = faults.size() == 1 ? fmt::format("The content in {} is faulty: {}", bundle, faults.front())
                                   : fmt::format("The content in {} is faulty: {} (and {} more above)",
                                                 bundle, faults.front(), faults.size() - 1);
        return false;
    }
    return true;
}

}  // namespace app
