// How the second opinion reaches a NEC-2 engine without running one itself:
// the front end passes a runner that takes a deck and gives back the
// engine's output text, or why there is none. The report tool's runner
// starts Debian's nec2c; the page's calls nec2c compiled to WebAssembly.
#pragma once

#include "model/texts/Message.h"

#include <functional>
#include <optional>
#include <string>

namespace dorvane {

struct NecRun {
    std::optional<std::string> output; // everything the engine wrote for the deck
    Message failure{""};               // when there is no output: why, in one line
};

using NecRunner = std::function<NecRun(const std::string& deck)>;

} // namespace dorvane
