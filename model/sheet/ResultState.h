// How far a result shown follows the fields as they stand: the front ends
// mark and word a result by it.
#pragma once

namespace dorvane {

enum class ResultState {
    current,
    notWritten,    // the last pass due to write it faulted first
    pending,       // a field holds a value the result does not reflect yet
    earlierDesign, // evaluated for the design before the last edits
};

} // namespace dorvane
