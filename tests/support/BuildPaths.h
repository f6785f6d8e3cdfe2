#pragma once
// Paths of the checkout the tests were built from.
#include <string>

namespace testing_support {
/// The checkout's content folder (the shipped catalogues, settings and localization).
std::string SourceContentDir();
}  // namespace testing_support
