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

// The captions below are the window's own, typos and spaces included; the page
// shows them too, through the catalogs. The notes say what each one means.
inline constexpr GroupLayout groupLayouts[] = {
    // TRANSLATORS: a group's heading over the cylinder's fields in millimetres (ratio, diameter,
    // frequency; length, capacitance, reactance). Short, about 25 characters.
    {"GroupBox1", N_("Cylinder - data in mm"), 8, 4, 513, 79},
    // TRANSLATORS: a group's heading over the tuning coil's fields in millimetres (the loading coil
    // that resonates the cylinders); the blanks around it are the window's and may be kept or
    // dropped. Short, one or two words.
    {"GroupBox2", N_(" Tuning coil "), 8, 87, 513, 121},
    // TRANSLATORS: a group's heading over the phasing coil's fields in millimetres: the coil
    // between the two cylinders. Short, about 30 characters.
    {"GroupBox3", N_("Phasing Coil - data in mm"), 8, 211, 513, 54},
    // TRANSLATORS: a group's heading over the source coil's fields: the small series matching coil
    // between the feed line and the antenna (not a signal source). The blanks around it are the
    // window's. Short, one or two words.
    {"GroupBox4", N_(" Source Coil "), 8, 269, 513, 80},
    {"Panel1", nullptr, 8, 435, 864, 43},
    // TRANSLATORS: a group's heading over the cylinder's fields in inches. Short, about 25
    // characters.
    {"GroupBox6", N_("Cylinder - data in inch"), 528, 4, 344, 79},
    // TRANSLATORS: a group's heading over the tuning coil's fields in inches. Short, about 30
    // characters.
    {"GroupBox7", N_("Tuning coil - data in inch"), 528, 87, 344, 121},
    // TRANSLATORS: the heading of the wide group of rough figures (RF resistance, bandwidth, Q,
    // efficiency, radiation resistance): "Antenna characteristics, approximate values". The
    // window's English has a typo and a double blank; translate the meaning. About 50 characters.
    {"GroupBox8", N_("Antenna characteristica -  approximate values!"), 8, 354, 865, 74},
    // TRANSLATORS: a group's heading over the phasing coil's fields in inches; "datai" is the
    // window's typo for "data". Short, about 30 characters.
    {"GroupBox9", N_("Phasing coil - datai in inch"), 529, 211, 343, 54},
    // TRANSLATORS: a group's heading over the source coil's (series matching coil's) fields in
    // inches. Short, about 30 characters.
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
    // TRANSLATORS: a field's caption: how many times longer each cylinder is than its diameter (a
    // ratio, no unit). Short, about 15 characters.
    {Field::nioFaktor, "GroupBox1", N_("Length/Diameter"), 85, 169, 16, 137, false},
    // TRANSLATORS: a field's caption: the outer diameter of the two cylinders. Short, about 17
    // characters.
    {Field::nioCylDia, "GroupBox1", N_("Cylinder diameter"), 85, 8, 16, 158, false},
    // TRANSLATORS: a field's caption: the operating frequency the antenna is designed for, in MHz.
    // One word.
    {Field::nioFreq, "GroupBox1", N_("Frequency"), 60, 33, 48, 137, false},
    // TRANSLATORS: a field's caption: the diameter of a coil's form (tuning, phasing or source
    // coil, by its group). Short, about 13 characters.
    {Field::nioTuneCoilDia, "GroupBox2", N_("Coil diameter"), 75, 2, 15, 151, false},
    // TRANSLATORS: a field's caption: the diameter of the tuning coil's wire. Short, about 13
    // characters.
    {Field::nWireDia, "GroupBox2", N_("Wire diameter"), 75, 2, 40, 150, true},
    // TRANSLATORS: a field's caption: the tuning coil's winding pitch, the distance from the centre
    // of one turn to the next (the help calls it the winding pitch); not the gap between turns.
    // Short, one word if it can be.
    {Field::nSpacing, "GroupBox2", N_("Spacing"), 75, 2, 64, 150, true},
    {Field::nioPhasingCoilDia, "GroupBox3", N_("Coil diameter"), 75, 2, 19, 147, false},
    // TRANSLATORS: a field's caption: the reactance the antenna analyser reads where the antenna's
    // resistance is 50 ohms ("Xc at R = 50 ohms"); the source coil is calculated from it. Short,
    // about 13 characters.
    {Field::nioSourceCoilC, "GroupBox4", N_("Xc at R=50ohm"), 80, 6, 18, 157, false},
    {Field::nioSourceCoilDia, "GroupBox4", N_("Coil diameter"), 75, 11, 45, 147, false},
    {Field::nioCylDiaIn, "GroupBox6", N_("Cylinder diameter"), 85, 8, 16, 158, false},
    {Field::nioTuneCoilDiaIn, "GroupBox7", N_("Coil diameter"), 85, 8, 16, 158, false},
    {Field::nioWireDiaIn, "GroupBox7", N_("Wire diameter"), 85, 8, 40, 157, true},
    {Field::nioSpacingIn, "GroupBox7", N_("Spacing"), 85, 8, 64, 157, true},
    // TRANSLATORS: a field's caption: the 2:1 SWR bandwidth measured on the finished antenna, in
    // kHz ("Measured bandwidth"; the window writes "Band Width"). About 20 characters.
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
    // TRANSLATORS: a result's caption: the length of each cylinder. Short, about 15 characters.
    {Label::nlblCylLen, "GroupBox1", N_("Cylinder length"), 75, 60, 337, 17, 160},
    // TRANSLATORS: a result's caption: the self-capacitance of the cylinders, in pF ("C" is
    // capacitance). Short, about 12 characters.
    {Label::nlblSelfCap, "GroupBox1", N_("Cylinder C"), 75, 45, 180, 49, 160},
    // TRANSLATORS: a result's caption: the capacitive reactance of the cylinders at the frequency.
    // A symbol; keep it as it is.
    {Label::nlblXc, "GroupBox1", N_("Xc"), 30, 60, 382, 49, 128},
    // TRANSLATORS: a result's caption in the tuning coil's group: the tuning coil's inductance, in
    // uH. Short, one or two words.
    {Label::nlblCoilL, "GroupBox2", N_("Tuning coil"), 75, 60, 337, 17, 160},
    // TRANSLATORS: a result's caption: how many turns to wind on the tuning coil. Short, about 15
    // characters.
    {Label::nTurns, "GroupBox2", N_("Number of turns"), 80, 60, 332, 41, 152},
    // TRANSLATORS: a result's caption: the wound length of the coil. Short, about 11 characters.
    {Label::nCoilLength, "GroupBox2", N_("Coil length"), 75, 60, 337, 65, 163},
    // TRANSLATORS: a result's caption: the capacitance of the cylinders treated as a thick wire, in
    // pF (a second estimate beside the self-capacitance). Short, about 15 characters.
    {Label::nCylC, "GroupBox2", N_("Cylinder wire C"), 75, 45, 179, 16, 147},
    // TRANSLATORS: a result's caption: the tuning coil's own (stray) capacitance, estimated, in pF.
    // Short, about 16 characters.
    {Label::nEstC, "GroupBox2", N_("Estimated coil C"), 80, 45, 174, 41, 152},
    // TRANSLATORS: a result's caption: the total capacitance the tuning coil resonates, in pF.
    // Short, about 10 characters.
    {Label::nTotC, "GroupBox2", N_("Total C"), 75, 45, 179, 65, 150},
    // TRANSLATORS: a result's caption: turns of the tuning coil per centimetre of its length.
    // Short, about 12 characters.
    {Label::nTurnsPerCm, "GroupBox2", N_("Turns per cm"), 75, 45, 2, 89, 129},
    // TRANSLATORS: a result's caption: the length of wire to cut for the coil of its group. Short,
    // about 11 characters.
    {Label::nWireLength, "GroupBox2", N_("Wire length"), 75, 60, 337, 89, 163},
    // TRANSLATORS: a result's caption: how many turns to wind on the phasing coil. Short, about 18
    // characters.
    {Label::nPhasingCoilTurns, "GroupBox3", N_("Phasing coil turns"), 90, 50, 331, 20, 152},
    {Label::nWireLenPhasingCoil, "GroupBox3", N_("Wire length"), 65, 45, 185, 20, 137},
    // TRANSLATORS: a result's caption: the inductance the source (matching) coil needs, in uH ("L"
    // is inductance). Short, about 10 characters.
    {Label::nSourceCoilL, "GroupBox4", N_("Required L"), 65, 45, 185, 20, 141},
    {Label::nSourceCoilLen, "GroupBox4", N_("Wire length"), 65, 50, 355, 20, 142},
    // TRANSLATORS: a result's caption: how many turns to wind on the source coil. Short, about 10
    // characters.
    {Label::nSourceCoilTurns, "GroupBox4", N_("Coil turns"), 65, 45, 185, 47, 125},
    {Label::nlblCylLenIn, "GroupBox6", N_("Cylinder length"), 75, 60, 174, 17, 165},
    // TRANSLATORS: a result's caption: turns of the tuning coil per inch of its length. Short,
    // about 14 characters.
    {Label::nTurnsPerIn, "GroupBox7", N_("Turns per inch"), 75, 45, 17, 89, 129},
    {Label::nCoilLengthIn, "GroupBox7", N_("Coil length"), 75, 60, 173, 65, 163},
    {Label::nWireLengthIn, "GroupBox7", N_("Wire length"), 75, 60, 173, 89, 163},
    // TRANSLATORS: a result's caption: the tuning coil's resistance at radio frequency (skin effect
    // included), in ohms. About 20 characters.
    {Label::nRFRes, "GroupBox8", N_("RF resistance in coil"), 110, 45, 5, 20, 195},
    // TRANSLATORS: a result's caption: the 2:1 SWR bandwidth the sheet estimates, in kHz
    // ("Estimated bandwidth"; the window writes "Band Width"). About 20 characters.
    {Label::nEstBW, "GroupBox8", N_("Estimated Band Width"), 110, 60, 214, 20, 203},
    // TRANSLATORS: a result's caption: the estimated quality factor Q of the antenna (no unit).
    // Short, about 11 characters.
    {Label::nEstQ, "GroupBox8", N_("Estimated Q"), 110, 60, 214, 44, 177},
    // TRANSLATORS: a result's caption, shown twice: the efficiency the sheet calculates, in per
    // cent and in dB. About 30 characters.
    {Label::nCalcEffPerCent, "GroupBox8", N_("Calculated antenna efficiency"), 150, 60, 427, 20,
     229},
    {Label::nCalcEffdB, "GroupBox8", N_("Calculated antenna efficiency"), 150, 60, 427, 44, 231},
    // TRANSLATORS: a result's caption: the radiation resistance the measured bandwidth implies, in
    // ohms. About 20 characters.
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
