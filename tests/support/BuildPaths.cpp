/*
 * Hands out the content path that the SATCHELIER_CONTENT_DIR macro fixes at compile time.
 */
#include "support/BuildPaths.h"

namespace testing_support {
std::string SourceContentDir() {
    return SATCHELIER_CONTENT_DIR;
}
}  // namespace testing_support
