#pragma once

#include "app/CommandLine.h"

#include <iosfwd>

namespace game {

// `--simulate RUNS`: plays RUNS campaigns with the bot at the asked-for skill, on every core, and prints
// a table per node of the campaign (how often it was tried, how often won, how long it took) and how
// many campaigns were cleared. The exit code: 0, or 1 when the campaign could not be read.
int simulate(const Options& options, std::ostream& out, std::ostream& err);

} // namespace game
