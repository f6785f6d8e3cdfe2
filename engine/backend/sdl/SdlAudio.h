#pragma once
// Sound through SDL2_mixer for windowed runs. Clips are loaded from the bundle's Sounds folder
// when their file exists; otherwise a short generated tone (pitch taken from the id) stands in,
// so every sound and track is audible during development. Music streams from its file; a
// stand-in tone plays on a reserved channel.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Opens the audio device and returns the backend; nullptr (and one log line) when it cannot open.
/// `soundsFolder` is where the table's files live (content/sc_resources/Sounds).
std::unique_ptr<AudioBackend> CreateSdlAudioBackend(const std::string& soundsFolder);

}  // namespace engine
