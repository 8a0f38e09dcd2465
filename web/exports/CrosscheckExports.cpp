// The second opinion as the page shows it, exported for the builder
// section's script: the physical limits of the built size in sentences with
// the sheet's own figures, the NEC-2 deck, and the NEC figures, which the
// model forms from decks it asks for one at a time and the script runs in
// the page's NEC-2 engine (a worker). Every figure and every word comes from
// the model's crosscheck or from here; the sheet is read, never written.
#include "model/crosscheck/CrosscheckInputs.h"
#include "model/crosscheck/NecDeck.h"
#include "model/crosscheck/PhysicalLimits.h"
#include "model/crosscheck/SecondOpinion.h"
#include "model/numbers/StrictNumber.h"
#include "model/numbers/TextRules.h"
#include "model/sheet/SheetEntries.h"
#include "web/exports/JsonWriter.h"
#include "web/exports/PageSheet.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace dorvane;

namespace {

std::string out; // the last string handed to the script
std::unique_ptr<SecondOpinion> opinion;
std::string deckText;
std::string engineOutput; // nec2c's output for the deck pending

// What neither check holds, said once under both.
constexpr const char* leftOut =
    "Neither check includes the feed line, the ground, the phasing and source coils, or the "
    "tuning coil's own capacitance.";

void appendField(std::string& json, const char* name, const std::string& text) {
    json += '"';
    json += name;
    json += "\":";
    JsonWriter::appendQuoted(json, text);
}

// One limit: a sentence when its figures are formed, else the first
// figure's reason; the sheet's own figure beside it.
struct Limit {
    std::string text, sheet;
};

std::string sheetLabel(Label label, const char* unit) {
    return pageSheet().text(label) + unit;
}

const CrosscheckFigure* firstUnformed(std::initializer_list<const CrosscheckFigure*> figures) {
    for (const CrosscheckFigure* f : figures)
        if (!f->formed())
            return f;
    return nullptr;
}

std::string cannotSay(const char* what, const CrosscheckFigure& why) {
    return std::string(what) + ": not formed, " + *why.reason + ".";
}

std::vector<Limit> limitSentences(const CrosscheckInputs& in, const PhysicalLimits& l) {
    const std::string bandwidth = pageSheet().text(Field::nioMeasBW) + " kHz";
    const std::string height = labelText((2 * in.cylinderLengthMm + in.gapMm) / 1000, 2) + " m";
    std::vector<Limit> limits;
    if (const auto* why =
            firstUnformed({&l.efficiencyMax, &l.enclosingRadius, &l.chuQ, &l.measuredQ}))
        limits.push_back({cannotSay("The highest efficiency at the measured bandwidth", *why), ""});
    else
        limits.push_back({"No antenna this size can be more than " + l.efficiencyMax.text() +
                              " % efficient with a " + bandwidth +
                              " bandwidth: Chu\u2011McLean, for a sphere of " +
                              l.enclosingRadius.text() +
                              " m around the cylinders (radiation Q at least " + l.chuQ.text() +
                              ", measured Q " + l.measuredQ.text() + ").",
                          "The sheet: " + sheetLabel(Label::nCalcEffPerCent, " %")});
    if (const auto* why = firstUnformed({&l.bandwidthMax, &l.heightNeeded}))
        limits.push_back({cannotSay("What the sheet's efficiency would need", *why), ""});
    else
        limits.push_back({"The sheet's " + pageSheet().text(Label::nCalcEffPerCent) +
                              " % would need a 2:1 bandwidth of at most " + l.bandwidthMax.text() +
                              " kHz, or an antenna " + l.heightNeeded.text() + " m tall.",
                          "Measured: " + bandwidth + ", " + height + " tall"});
    if (const auto* why = firstUnformed({&l.rrTriangular, &l.rrUniform}))
        limits.push_back({cannotSay("The short dipole's radiation resistance", *why), ""});
    else
        limits.push_back({"A short dipole " + height + " long radiates with " +
                              l.rrTriangular.text() + " to " + l.rrUniform.text() +
                              " \u03a9 (textbook, triangular to uniform current).",
                          "The sheet: " + sheetLabel(Label::nRR, " \u03a9")});
    if (const auto* why = firstUnformed({&l.totalResistance}))
        limits.push_back({cannotSay("The resistance the bandwidth implies", *why), ""});
    else
        limits.push_back({"The measured bandwidth means " + l.totalResistance.text() +
                              " \u03a9 in series in all: radiation and every loss.",
                          "The sheet: " + sheetLabel(Label::nRR, " \u03a9") + " + coil " +
                              sheetLabel(Label::nRFRes, " \u03a9")});
    return limits;
}

// The NEC figures with their captions and the sheet's figure to set against.
struct NecLine {
    const CrosscheckFigure* figure;
    const char* caption;
    const char* unit;
    std::string sheet;
};

} // namespace

extern "C" {

// Starts the second opinion for the sheet as it stands and the gap typed
// (empty: the gap follows the cylinder diameter):
// {"gap":{"text","error"},"limits":[{text,sheet}],"leftOut","deckName",
//  "deckReason","necReason"}; the NEC figures follow from the runs.
EMSCRIPTEN_KEEPALIVE const char* dv_crosscheck_begin(const char* gapText) {
    const std::string typed = gapText;
    std::optional<double> gap;
    std::optional<std::string> gapError;
    if (!typed.empty()) {
        gap = readStrictNumber(typed);
        if (!gap)
            gapError = "The gap must be a number of millimetres.";
        else if (auto refused = CrosscheckInputs::checkGap(*gap))
            gapError = "The gap is refused: " + *refused + ".";
        if (gapError)
            gap.reset();
    }
    const CrosscheckInputs in = CrosscheckInputs::fromSheet(pageSheet(), pageSheetFault(), gap);
    const PhysicalLimits limits = PhysicalLimits::of(in);
    opinion = std::make_unique<SecondOpinion>(in);
    deckText = opinion->deck().reason() ? std::string() : opinion->deck().designDeck();

    out = "{\"gap\":{";
    appendField(out, "text", fieldText(in.gapMm, 2));
    out += ',';
    appendField(out, "error", gapError.value_or(""));
    out += "},\"limits\":[";
    bool first = true;
    for (const Limit& l : limitSentences(in, limits)) {
        out += first ? "{" : ",{";
        first = false;
        appendField(out, "text", l.text);
        out += ',';
        appendField(out, "sheet", l.sheet);
        out += '}';
    }
    out += "],";
    appendField(out, "leftOut", leftOut);
    out += ',';
    appendField(out, "deckName", "dorvane-" + pageSheet().text(Field::nioFreq) + "MHz.nec");
    out += ',';
    appendField(out, "deckReason", opinion->deck().reason().value_or(""));
    out += '}';
    return out.c_str();
}

// The deck the user downloads, as the report tool's --nec writes it; empty
// when the design cannot be modelled.
EMSCRIPTEN_KEEPALIVE const char* dv_crosscheck_deck() {
    return deckText.c_str();
}

// The deck the engine should run next; empty once the figures are complete.
EMSCRIPTEN_KEEPALIVE const char* dv_crosscheck_pending() {
    return opinion ? opinion->pendingDeck().c_str() : "";
}

// The engine's answer to the pending deck: nec2c's exit status, its output
// file (written by the script into the room asked for first, as it may be
// longer than the stack a string argument is passed on) and what it wrote to
// its error stream. A refused deck is a failure in
// one line, as the report tool words a failed run of the binary.
EMSCRIPTEN_KEEPALIVE char* dv_crosscheck_output_room(int bytes) {
    engineOutput.assign(static_cast<std::size_t>(bytes), '\0');
    return engineOutput.data();
}

EMSCRIPTEN_KEEPALIVE void dv_crosscheck_take(int status, const char* errors) {
    if (!opinion)
        return;
    const std::string_view output = engineOutput;
    NecRun run;
    if (status == 0) {
        run.output = std::string(output);
    } else {
        // nec2c names a faulty card in its output file, after or before
        // echoing the card (a line with figures), other faults on its error stream
        std::string_view said;
        if (*errors) {
            said = errors;
            said = said.substr(0, said.find('\n'));
        } else {
            for (std::size_t end = output.size(); end > 0 && said.empty();) {
                const std::size_t begin = output.rfind('\n', end - 1);
                const std::size_t from = begin == std::string_view::npos ? 0 : begin + 1;
                const std::string_view line = output.substr(from, end - from);
                if (line.find_first_of("0123456789") == std::string_view::npos &&
                    line.find_first_not_of(" \r") != std::string_view::npos)
                    said = line;
                end = begin == std::string_view::npos ? 0 : begin;
            }
        }
        while (!said.empty() && (said.front() == ' '))
            said.remove_prefix(1);
        while (!said.empty() && (said.back() == ' ' || said.back() == '\r'))
            said.remove_suffix(1);
        run.failure = "nec2c stopped with exit status " + std::to_string(status & 0xff) + ": " +
                      (said.empty() ? std::string("no message") : std::string(said));
    }
    opinion->take(run);
}

// The NEC figures so far: {"done","reason","runs","figures":[{key,caption,
// text,unit,formed,sheet}]}.
EMSCRIPTEN_KEEPALIVE const char* dv_crosscheck_nec() {
    out = "{\"done\":";
    out += !opinion || opinion->done() ? "true" : "false";
    out += ',';
    appendField(out, "reason", opinion ? opinion->reason().value_or("") : "");
    out += ",\"runs\":";
    out += std::to_string(opinion ? opinion->runs() : 0);
    out += ",\"figures\":[";
    if (opinion) {
        const SecondOpinion::Figures& f = opinion->figures();
        const DesignSheet& sheet = pageSheet();
        const NecLine lines[] = {
            {&f.impedanceRe, "Feed impedance, resistance", "\u03a9", ""},
            {&f.impedanceIm, "Feed impedance, reactance", "\u03a9",
             "The sheet: " + sheet.text(Label::nlblXc) + " \u03a9 of the cylinders"},
            {&f.radiationResistance, "Radiation resistance", "\u03a9",
             "The sheet: " + sheet.text(Label::nRR) + " \u03a9"},
            {&f.coilForResonance, "Coil that resonates it at the frequency", "\u00b5H",
             "The sheet: " + sheet.text(Label::nlblCoilL) + " \u00b5H"},
            {&f.resonanceWithSheetCoil, "Frequency the sheet's coil resonates it at", "MHz",
             "The sheet: " + sheet.text(Field::nioFreq) + " MHz"},
            {&f.efficiency, "Efficiency with that coil and its RF resistance", "%",
             "The sheet: " + sheet.text(Label::nCalcEffPerCent) + " %"},
            {&f.bandwidth, "2:1 SWR bandwidth with that coil", "kHz",
             "Measured: " + sheet.text(Field::nioMeasBW) + " kHz"},
            {&f.averageGain, "Average gain of the lossless model (1 when sound)", "", ""},
            {&f.segments, "Segments of the wire", "", ""},
        };
        bool first = true;
        for (const NecLine& line : lines) {
            out += first ? "{" : ",{";
            first = false;
            appendField(out, "key", std::string(line.figure->key));
            out += ',';
            appendField(out, "caption", line.caption);
            out += ',';
            appendField(out, "text", line.figure->text());
            out += ',';
            appendField(out, "unit", line.figure->formed() ? line.unit : "");
            out += ",\"formed\":";
            out += line.figure->formed() ? "true" : "false";
            out += ',';
            appendField(out, "sheet", line.sheet);
            out += '}';
        }
    }
    out += "]}";
    return out.c_str();
}

} // extern "C"
