#include "model/builder/ScaleDrawing.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/WindowLayout.h"
#include "model/texts/Marks.h"
#include "model/texts/MessageJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace dorvane {
namespace {

// The sheet of paper, in SVG user units (pixels at 96 dpi).
constexpr double sheetWidth = 860, sheetHeight = 640;
constexpr double fontSize = 12, titleSize = 15, lineStep = 15;
constexpr double margin = 20;
// Every outline and the paper's frame are drawn one unit wide.
constexpr double frameStroke = 1;
// Where the parts go: the cylinders in the left column, the coils stacked in
// the right one. The largest part sets the common scale.
constexpr double partsTop = 110;
constexpr double cylinderLeft = 40, cylinderGap = 24, cylinderColumnRight = 340;
constexpr double cylinderTextsBelow = 2 * lineStep + 16;
constexpr double coilTextRight = 484, coilBodyLeft = 500;
constexpr double coilTitleAbove = 22, coilTextsBelow = 34 + 3 * lineStep + 14;
// Room beside a body for its dimension line and value text.
constexpr double dimensionRoom = 12 + 140;
constexpr double tick = 4;
// Beyond this many turns the winding is shown as a block: single turns
// could no longer be told apart, and the document would grow with them.
constexpr int maxDrawnTurns = 300;
constexpr double scaleBarMaxWidth = 160;

// A text made safe for XML: markup characters escaped; bytes that are no
// UTF-8 character and control characters, which XML 1.0 cannot hold, become
// U+FFFD.
std::string escaped(std::string_view text) {
    std::string out;
    const auto n = text.size();
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                if (c < 0x20 || c == 0x7f)
                    out += "\xEF\xBF\xBD";
                else
                    out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // The length a lead byte announces, and the smallest code point of
        // that length (shorter forms are invalid).
        std::size_t len = 0;
        unsigned long cp = 0, least = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F, least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F, least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07, least = 0x10000;
        }
        bool valid = len > 0 && i + len <= n;
        for (std::size_t k = 1; valid && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            valid = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        valid = valid && cp >= least && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) &&
                cp != 0xFFFE && cp != 0xFFFF;
        if (valid) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::string number(double x) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", x);
    return buf;
}

const char* leftText(Field field) {
    return layoutOf(field).leftText;
}
const char* leftText(Label label) {
    return layoutOf(label).leftText;
}
const char* rightText(Field field) {
    return entry(field).unit;
}
const char* rightText(Label label) {
    return entry(label).unit;
}

// Patterns that only join parts (the same in every language, so not in the
// catalogs): a length in its two units, a caption and its value, two lines in one.
constexpr const char* pairPattern = "%1$s %2$s / %3$s %4$s";
constexpr const char* captionPattern = "%1$s %2$s";
constexpr const char* joinedPattern = "%1$s, %2$s";

// A length as the sheet shows it in its two units: "50.80 mm / 2.000 inch",
// each unit worded as the sheet's own.
template <class Entry> Message pairText(const DesignSheet& sheet, Entry mm, Entry inch) {
    return Message(pairPattern)
        .number(sheet.text(mm))
        .message(Message(rightText(mm)))
        .number(sheet.text(inch))
        .message(Message(rightText(inch)));
}

// A sheet's caption (a message of the window's, worded like the page's
// captions) followed by its value.
template <class Entry> Message captioned(Entry entry, Message value) {
    return Message(captionPattern).message(Message(leftText(entry))).message(std::move(value));
}
template <class Entry> Message captioned(const DesignSheet& sheet, Entry entry) {
    return Message(captionPattern).message(Message(leftText(entry))).number(sheet.text(entry));
}

bool drawable(double mm) {
    return std::isfinite(mm) && mm > 0;
}

class Svg {
public:
    explicit Svg(MessageForm form) : form(form) {}
    // An element holding a text in English; for the page, with the message it
    // is worded from in the reader's language.
    void element(const char* tag, const std::string& attributes, const Message& content) {
        out += "<" + std::string(tag) + attributes;
        if (form == MessageForm::message)
            out += " data-message=\"" + escaped(messageJson(content)) + "\"";
        out += ">" + escaped(content.english()) + "</" + tag + ">\n";
    }
    void text(double x, double y, const Message& content, const char* anchor = "start",
              double size = fontSize) {
        element("text",
                " x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-size=\"" + number(size) +
                    "\" text-anchor=\"" + anchor + "\"",
                content);
    }
    void line(double x1, double y1, double x2, double y2, double width = 1) {
        out += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
               "\" y2=\"" + number(y2) + "\" stroke=\"#000000\" stroke-width=\"" + number(width) +
               "\"/>\n";
    }
    void rect(const char* id, double x, double y, double w, double h, const char* fill) {
        out += "<rect id=\"" + std::string(id) + "\" x=\"" + number(x) + "\" y=\"" + number(y) +
               "\" width=\"" + number(w) + "\" height=\"" + number(h) + "\" fill=\"" + fill +
               "\" stroke=\"#000000\" stroke-width=\"" + number(frameStroke) + "\"/>\n";
    }
    void circle(const char* id, double cx, double cy, double r, const char* fill) {
        out += "<circle id=\"" + std::string(id) + "\" cx=\"" + number(cx) + "\" cy=\"" +
               number(cy) + "\" r=\"" + number(r) + "\" fill=\"" + fill +
               "\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
    }
    // A dimension line with end ticks.
    void horizontalDimension(double x1, double x2, double y) {
        line(x1, y, x2, y);
        line(x1, y - tick, x1, y + tick);
        line(x2, y - tick, x2, y + tick);
    }
    void verticalDimension(double x, double y1, double y2) {
        line(x, y1, x, y2);
        line(x - tick, y1, x + tick, y1);
        line(x - tick, y2, x + tick, y2);
    }
    void open(const char* id) { out += "<g id=\"" + std::string(id) + "\">\n"; }
    void close() { out += "</g>\n"; }

    MessageForm form;
    std::string out;
};

struct Dimensions {
    double Dc, Lc;       // cylinders
    double Dt, lt, N, w; // tuning coil: diameter, winding length, turns, wire
    double Dp;           // phasing coil
    double Ds, Ns, ls;   // source coil, close wound: length Ns·w
};

// The largest scale (pixels per mm) at which every part that can be drawn
// fits its place; 1 when no part can be drawn.
double commonScale(const Dimensions& d) {
    double scale = INFINITY;
    const auto fit = [&](double room, double mm) {
        if (drawable(mm))
            scale = std::min(scale, room / mm);
    };
    fit(sheetHeight - margin - cylinderTextsBelow - partsTop, d.Lc);
    fit((cylinderColumnRight - cylinderLeft - cylinderGap - dimensionRoom) / 2, d.Dc);
    fit(sheetWidth - margin - coilBodyLeft, d.lt);
    fit(sheetWidth - margin - coilBodyLeft, d.ls);
    double coilHeights = 0;
    for (double D : {d.Dt, d.Dp, d.Ds})
        if (drawable(D))
            coilHeights += D;
    fit(sheetHeight - margin - partsTop + coilTitleAbove - 3 * (coilTitleAbove + coilTextsBelow),
        coilHeights);
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

// The winding seen from the side: one stroke of the wire's width per turn,
// spread evenly over the winding length.
void winding(Svg& svg, double x, double y, double length, double height, double turns, double wire,
             const char* id) {
    const double drawn = std::round(turns);
    if (!(drawn >= 1) || !(wire > 0))
        return;
    if (drawn > maxDrawnTurns) {
        svg.rect(id, x, y, length, height, "#b87333");
        return;
    }
    svg.open(id);
    const int count = static_cast<int>(drawn);
    const double width = std::min(wire, height);
    for (int i = 0; i < count; ++i) {
        const double cx = x + length * (i + 0.5) / count;
        svg.line(cx, y, cx, y + height, width);
    }
    svg.close();
}

void notDrawn(Svg& svg, double x, double y, const char* what) {
    svg.text(
        x, y,
        // TRANSLATORS: in the scale drawing, in place of a part whose size is zero or negative;
        // %s is the part ("Cylinders", "Tuning coil", ...). One line, up to about 70 characters.
        Message(N_("%s: not drawn, its size is not a positive length")).message(Message(what)));
}

// Side by side and upright, each dimension's value beside its line, then
// the captions below.
void cylinders(Svg& svg, const DesignSheet& sheet, const Dimensions& d, double k) {
    svg.open("cylinders");
    // TRANSLATORS: the title over the two cylinders in the scale drawing; up to about 30
    // characters.
    svg.text(cylinderLeft, partsTop - 40, Message(N_("Cylinders (two alike)")), "start", titleSize);
    if (!drawable(d.Dc) || !drawable(d.Lc)) {
        // TRANSLATORS: the two cylinders, named in the drawing's line for a part it cannot draw.
        notDrawn(svg, cylinderLeft, partsTop, N_("Cylinders"));
        svg.close();
        return;
    }
    const double w = d.Dc * k, h = d.Lc * k;
    const double x2 = cylinderLeft + w + cylinderGap;
    svg.rect("cylinder-1-body", cylinderLeft, partsTop, w, h, "#c0c0c0");
    svg.rect("cylinder-2-body", x2, partsTop, w, h, "#c0c0c0");
    svg.horizontalDimension(cylinderLeft, cylinderLeft + w, partsTop - 10);
    svg.text(cylinderLeft, partsTop - 16, pairText(sheet, Field::nioCylDia, Field::nioCylDiaIn));
    const double dimX = x2 + w + 12;
    svg.verticalDimension(dimX, partsTop, partsTop + h);
    svg.text(dimX + 6, partsTop + h / 2 + fontSize / 3,
             pairText(sheet, Label::nlblCylLen, Label::nlblCylLenIn));
    double y = partsTop + h + 16 + fontSize;
    svg.text(cylinderLeft, y,
             captioned(Field::nioCylDia, pairText(sheet, Field::nioCylDia, Field::nioCylDiaIn)));
    svg.text(cylinderLeft, y + lineStep,
             captioned(Label::nlblCylLen, pairText(sheet, Label::nlblCylLen, Label::nlblCylLenIn)));
    svg.close();
}

// Where a coil's body goes: below its title, as high as its diameter.
struct CoilPlace {
    double top, bodyTop, height;
};

CoilPlace placeCoil(Svg& svg, double top, const char* title, double D, double k) {
    svg.text(coilTextRight - 140, top + 14, Message(title), "start", titleSize);
    const double bodyTop = top + coilTitleAbove;
    const double h = drawable(D) ? D * k : 0;
    return {top, bodyTop, h};
}

// The diameter's dimension line on the body's left, its value left of it.
void diameter(Svg& svg, const CoilPlace& p, const Message& value) {
    const double x = coilBodyLeft - 8;
    svg.verticalDimension(x, p.bodyTop, p.bodyTop + p.height);
    svg.text(x - 6, p.bodyTop + p.height / 2 + fontSize / 3, value, "end");
}

void captions(Svg& svg, double y, const std::vector<Message>& lines) {
    for (const auto& line : lines) {
        svg.text(coilBodyLeft, y, line);
        y += lineStep;
    }
}

// Seen from the side with its length dimension below; like the other coils
// it returns the top of the part under it.
double tuningCoil(Svg& svg, const DesignSheet& sheet, const Dimensions& d, double k, double top) {
    svg.open("tuning-coil");
    const CoilPlace p = placeCoil(svg, top, N_("Tuning coil"), d.Dt, k);
    double y = p.bodyTop + p.height;
    if (drawable(d.Dt) && drawable(d.lt)) {
        const double length = d.lt * k;
        svg.rect("tuning-coil-body", coilBodyLeft, p.bodyTop, length, p.height, "#f0e0b0");
        winding(svg, coilBodyLeft, p.bodyTop, length, p.height, d.N, d.w * k, "tuning-coil-turns");
        diameter(svg, p, pairText(sheet, Field::nioTuneCoilDia, Field::nioTuneCoilDiaIn));
        svg.horizontalDimension(coilBodyLeft, coilBodyLeft + length, y + 10);
        svg.text(coilBodyLeft, y + 26, pairText(sheet, Label::nCoilLength, Label::nCoilLengthIn));
    } else {
        notDrawn(svg, coilBodyLeft, p.bodyTop + fontSize, N_("Tuning coil"));
    }
    y += 34 + fontSize;
    captions(
        svg, y,
        {Message(joinedPattern)
             .message(captioned(sheet, Label::nTurns))
             .message(
                 captioned(Field::nSpacing, pairText(sheet, Field::nSpacing, Field::nioSpacingIn))),
         captioned(Field::nWireDia, pairText(sheet, Field::nWireDia, Field::nioWireDiaIn)),
         captioned(Label::nWireLength, pairText(sheet, Label::nWireLength, Label::nWireLengthIn))});
    svg.close();
    return p.bodyTop + p.height + coilTextsBelow;
}

// The length of its winding is not computed, so the phasing coil is seen
// end on: a circle of its diameter.
double phasingCoil(Svg& svg, const DesignSheet& sheet, const Dimensions& d, double k, double top) {
    svg.open("phasing-coil");
    // TRANSLATORS: the title over the phasing coil in the scale drawing, drawn as a circle (seen
    // along its axis); up to about 30 characters.
    const CoilPlace p = placeCoil(svg, top, N_("Phasing coil, seen end on"), d.Dp, k);
    double y = p.bodyTop + p.height;
    if (drawable(d.Dp)) {
        svg.circle("phasing-coil-body", coilBodyLeft + p.height / 2, p.bodyTop + p.height / 2,
                   p.height / 2, "#f0e0b0");
        diameter(svg, p, pairText(sheet, Field::nioPhasingCoilDia, Field::nioPhasingCoilDiaIn));
    } else {
        // TRANSLATORS: the phasing coil, named in the drawing's line for a part it cannot draw.
        notDrawn(svg, coilBodyLeft, p.bodyTop + fontSize, N_("Phasing coil"));
    }
    y += 34 + fontSize - lineStep;
    captions(svg, y,
             {captioned(Field::nioPhasingCoilDia,
                        pairText(sheet, Field::nioPhasingCoilDia, Field::nioPhasingCoilDiaIn)),
              captioned(sheet, Label::nPhasingCoilTurns),
              captioned(Label::nWireLenPhasingCoil, pairText(sheet, Label::nWireLenPhasingCoil,
                                                             Label::nWireLenPhasingCoilIn))});
    svg.close();
    return p.bodyTop + p.height + coilTextsBelow;
}

void sourceCoil(Svg& svg, const DesignSheet& sheet, const Dimensions& d, double k, double top) {
    svg.open("source-coil");
    // TRANSLATORS: the title over the source coil in the scale drawing, wound turn against turn;
    // up to about 30 characters.
    const CoilPlace p = placeCoil(svg, top, N_("Source coil, close wound"), d.Ds, k);
    double y = p.bodyTop + p.height;
    if (drawable(d.Ds) && drawable(d.ls)) {
        const double length = d.ls * k;
        svg.rect("source-coil-body", coilBodyLeft, p.bodyTop, length, p.height, "#f0e0b0");
        winding(svg, coilBodyLeft, p.bodyTop, length, p.height, d.Ns, d.w * k, "source-coil-turns");
        diameter(svg, p, pairText(sheet, Field::nioSourceCoilDia, Field::nioSourceCoilDiaIn));
    } else {
        // TRANSLATORS: the source coil, named in the drawing's line for a part it cannot draw.
        notDrawn(svg, coilBodyLeft, p.bodyTop + fontSize, N_("Source coil"));
    }
    y += 34 + fontSize - lineStep;
    captions(svg, y,
             {Message(joinedPattern)
                  .message(captioned(sheet, Label::nSourceCoilTurns))
                  .message(captioned(Field::nWireDia,
                                     pairText(sheet, Field::nWireDia, Field::nioWireDiaIn))),
              captioned(Label::nSourceCoilL, Message(captionPattern)
                                                 .number(sheet.text(Label::nSourceCoilL))
                                                 .message(Message(rightText(Label::nSourceCoilL)))),
              captioned(Label::nSourceCoilLen,
                        pairText(sheet, Label::nSourceCoilLen, Label::nSourceCoilLenIn))});
    svg.close();
}

// A bar of a round length (1, 2 or 5 times a power of ten millimetres) that
// fits its room, with its length in both units as the cylinder diameter's
// fields would show it, so the drawing writes every length in one form.
void scaleBar(Svg& svg, double k) {
    double mm = std::pow(10.0, std::floor(std::log10(scaleBarMaxWidth / k)));
    for (double step : {5.0, 2.0})
        if (mm * step * k <= scaleBarMaxWidth) {
            mm *= step;
            break;
        }
    if (!std::isfinite(mm) || !(mm > 0))
        return;
    const double x2 = sheetWidth - margin, x1 = x2 - mm * k, y = 44;
    svg.open("scale-bar");
    svg.horizontalDimension(x1, x2, y);
    svg.text(x2, y - 8,
             Message(pairPattern)
                 .number(fieldText(mm, entry(Field::nioCylDia).decimals))
                 .message(Message(rightText(Field::nioCylDia)))
                 .number(fieldText(mm / static_cast<double>(mmPerInch),
                                   entry(Field::nioCylDiaIn).decimals))
                 .message(Message(rightText(Field::nioCylDiaIn))),
             "end");
    svg.close();
}

constexpr Label cylinderResults[] = {Label::nlblCylLen, Label::nlblCylLenIn};
constexpr Label tuningCoilResults[] = {Label::nTurns, Label::nCoilLength, Label::nCoilLengthIn,
                                       Label::nWireLength, Label::nWireLengthIn};
constexpr Label phasingCoilResults[] = {Label::nPhasingCoilTurns, Label::nWireLenPhasingCoil,
                                        Label::nWireLenPhasingCoilIn};
constexpr Label sourceCoilResults[] = {Label::nSourceCoilTurns, Label::nSourceCoilL,
                                       Label::nSourceCoilLen, Label::nSourceCoilLenIn};

constexpr DrawnPart parts[] = {
    {"cylinders", "cylinders", cylinderResults},
    {"tuning coil", "tuning-coil", tuningCoilResults},
    {"phasing coil", "phasing-coil", phasingCoilResults},
    {"source coil", "source-coil", sourceCoilResults},
};

} // namespace

std::span<const DrawnPart> drawnParts() {
    return parts;
}

std::string scaleDrawingSvg(const DesignSheet& sheet, MessageForm form) {
    Dimensions d{};
    d.Dc = sheet.value(Field::nioCylDia);
    d.Lc = sheet.value(Label::nlblCylLen);
    d.Dt = sheet.value(Field::nioTuneCoilDia);
    d.lt = sheet.value(Label::nCoilLength);
    d.N = sheet.value(Label::nTurns);
    d.w = sheet.value(Field::nWireDia);
    d.Dp = sheet.value(Field::nioPhasingCoilDia);
    d.Ds = sheet.value(Field::nioSourceCoilDia);
    d.Ns = sheet.value(Label::nSourceCoilTurns);
    d.ls = d.Ns * d.w;
    const double k = commonScale(d);

    const auto frequency = [&](const char* pattern) {
        return Message(pattern)
            .number(sheet.text(Field::nioFreq))
            .message(Message(rightText(Field::nioFreq)));
    };
    // TRANSLATORS: the scale drawing's second line, under its title; up to about 90 characters.
    const Message note(N_("Each part is drawn to the same scale; the spacing between the parts is "
                          "not to scale."));
    Svg svg(form);
    svg.out = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
              number(sheetWidth) + "\" height=\"" + number(sheetHeight) + "\" viewBox=\"0 0 " +
              number(sheetWidth) + " " + number(sheetHeight) +
              "\" font-family=\"sans-serif\" fill=\"#000000\">\n";
    // TRANSLATORS: the scale drawing's name for screen readers; %1$s %2$s are the frequency and
    // its unit ("7.100 MHz").
    svg.element("title", "", frequency(N_("The parts of the antenna for %1$s %2$s")));
    svg.element("desc", "",
                // TRANSLATORS: the scale drawing's description for screen readers; %s is the
                // sentence "Each part is drawn to the same scale; ...". "mm" and "inch" are the
                // units.
                Message(N_("The two cylinders, the tuning coil, the phasing coil and the source "
                           "coil with their dimensions in mm and inch. %s"))
                    .message(note));
    // Half the frame's stroke lies outside its rectangle: inset by that
    // half, the whole frame is inside the drawing, where nothing clips it.
    const double inset = frameStroke / 2;
    svg.rect("paper", inset, inset, sheetWidth - frameStroke, sheetHeight - frameStroke, "#ffffff");
    // TRANSLATORS: the scale drawing's title; %1$s %2$s are the frequency and its unit ("7.100
    // MHz"). Up to about 40 characters.
    svg.text(margin, 24, frequency(N_("The parts to build for %1$s %2$s")), "start", titleSize);
    svg.text(margin, 44, note);
    scaleBar(svg, k);
    cylinders(svg, sheet, d, k);
    double top = partsTop - coilTitleAbove;
    top = tuningCoil(svg, sheet, d, k, top);
    top = phasingCoil(svg, sheet, d, k, top);
    sourceCoil(svg, sheet, d, k, top);
    svg.out += "</svg>\n";
    return std::move(svg.out);
}

} // namespace dorvane
