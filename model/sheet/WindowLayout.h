// How the window arranges the design sheet: the group boxes with their
// captions, and each field's and label's group, side texts and place, in
// pixels at the design's 96 dpi. The desktop window and the web page both
// build from it, so captions and units cannot drift apart.
#pragma once

#include "model/sheet/SheetEntries.h"
#include "model/texts/Marks.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace dorvane {

struct GroupLayout {
    const char* name;
    const char* caption; // null for the panel
    int left, top, width, height;
};

inline constexpr GroupLayout groupLayouts[] = {
    {"GroupBox1", N_("Cylinder - data in mm"), 8, 4, 513, 79},
    {"GroupBox2", N_(" Tuning coil "), 8, 87, 513, 121},
    {"GroupBox3", N_("Phasing Coil - data in mm"), 8, 211, 513, 54},
    {"GroupBox4", N_(" Source Coil "), 8, 269, 513, 80},
    {"Panel1", nullptr, 8, 435, 864, 43},
    {"GroupBox6", N_("Cylinder - data in inch"), 528, 4, 344, 79},
    {"GroupBox7", N_("Tuning coil - data in inch"), 528, 87, 344, 121},
    {"GroupBox8", N_("Antenna characteristica -  approximate values!"), 8, 354, 865, 74},
    {"GroupBox9", N_("Phasing coil - datai in inch"), 529, 211, 343, 54},
    {"GroupBox10", N_("Source coil - data in inch"), 528, 269, 345, 80},
};

struct FieldLayout {
    Field field;
    const char* group;
    const char* leftText; // the unit on the right is the entry's
    int leftSpace, left, top, width;
    bool hasExit; // the wire and pitch fields check each other when left
};

inline constexpr FieldLayout fieldLayouts[] = {
    {Field::nioFaktor, "GroupBox1", N_("Length/Diameter"), 85, 169, 16, 137, false},
    {Field::nioCylDia, "GroupBox1", N_("Cylinder diameter"), 85, 8, 16, 158, false},
    {Field::nioFreq, "GroupBox1", N_("Frequency"), 60, 33, 48, 137, false},
    {Field::nioTuneCoilDia, "GroupBox2", N_("Coil diameter"), 75, 2, 15, 151, false},
    {Field::nWireDia, "GroupBox2", N_("Wire diameter"), 75, 2, 40, 150, true},
    {Field::nSpacing, "GroupBox2", N_("Spacing"), 75, 2, 64, 150, true},
    {Field::nioPhasingCoilDia, "GroupBox3", N_("Coil diameter"), 75, 2, 19, 147, false},
    {Field::nioSourceCoilC, "GroupBox4", N_("Xc at R=50ohm"), 80, 6, 18, 157, false},
    {Field::nioSourceCoilDia, "GroupBox4", N_("Coil diameter"), 75, 11, 45, 147, false},
    {Field::nioCylDiaIn, "GroupBox6", N_("Cylinder diameter"), 85, 8, 16, 158, false},
    {Field::nioTuneCoilDiaIn, "GroupBox7", N_("Coil diameter"), 85, 8, 16, 158, false},
    {Field::nioWireDiaIn, "GroupBox7", N_("Wire diameter"), 85, 8, 40, 157, true},
    {Field::nioSpacingIn, "GroupBox7", N_("Spacing"), 85, 8, 64, 157, true},
    {Field::nioMeasBW, "GroupBox8", N_("Measured Band Width"), 120, 655, 16, 200, false},
    {Field::nioPhasingCoilDiaIn, "GroupBox9", N_("Coil diameter"), 65, 8, 20, 138, false},
    {Field::nioSourceCoilDiaIn, "GroupBox10", N_("Coil diameter"), 65, 8, 20, 138, false},
};

struct LabelLayout {
    Label label;
    const char* group;
    const char* leftText;
    int leftSpace, boxWidth, left, top, width;
};

inline constexpr LabelLayout labelLayouts[] = {
    {Label::nlblCylLen, "GroupBox1", N_("Cylinder length"), 75, 60, 337, 17, 160},
    {Label::nlblSelfCap, "GroupBox1", N_("Cylinder C"), 75, 45, 180, 49, 160},
    {Label::nlblXc, "GroupBox1", N_("Xc"), 30, 60, 382, 49, 128},
    {Label::nlblCoilL, "GroupBox2", N_("Tuning coil"), 75, 60, 337, 17, 160},
    {Label::nTurns, "GroupBox2", N_("Number of turns"), 80, 60, 332, 41, 152},
    {Label::nCoilLength, "GroupBox2", N_("Coil length"), 75, 60, 337, 65, 163},
    {Label::nCylC, "GroupBox2", N_("Cylinder wire C"), 75, 45, 179, 16, 147},
    {Label::nEstC, "GroupBox2", N_("Estimated coil C"), 80, 45, 174, 41, 152},
    {Label::nTotC, "GroupBox2", N_("Total C"), 75, 45, 179, 65, 150},
    {Label::nTurnsPerCm, "GroupBox2", N_("Turns per cm"), 75, 45, 2, 89, 129},
    {Label::nWireLength, "GroupBox2", N_("Wire length"), 75, 60, 337, 89, 163},
    {Label::nPhasingCoilTurns, "GroupBox3", N_("Phasing coil turns"), 90, 50, 331, 20, 152},
    {Label::nWireLenPhasingCoil, "GroupBox3", N_("Wire length"), 65, 45, 185, 20, 137},
    {Label::nSourceCoilL, "GroupBox4", N_("Required L"), 65, 45, 185, 20, 141},
    {Label::nSourceCoilLen, "GroupBox4", N_("Wire length"), 65, 50, 355, 20, 142},
    {Label::nSourceCoilTurns, "GroupBox4", N_("Coil turns"), 65, 45, 185, 47, 125},
    {Label::nlblCylLenIn, "GroupBox6", N_("Cylinder length"), 75, 60, 174, 17, 165},
    {Label::nTurnsPerIn, "GroupBox7", N_("Turns per inch"), 75, 45, 17, 89, 129},
    {Label::nCoilLengthIn, "GroupBox7", N_("Coil length"), 75, 60, 173, 65, 163},
    {Label::nWireLengthIn, "GroupBox7", N_("Wire length"), 75, 60, 173, 89, 163},
    {Label::nRFRes, "GroupBox8", N_("RF resistance in coil"), 110, 45, 5, 20, 195},
    {Label::nEstBW, "GroupBox8", N_("Estimated Band Width"), 110, 60, 214, 20, 203},
    {Label::nEstQ, "GroupBox8", N_("Estimated Q"), 110, 60, 214, 44, 177},
    {Label::nCalcEffPerCent, "GroupBox8", N_("Calculated antenna efficiency"), 150, 60, 427, 20,
     229},
    {Label::nCalcEffdB, "GroupBox8", N_("Calculated antenna efficiency"), 150, 60, 427, 44, 231},
    {Label::nRR, "GroupBox8", N_("Radiation resistance"), 110, 45, 665, 44, 195},
    {Label::nWireLenPhasingCoilIn, "GroupBox9", N_("Wire length"), 65, 50, 188, 20, 152},
    {Label::nSourceCoilLenIn, "GroupBox10", N_("Wire length"), 65, 50, 188, 20, 152},
};

// Where each field's and label's layout stands in its table, found once at
// compile time; -1 for one the table lacks.
template <class Key, std::size_t count, class Layout, std::size_t n>
constexpr std::array<int, count> layoutPositions(const Layout (&layouts)[n], Key Layout::*key) {
    std::array<int, count> at{};
    at.fill(-1);
    for (std::size_t k = 0; k < n; ++k)
        at[static_cast<std::size_t>(layouts[k].*key)] = static_cast<int>(k);
    return at;
}
inline constexpr auto fieldLayoutAt =
    layoutPositions<Field, fieldCount>(fieldLayouts, &FieldLayout::field);
inline constexpr auto labelLayoutAt =
    layoutPositions<Label, labelCount>(labelLayouts, &LabelLayout::label);

// Every field and label has one place: as many rows as entries, none missing.
template <std::size_t count> constexpr bool everyOnce(const std::array<int, count>& at) {
    for (const int k : at)
        if (k < 0)
            return false;
    return true;
}
static_assert(std::size(fieldLayouts) == fieldCount && everyOnce(fieldLayoutAt),
              "one layout row per field");
static_assert(std::size(labelLayouts) == labelCount && everyOnce(labelLayoutAt),
              "one layout row per label");

constexpr const FieldLayout& layoutOf(Field field) {
    return fieldLayouts[fieldLayoutAt[static_cast<std::size_t>(field)]];
}
constexpr const LabelLayout& layoutOf(Label label) {
    return labelLayouts[labelLayoutAt[static_cast<std::size_t>(label)]];
}

// The client area the groups fill, and the heights every field and label share.
inline constexpr int clientWidth = 873, clientHeight = 478;
inline constexpr int fieldHeight = 21, labelHeight = 20, fieldBoxWidth = 47;

// The window's place on the screen and its outer size, frame included.
inline constexpr int windowLeft = 490, windowTop = 92;
inline constexpr int outerWidth = 895, outerHeight = 526;

// A control on Panel1, in the panel's pixels.
struct PanelControlLayout {
    const char* name;
    const char* caption; // null for the notes box
    int left, top, width, height;
};

inline constexpr PanelControlLayout exitButtonLayout{"Button1", "Exit", 776, 8, 75, 25};
// Hidden: nothing shows these two.
inline constexpr PanelControlLayout calcButtonLayout{"Calc", "Calculate", 678, 8, 75, 25};
inline constexpr PanelControlLayout notesLayout{"rtfTrimming", nullptr, 8, 5, 653, 33};

struct Rgb {
    int red, green, blue;
};

// The grey face of the window and its buttons.
inline constexpr Rgb windowFaceColour{240, 240, 240};

// The pale yellow box of a field whose value is outside its range.
inline constexpr Rgb warningBoxColour{240, 255, 136};

// A label's text must fit this many pixels inside its box width, clear of the
// lowered frame; a text that does not is shown as overflowText instead.
inline constexpr int labelTextInset = 6;
inline constexpr const char* overflowText = "*********";

// What a screen reader calls an entry: its left text, and its unit after a comma.
inline std::string accessibleName(std::string_view leftText, std::string_view rightText) {
    std::string name(leftText);
    if (!rightText.empty())
        (name += ", ") += rightText;
    return name;
}

} // namespace dorvane
