// The second opinion as the page shows it, exported for the builder
// section's script: the physical limits of the built size in sentences with
// the sheet's own figures, the NEC-2 deck, and the NEC figures, which the
// model forms from decks it asks for one at a time and the script runs in
// the page's NEC-2 engine (a worker). Every figure and every word comes from
// the model's crosscheck or from here; the sheet is read, never written.
#include "model/crosscheck/BesideLines.h"
#include "model/crosscheck/CrosscheckInputs.h"
#include "model/crosscheck/CrosscheckJson.h"
#include "model/crosscheck/NecDeck.h"
#include "model/crosscheck/NecStress.h"
#include "model/crosscheck/PhysicalLimits.h"
#include "model/crosscheck/SecondOpinion.h"
#include "model/editing/UnitText.h"
#include "model/json/JsonText.h"
#include "model/numbers/StrictNumber.h"
#include "model/numbers/TextRules.h"
#include "model/sheet/SheetEntries.h"
#include "model/texts/Marks.h"
#include "model/texts/MessageJson.h"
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
std::optional<PhysicalLimits> limits; // of the opinion begun last
double coilResistanceOhm = 0;         // the sheet's, for the deck's tuning coil
std::string deckText;
std::string engineOutput; // nec2c's output for the deck pending
// The gap last taken; none while it follows the cylinder diameter.
std::optional<double> lastGap;

// What neither check holds, said once under both.
constexpr const char* leftOut =
    // TRANSLATORS: a note under the second opinion's two checks (physical limits and the NEC-2
    // model): what both leave out. One sentence.
    N_("Neither check includes the feed line, the ground, the phasing and source coils, or the "
       "tuning coil's own capacitance.");

// One limit: a sentence when its figures are formed, else the first
// figure's reason; the sheet's own figure beside it.
struct Limit {
    Message text;
    std::optional<Message> sheet;
};

// A sheet's figure with its unit, for a sentence.
Message sheetFigure(const std::string& text, const char* unit) {
    // TRANSLATORS: a figure and its unit, as in "18.2 pF"; change only the order or the space if
    // the language needs it.
    return Message(NC_("figure", "%1$s %2$s")).number(text).text(unit);
}

Message theSheet(Message figure) {
    // TRANSLATORS: in the "Beside it" column of the second opinion: the sheet's own figure for
    // comparison; %s is a figure with its unit. Short.
    return Message(N_("The sheet: %s")).message(std::move(figure));
}

const CrosscheckFigure* firstUnformed(std::initializer_list<const CrosscheckFigure*> figures) {
    for (const CrosscheckFigure* f : figures)
        if (!f->formed())
            return f;
    return nullptr;
}

Message cannotSay(const char* what, const CrosscheckFigure& why) {
    // TRANSLATORS: a limit of the second opinion that has no figure: %1$s is the limit's name (e.g.
    // "The highest efficiency at the measured bandwidth"), %2$s why (e.g. "the measured bandwidth
    // is not above 0"). One sentence.
    return Message(N_("%1$s: not formed, %2$s.")).message(Message(what)).message(*why.reason);
}

std::vector<Limit> limitSentences(const CrosscheckInputs& in, const PhysicalLimits& l) {
    const DesignSheet& sheet = pageSheet();
    const Message bandwidth = sheetFigure(sheet.text(Field::nioMeasBW), "kHz");
    const Message height =
        sheetFigure(labelText((2 * in.cylinderLengthMm + in.gapMm) / 1000, 2), "m");
    std::vector<Limit> limits;
    if (const auto* why =
            firstUnformed({&l.efficiencyMax, &l.enclosingRadius, &l.chuQ, &l.measuredQ}))
        // TRANSLATORS: the name of a physical limit in the second opinion, said when it has no
        // figure: the Chu-McLean bound on efficiency at the bandwidth measured. A phrase.
        limits.push_back({cannotSay(N_("The highest efficiency at the measured bandwidth"), *why),
                          std::nullopt});
    else if (l.measuredQ.value >= l.chuQ.value)
        // The measured Q already reaches the least radiation Q: the cap is
        // 100 %, which bounds nothing.
        limits.push_back(
            // TRANSLATORS: the second opinion's first limit when the measured bandwidth bounds
            // nothing: the bandwidth with its unit, the measured Q, the least radiation Q, the
            // sphere's radius in m.
            {Message(N_("No bound at this size: with a %1$s bandwidth the measured Q of %2$s is "
                        "not below Chu\u2011McLean's least radiation Q of %3$s for a sphere of "
                        "%4$s m around the cylinders, so the bandwidth caps no efficiency."))
                 .message(bandwidth)
                 .number(l.measuredQ.text())
                 .number(l.chuQ.text())
                 .number(l.enclosingRadius.text()),
             theSheet(sheetFigure(sheet.text(Label::nCalcEffPerCent), "%"))});
    else
        limits.push_back(
            // TRANSLATORS: a physical limit in the second opinion. %1$s the greatest efficiency in
            // per cent (%% is a per cent sign), %2$s the measured bandwidth with its unit, %3$s the
            // radius of the enclosing sphere in metres, %4$s and %5$s quality factors (numbers).
            // Chu-McLean is the name of the bound. Two or three lines.
            {Message(N_("No antenna this size can be more than %1$s %% efficient with a %2$s "
                        "bandwidth: Chu\u2011McLean, for a sphere of %3$s m around the cylinders "
                        "(radiation Q at least %4$s, measured Q %5$s)."))
                 .number(l.efficiencyMax.text())
                 .message(bandwidth)
                 .number(l.enclosingRadius.text())
                 .number(l.chuQ.text())
                 .number(l.measuredQ.text()),
             theSheet(sheetFigure(sheet.text(Label::nCalcEffPerCent), "%"))});
    if (const auto* why = firstUnformed({&l.bandwidthMax, &l.heightNeeded}))
        limits.push_back(
            // TRANSLATORS: the name of a physical limit in the second opinion, said when it has no
            // figure: the bandwidth or height the sheet's efficiency would need. A phrase.
            {cannotSay(N_("What the sheet's efficiency would need"), *why), std::nullopt});
    else
        limits.push_back(
            // TRANSLATORS: a physical limit in the second opinion: %1$s the sheet's efficiency in
            // per cent (%% is the sign), %2$s the widest 2:1 SWR bandwidth it allows in kHz, %3$s
            // the height in metres an antenna would need instead. One sentence.
            {Message(N_("The sheet's %1$s %% would need a 2:1 bandwidth of at most %2$s kHz, or "
                        "an antenna %3$s m tall."))
                 .number(sheet.text(Label::nCalcEffPerCent))
                 .number(l.bandwidthMax.text())
                 .number(l.heightNeeded.text()),
             // TRANSLATORS: in the "Beside it" column: the antenna as built, %1$s its measured
             // bandwidth with unit, %2$s its height with unit. Two figures: in a language with a
             // decimal comma keep them apart with a semicolon. Short.
             Message(N_("Measured: %1$s, %2$s tall")).message(bandwidth).message(height)});
    if (const auto* why = firstUnformed({&l.rrTriangular, &l.rrUniform}))
        limits.push_back(
            // TRANSLATORS: the name of a physical limit in the second opinion, said when it has no
            // figure: the textbook radiation resistance of a short dipole of this length. A phrase.
            {cannotSay(N_("The short dipole's radiation resistance"), *why), std::nullopt});
    else
        limits.push_back(
            // TRANSLATORS: a physical limit in the second opinion: %1$s a length with its unit,
            // %2$s and %3$s radiation resistances in ohms (for triangular and for uniform current
            // along the dipole). One sentence.
            {Message(N_("A short dipole %1$s long radiates with %2$s to %3$s \u03a9 (textbook, "
                        "triangular to uniform current)."))
                 .message(height)
                 .number(l.rrTriangular.text())
                 .number(l.rrUniform.text()),
             theSheet(sheetFigure(sheet.text(Label::nRR), "\u03a9"))});
    if (const auto* why = firstUnformed({&l.totalResistance}))
        limits.push_back(
            // TRANSLATORS: the name of a physical limit in the second opinion, said when it has no
            // figure: the total series resistance the measured bandwidth implies. A phrase.
            {cannotSay(N_("The resistance the bandwidth implies"), *why), std::nullopt});
    else
        limits.push_back(
            // TRANSLATORS: a physical limit in the second opinion: %s the total series resistance
            // in ohms (radiation resistance plus every loss) that the measured bandwidth implies.
            // One sentence.
            {Message(N_("The measured bandwidth means %s \u03a9 in series in all: radiation and "
                        "every loss."))
                 .number(l.totalResistance.text()),
             // TRANSLATORS: in the "Beside it" column: the sheet's radiation resistance (%1$s) plus
             // its coil's RF resistance (%2$s), each with its unit. Short.
             theSheet(Message(N_("%1$s + coil %2$s"))
                          .message(sheetFigure(sheet.text(Label::nRR), "\u03a9"))
                          .message(sheetFigure(sheet.text(Label::nRFRes), "\u03a9")))});
    return limits;
}

// The NEC figures with their captions and the sheet's figure to set against.
struct NecLine {
    const CrosscheckFigure* figure;
    const char* caption;
    const char* unit;
    std::optional<Message> sheet;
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
    std::optional<Message> gapError;
    if (!typed.empty()) {
        gap = readStrictNumber(typed);
        if (!gap)
            // TRANSLATORS: under the second opinion's gap field (the gap between the two cylinders)
            // when what was typed is no number. One sentence.
            gapError = Message(N_("The gap must be a number of millimetres."));
        else if (auto refused = CrosscheckInputs::checkGap(*gap))
            // TRANSLATORS: under the second opinion's gap field (the gap between the cylinders): %s
            // says why, e.g. "the gap must be 1 to 100 mm". One sentence.
            gapError = Message(N_("The gap is refused: %s.")).message(*refused);
        if (gapError)
            gap = lastGap; // a refused gap keeps the last one taken, as a field does
    }
    lastGap = gap;
    const CrosscheckInputs in = CrosscheckInputs::fromSheet(pageSheet(), pageSheetFault(), gap);
    limits = PhysicalLimits::of(in);
    opinion = std::make_unique<SecondOpinion>(in);
    coilResistanceOhm = in.coilResistanceOhm;
    deckText = opinion->deck().reason() ? std::string() : opinion->deck().designDeck();

    Json sentences = Json::array();
    for (const Limit& l : limitSentences(in, *limits))
        sentences.push_back({{"text", l.text}, {"sheet", messageOrNull(l.sheet)}});
    out = jsonText({{"gap", {{"text", fieldText(in.gapMm, 2)}, {"error", messageOrNull(gapError)}}},
                    {"limits", std::move(sentences)},
                    {"leftOut", Message(leftOut)},
                    {"deckName", "dorvane-" + pageSheet().text(Field::nioFreq) + "MHz.nec"},
                    {"deckReason", messageOrNull(opinion->deck().reason())}});
    return out.c_str();
}

// The sheet's entries a short line of the second opinion stands beside, for
// the page's build to keep their room: {"labels":[name],"hint":{"field","line"}}.
EMSCRIPTEN_KEEPALIVE const char* dv_beside_entries() {
    Json labels = Json::array();
    const BesideLines names;
    for (const auto& [label, line] : names.lines())
        labels.push_back(std::string(entry(label).name));
    out = jsonText({{"labels", std::move(labels)},
                    {"hint",
                     {{"field", std::string(entry(BesideLines::bandwidthField).name)},
                      {"line", BesideLines::bandwidthHint()}}}});
    return out.c_str();
}

// The deck the user downloads, as the report tool's --nec writes it; empty
// when the design cannot be modelled.
// Once the runs have found the coil that resonates the model, the deck
// carries it, as the tool's --nec writes it.
EMSCRIPTEN_KEEPALIVE const char* dv_crosscheck_deck() {
    if (opinion && opinion->done() && !opinion->deck().reason() &&
        opinion->figures().coilForResonance.formed())
        deckText = opinion->deck().designDeck(
            NecDeck::Load{coilResistanceOhm, opinion->figures().coilForResonance.value * 1e-6},
            NecDeck::resonantCoilNote(pageSheet().value(Field::nioFreq)));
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
        // TRANSLATORS: in the second opinion when the NEC-2 engine (the program nec2c, keep its
        // name) failed: %1$s its exit status (a number), %2$s the line it printed, in English. One
        // line.
        run.failure = Message(N_("nec2c stopped with exit status %1$s: %2$s"))
                          .number(std::to_string(status & 0xff));
        if (said.empty())
            // TRANSLATORS: in place of the line nec2c printed when it printed nothing (after "nec2c
            // stopped with exit status 1:"). Two or three words.
            run.failure.message(Message(N_("no message")));
        else
            run.failure.text(std::string(said));
    }
    opinion->take(run);
}

// The NEC figures so far, as the report tool's --second-opinion under --json
// writes them ({"done","runs","nec","nec_reason"}), and as the page lists
// them: "figures":[{key,caption,text,unit,formed,sheet}], and the short lines
// beside the sheet's results: "beside":[{label,line}].
EMSCRIPTEN_KEEPALIVE const char* dv_crosscheck_nec() {
    Json json = opinion
                    ? toJson(*opinion, MessageForm::message)
                    : Json{{"done", true}, {"runs", 0}, {"nec", nullptr}, {"nec_reason", nullptr}};
    Json& figures = json["figures"] = Json::array();
    if (opinion) {
        const SecondOpinion::Figures& f = opinion->figures();
        const DesignSheet& sheet = pageSheet();
        const auto beside = [&](const std::string& text, const char* unit) {
            return std::optional(theSheet(sheetFigure(text, unit)));
        };
        const NecLine lines[] = {
            // TRANSLATORS: a row of the second opinion's NEC-2 table: the real part of the model's
            // feed-point impedance, in ohms. A phrase, about 30 characters.
            {&f.impedanceRe, N_("Feed impedance, resistance"), "\u03a9", std::nullopt},
            // TRANSLATORS: a row of the second opinion's NEC-2 table: the imaginary part of the
            // model's feed-point impedance, in ohms. A phrase, about 30 characters.
            {&f.impedanceIm, N_("Feed impedance, reactance"), "\u03a9",
             // TRANSLATORS: in the "Beside it" column of the feed reactance: %s is the sheet's
             // reactance figure with its unit, "1234.9 Ω of the cylinders". Short.
             theSheet(Message(N_("%s of the cylinders"))
                          .message(sheetFigure(sheet.text(Label::nlblXc), "\u03a9")))},
            // TRANSLATORS: a row of the second opinion's NEC-2 table: the model's radiation
            // resistance, in ohms. Short.
            {&f.radiationResistance, N_("Radiation resistance"), "\u03a9",
             beside(sheet.text(Label::nRR), "\u03a9")},
            // TRANSLATORS: a row of the second opinion's NEC-2 table: the inductance, in µH, that
            // brings the modelled cylinders to resonance at the design frequency. A phrase, about
            // 40 characters.
            {&f.coilForResonance, N_("Coil that resonates it at the frequency"), "\u00b5H",
             beside(sheet.text(Label::nlblCoilL), "\u00b5H")},
            // TRANSLATORS: a row of the second opinion's NEC-2 table: the frequency, in MHz, at
            // which the sheet's tuning coil brings the modelled cylinders to resonance. A phrase,
            // about 40 characters.
            {&f.resonanceWithSheetCoil, N_("Frequency the sheet's coil resonates it at"), "MHz",
             beside(sheet.text(Field::nioFreq), "MHz")},
            // TRANSLATORS: a row of the second opinion's NEC-2 table: the model's efficiency in per
            // cent with that coil and its RF loss resistance. A phrase, about 45 characters.
            {&f.efficiency, N_("Efficiency with that coil and its RF resistance"), "%",
             beside(sheet.text(Label::nCalcEffPerCent), "%")},
            // TRANSLATORS: a row of the second opinion's NEC-2 table: the model's bandwidth between
            // the 2:1 SWR points, in kHz. A phrase, about 35 characters.
            {&f.bandwidth, N_("2:1 SWR bandwidth with that coil"), "kHz",
             // TRANSLATORS: in the "Beside it" column: %s is the bandwidth measured on the finished
             // antenna, with its unit. Short.
             Message(N_("Measured: %s")).message(sheetFigure(sheet.text(Field::nioMeasBW), "kHz"))},
            // TRANSLATORS: a row of the second opinion's NEC-2 table: the model's average gain
            // without losses, which is 1 when the engine solved the wire well. A phrase, about 50
            // characters.
            {&f.averageGain, N_("Average gain of the lossless model (1 when sound)"), "",
             std::nullopt},
            // TRANSLATORS: a row of the second opinion's NEC-2 table: how many segments the
            // modelled wire is cut into (a count). A phrase.
            {&f.segments, N_("Segments of the wire"), "", std::nullopt},
        };
        for (const NecLine& line : lines)
            figures.push_back({{"key", line.figure->key},
                               {"caption", line.caption},
                               {"text", line.figure->formed() ? Json(line.figure->text())
                                                              : Json(*line.figure->reason)},
                               {"unit", line.figure->formed() ? line.unit : ""},
                               {"formed", line.figure->formed()},
                               {"sheet", messageOrNull(line.sheet)}});
    }
    Json& beside = json["beside"] = Json::array();
    if (opinion && limits) {
        const BesideLines lines = BesideLines::of(pageSheet(), *limits, *opinion);
        for (const auto& [label, line] : lines.lines())
            beside.push_back({{"label", static_cast<int>(label)}, {"line", *line}});
    }
    out = jsonText(json);
    return out.c_str();
}

// The rough figures at the power typed from NEC-2's impedance:
// {"figures":[{key,text}]}, or {"reason":message} while there are none.
EMSCRIPTEN_KEEPALIVE const char* dv_crosscheck_stress(const char* powerText) {
    const std::optional<double> power = readPower(powerText);
    std::optional<StressFigures> stress;
    if (opinion && power && !StressFigures::checkPower(*power))
        stress = necStressAt(*opinion, pageSheet().value(Label::nRFRes), *power);
    if (!stress) {
        out = jsonText(
            {{"reason", Message(opinion && !opinion->done() ? N_("NEC\u20112: running\u2026")
                                                            : N_("NEC\u20112: no figure"))}});
        return out.c_str();
    }
    Json figures = Json::array();
    for (const auto* f : stress->figures()) {
        // TRANSLATORS: beside a rough figure at the transmitter's power: the
        // same figure from NEC-2's impedance, its number and unit ("NEC-2: 29333 V").
        Message line(N_("NEC\u20112: %1$s %2$s"));
        line.number(f->text()).text(std::string(f->unit));
        figures.push_back({{"key", f->key}, {"line", std::move(line)}});
    }
    out = jsonText({{"figures", std::move(figures)}});
    return out.c_str();
}

} // extern "C"
