// The shapes of the page's status line (statusText) as patterns with %s for
// the parts they join, so a catalog can translate the line a part at a time.
#pragma once

namespace dorvane {

struct StatusPatterns {
    // reported text, then where it arose
    static constexpr const char* whileEditing = "%s While editing %s.";
    static constexpr const char* onLeaving = "%s On leaving %s.";
    static constexpr const char* onOpening = "%s On opening the design.";
    // any of the above, then the first result not written
    static constexpr const char* notCalculated = "%s Not calculated: %s, and the results after it.";
    // a spoken name: group, caption and unit
    static constexpr const char* spokenParts = ", ";
};

} // namespace dorvane
