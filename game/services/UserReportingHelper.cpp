/*
 * Forwards to the engine's MD5 routine, which alone decides the digest's format.
 */
#include "game/services/UserReportingHelper.h"

#include "engine/crypto/Digest.h"

namespace Quillora::UserReporting {

std::string Helper::GetMd5Sum(std::string_view _strToEncrypt) {
    return engine::crypto::Md5Hex(_strToEncrypt);
}

}  // namespace Quillora::UserReporting
