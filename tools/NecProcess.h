// The report tool's NEC-2 engine: Debian's nec2c, found on PATH and started
// as a child process without a shell, in a private temporary directory that
// is removed after, and killed when it runs past its time limit.
#pragma once

#include "model/crosscheck/NecRun.h"

#include <string>

namespace dorvane {

struct NecProcess {
    static constexpr const char* program = "nec2c";
    // The default design takes a few milliseconds; a deck that takes this
    // long is not one the model wrote for a wire of its size.
    static constexpr int defaultTimeoutMs = 30000;

    static NecRun run(const std::string& deck, int timeoutMs = defaultTimeoutMs);
    static NecRunner runner(int timeoutMs = defaultTimeoutMs);
};

} // namespace dorvane
