// The parts to build, drawn to one scale as an SVG 1.1 document: the two
// cylinders, the tuning coil, the phasing coil and the source coil, each with
// its dimensions in the sheet's own texts. The parts are laid out as a parts
// sheet; the spacing between them is not to scale.
#pragma once

#include <string>

namespace dorvane {

class DesignSheet;

// Presentation attributes only (no style attribute or element), no script
// and no external reference, so a page with a strict content-security policy
// can show it inline.
std::string scaleDrawingSvg(const DesignSheet& sheet);

} // namespace dorvane
