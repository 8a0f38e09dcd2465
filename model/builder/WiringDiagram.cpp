#include "model/builder/WiringDiagram.h"

#include "model/texts/Marks.h"

#include <array>
#include <cstdio>

namespace dorvane {
namespace {

// The paper and the type, as in the scale drawing.
constexpr double sheetWidth = 640, sheetHeight = 600;
constexpr double fontSize = 12, titleSize = 15;
constexpr double frameStroke = 1;
// The wire, and the gap a coil's loops bulge out by.
constexpr double wireWidth = 2, loop = 9;

// TRANSLATORS: the wiring diagram's title, in the help above the tuning steps' diagram; one or two
// words.
constexpr const char* title = N_("Wiring");
constexpr const char* description =
    // TRANSLATORS: the wiring diagram's description for screen readers: how each part is connected;
    // a few sentences.
    N_("The upper cylinder goes to the top of the tuning coil; a tap on the tuning coil goes "
       "through the source coil to the feed line's centre; the feed line's shield goes through the "
       "phasing coil to the lower cylinder. The turns beyond the tap are left free. Not to scale.");
// TRANSLATORS: the top one of the antenna's two metal cylinders, a label beside it in the wiring
// diagram; short.
constexpr const char* upperCylinder = N_("Upper cylinder");
// TRANSLATORS: the bottom one of the two metal cylinders, a label in the wiring diagram; short.
constexpr const char* lowerCylinder = N_("Lower cylinder");
// TRANSLATORS: the coil between the cylinders that tunes the antenna, a label in the wiring
// diagram; short.
constexpr const char* tuningCoil = N_("Tuning coil");
// TRANSLATORS: where the wire to the feed is clamped on the tuning coil: after the calculated
// number of turns counted from its top end; a label of at most about 45 characters.
constexpr const char* tap = N_("Tap: the calculated turns from the top");
// TRANSLATORS: the tuning coil's spare turns past the tap, connected to nothing; a label of at most
// about 35 characters.
constexpr const char* freeTurns = N_("Turns beyond the tap, left free");
// TRANSLATORS: the small coil in series with the feed line's centre conductor, a label in the
// wiring diagram; short.
constexpr const char* sourceCoil = N_("Source coil");
// TRANSLATORS: the coil between the feed line's shield and the lower cylinder, a label in the
// wiring diagram; short.
constexpr const char* phasingCoil = N_("Phasing coil");
// TRANSLATORS: the coaxial cable, a label under its end in the wiring diagram; at most about 45
// characters.
constexpr const char* feedLine = N_("Feed line to the analyser or transmitter");
// TRANSLATORS: the coaxial cable's centre (inner) conductor, a label in the wiring diagram; one
// word.
constexpr const char* centre = N_("Centre");
// TRANSLATORS: the coaxial cable's braid (outer conductor), a label in the wiring diagram; one
// word.
constexpr const char* shield = N_("Shield");
// TRANSLATORS: under the wiring diagram's title: the drawing shows connections, not sizes; a short
// sentence.
constexpr const char* notToScale = N_("Not to scale.");

constexpr std::array<std::string_view, 13> allTexts{
    title,      description, upperCylinder, lowerCylinder, tuningCoil, tap,       freeTurns,
    sourceCoil, phasingCoil, feedLine,      centre,        shield,     notToScale};

std::string number(double x) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", x);
    return buf;
}

class Svg {
public:
    void text(double x, double y, const char* content, const char* anchor = "start",
              double size = fontSize) {
        out += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-size=\"" + number(size) +
               "\" text-anchor=\"" + anchor + "\">" + content + "</text>\n";
    }
    void line(double x1, double y1, double x2, double y2, const char* dash = nullptr) {
        out += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
               "\" y2=\"" + number(y2) + "\" stroke=\"#000000\" stroke-width=\"" +
               number(wireWidth) + "\"" +
               (dash ? std::string(" stroke-dasharray=\"") + dash + "\"" : std::string()) + "/>\n";
    }
    void rect(const char* id, double x, double y, double w, double h, const char* fill) {
        out += "<rect id=\"" + std::string(id) + "\" x=\"" + number(x) + "\" y=\"" + number(y) +
               "\" width=\"" + number(w) + "\" height=\"" + number(h) + "\" fill=\"" + fill +
               "\" stroke=\"#000000\" stroke-width=\"" + number(frameStroke) + "\"/>\n";
    }
    void dot(double cx, double cy) {
        out += "<circle cx=\"" + number(cx) + "\" cy=\"" + number(cy) +
               "\" r=\"4\" fill=\"#000000\"/>\n";
    }
    // A coil as a row of half loops from (x, y), `turns` of them, each
    // `step` long, along x (horizontal) or y; dashed for turns left free.
    void coil(const char* id, double x, double y, int turns, double step, bool horizontal,
              const char* dash = nullptr) {
        std::string d = "M" + number(x) + " " + number(y);
        for (int i = 0; i < turns; ++i)
            d +=
                horizontal
                    ? " a" + number(step / 2) + " " + number(loop) + " 0 0 1 " + number(step) + " 0"
                    : " a" + number(loop) + " " + number(step / 2) + " 0 0 1 0 " + number(step);
        out += "<path id=\"" + std::string(id) + "\" d=\"" + d +
               "\" fill=\"none\" stroke=\"#b87333\" stroke-width=\"" + number(wireWidth + 1) +
               "\"" + (dash ? std::string(" stroke-dasharray=\"") + dash + "\"" : std::string()) +
               "/>\n";
    }
    void open(const char* id) { out += "<g id=\"" + std::string(id) + "\">\n"; }
    void close() { out += "</g>\n"; }
    std::string out;
};

// Where the parts sit: the antenna upright on the left, the feed line along
// the foot, the two small coils between them.
constexpr double axis = 90, cylinderWidth = 50;
constexpr double upperTop = 70, cylinderHeight = 150;
constexpr double coilTop = 250, coilStep = 14;
constexpr int coilTurns = 6, freeTurnCount = 2;
constexpr double tapY = coilTop + coilTurns * coilStep;
constexpr double lowerTop = tapY + freeTurnCount * coilStep + 56;
constexpr double smallCoilLeft = 290, smallCoilStep = 16;
constexpr int smallCoilTurns = 4;
constexpr double lineLeft = 420, lineRight = 610;
constexpr double centreY = 470, shieldY = 490;

} // namespace

std::span<const std::string_view> WiringDiagram::texts() {
    return allTexts;
}

std::string WiringDiagram::svg() {
    Svg svg;
    svg.out = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
              number(sheetWidth) + "\" height=\"" + number(sheetHeight) + "\" viewBox=\"0 0 " +
              number(sheetWidth) + " " + number(sheetHeight) +
              "\" font-family=\"sans-serif\" fill=\"#000000\">\n";
    svg.out += "<title>" + std::string(title) + "</title>\n";
    svg.out += "<desc>" + std::string(description) + "</desc>\n";
    // Inset by half the frame's stroke, so nothing clips it.
    const double inset = frameStroke / 2;
    svg.rect("paper", inset, inset, sheetWidth - frameStroke, sheetHeight - frameStroke, "#ffffff");
    svg.text(20, 28, title, "start", titleSize);
    svg.text(20, 48, notToScale);

    const double cylinderLeft = axis - cylinderWidth / 2, labelX = axis + cylinderWidth / 2 + 14;
    svg.open("upper-cylinder");
    svg.rect("upper-cylinder-body", cylinderLeft, upperTop, cylinderWidth, cylinderHeight,
             "#c0c0c0");
    svg.text(labelX, upperTop + cylinderHeight / 2, upperCylinder);
    svg.close();

    svg.open("tuning-coil");
    svg.line(axis, upperTop + cylinderHeight, axis, coilTop);
    svg.coil("tuning-coil-turns", axis, coilTop, coilTurns, coilStep, false);
    svg.coil("tuning-coil-free-turns", axis, tapY, freeTurnCount, coilStep, false, "4 3");
    svg.text(labelX, coilTop + 14, tuningCoil);
    svg.text(labelX + 12, tapY + freeTurnCount * coilStep + 12, freeTurns);
    svg.close();

    // The tap, through the source coil, to the centre conductor.
    const double smallCoilRight = smallCoilLeft + smallCoilTurns * smallCoilStep;
    svg.open("source-coil");
    svg.dot(axis, tapY);
    svg.line(axis, tapY, smallCoilLeft, tapY);
    svg.text(axis + loop + 12, tapY + 16, tap);
    svg.coil("source-coil-turns", smallCoilLeft, tapY, smallCoilTurns, smallCoilStep, true);
    svg.text(smallCoilLeft, tapY - 16, sourceCoil);
    svg.line(smallCoilRight, tapY, lineLeft - 10, tapY);
    svg.line(lineLeft - 10, tapY, lineLeft - 10, centreY);
    svg.line(lineLeft - 10, centreY, lineLeft, centreY);
    svg.close();

    svg.open("lower-cylinder");
    svg.rect("lower-cylinder-body", cylinderLeft, lowerTop, cylinderWidth, cylinderHeight,
             "#c0c0c0");
    svg.text(labelX, lowerTop + cylinderHeight - 20, lowerCylinder);
    svg.close();

    // The shield, through the phasing coil, to the lower cylinder's top.
    const double phasingY = lowerTop + 20;
    svg.open("phasing-coil");
    svg.dot(cylinderLeft + cylinderWidth, phasingY);
    svg.line(cylinderLeft + cylinderWidth, phasingY, smallCoilLeft, phasingY);
    svg.coil("phasing-coil-turns", smallCoilLeft, phasingY, smallCoilTurns, smallCoilStep, true);
    svg.text(smallCoilLeft, phasingY + 28, phasingCoil);
    svg.line(smallCoilRight, phasingY, lineLeft - 30, phasingY);
    svg.line(lineLeft - 30, phasingY, lineLeft - 30, shieldY);
    svg.line(lineLeft - 30, shieldY, lineLeft, shieldY);
    svg.close();

    // The coax end on the right: its centre inside, the shield around it.
    svg.open("feed-line");
    svg.rect("feed-line-shield", lineLeft, centreY - 10, lineRight - lineLeft,
             shieldY - centreY + 16, "#e8e8e8");
    svg.line(lineLeft, centreY, lineRight, centreY);
    svg.text(lineLeft + 60, centreY - 16, centre);
    svg.text(lineLeft + 60, shieldY + 22, shield);
    svg.text(lineRight, shieldY + 44, feedLine, "end");
    svg.close();

    svg.out += "</svg>\n";
    return std::move(svg.out);
}

} // namespace dorvane
