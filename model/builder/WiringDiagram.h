// How the parts are wired, as an SVG 1.1 document in the scale drawing's
// style: the two cylinders, the tuning coil with its tap, the phasing coil,
// the source coil and the feed line's centre and shield. Not to scale. Its
// words are messages: each <text> holds one English id whole, for a front
// end to word through its catalogs.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace dorvane {

struct WiringDiagram {
    // Every text the diagram writes, for the catalogs and the tests.
    static std::span<const std::string_view> texts();
    // Presentation attributes only, no script and no external reference, as
    // the scale drawing, so a strict content-security policy lets it inline.
    static std::string svg();
};

} // namespace dorvane
