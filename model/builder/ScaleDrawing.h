// The parts to build, drawn to one scale as an SVG 1.1 document: the two
// cylinders, the tuning coil, the phasing coil and the source coil, each with
// its dimensions in the sheet's own texts. The parts are laid out as a parts
// sheet; the spacing between them is not to scale.
#pragma once

#include "model/sheet/SheetEntries.h"
#include "model/texts/MessageJson.h"

#include <span>
#include <string>
#include <string_view>

namespace dorvane {

class DesignSheet;

// A part of the drawing and the results its shape and texts show: a part
// whose results a faulted pass did not write would be drawn from figures
// that are not its own.
struct DrawnPart {
    std::string_view name;  // as its title reads, lower case: "tuning coil"
    std::string_view group; // the drawing's group id
    std::span<const Label> results;
};

// The four parts in the order drawn.
std::span<const DrawnPart> drawnParts();

// Presentation attributes only (no style attribute or element), no script
// and no external reference, so a page with a strict content-security policy
// can show it inline. Its texts are in English; for the page (form message)
// each text, title and description also carries the message it is worded
// from, as a data-message attribute.
std::string scaleDrawingSvg(const DesignSheet& sheet, MessageForm form = MessageForm::english);

} // namespace dorvane
