#pragma once
// Standard Base64 (A-Z a-z 0-9 + /, "=" fill, no line breaks). The decoder is strict because its
// input comes from files and servers: only the alphabet, the fill at the end, whole groups of
// four and unused bits at zero; white space is accepted only at the end (a trailing line break
// from a text editor or a server). Anything else is refused rather than half-decoded.
#include <optional>
#include <string>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

/// Base64 of the bytes, with "=" fill.
std::string Base64Encode(ByteView data);
/// The bytes of a Base64 text, or nullopt when the text is not strict Base64.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
