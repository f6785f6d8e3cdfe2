#pragma once
// Developer print-outs of the shipped content, run on a booted headless engine.
#include <ostream>
#include <string>

namespace app {

/// Prints the named report ("catalogue", "stats" or "dialogues"); returns the process exit code.
int PrintReport(const std::string& report, std::ostream& out);

}  // namespace app
