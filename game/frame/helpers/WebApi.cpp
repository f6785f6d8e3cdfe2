/*
 * Reads the web API's host from the settings, with a built-in default.
 */
#include "game/frame/helpers/WebApi.h"

#include "engine/core/Settings.h"

std::string WebApiHost() {
    return engine::Settings::Get().GetString("webApi.host", "https://api.satchelier.invalid/");
}
