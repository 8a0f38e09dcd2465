// The analyser's sweep as the page shows it, exported for the builder
// section's script: the Touchstone file the reader chose, read in the page
// piece by piece, its figures against a 50 Ω line, the coil change for the
// sheet's frequency, and the bandwidths to compare with the measured one.
// Every figure and every word comes from the model's measured library or
// from here; the sheet is read, never written (the script types the
// measured bandwidth into its field as any edit).
#include "model/crosscheck/CrosscheckInputs.h"
#include "model/crosscheck/PhysicalLimits.h"
#include "model/json/JsonText.h"
#include "model/measured/CoilRetune.h"
#include "model/measured/MeasuredJson.h"
#include "model/measured/SweepFigures.h"
#include "model/measured/TouchstoneReader.h"
#include "model/numbers/StrictNumber.h"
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

constexpr double hzPerMHz = 1e6;

std::string out; // the last string handed to the script
std::unique_ptr<TouchstoneReader> reader;
std::string piece; // the room the script writes the file's next piece into

// The sweep shown, kept until another is read: a refused file leaves it.
struct Shown {
    std::string file;
    MeasuredSweep sweep;
    SweepFigures figures;
    // The charts' series, as the script views them in memory.
    std::vector<double> mhz, r, x;
};
std::unique_ptr<Shown> shown;

Message figure(const std::string& number, const char* unit) {
    // TRANSLATORS: a figure and its unit.
    return Message(NC_("figure", "%1$s %2$s")).number(number).text(unit);
}

// The figure with its unit, or its reason.
Message valueOf(const MeasuredFigure& f, const char* unit) {
    if (!f.formed())
        return *f.reason;
    return *unit ? figure(f.text(), unit) : Message("%s").number(f.text());
}

// The first reason among figures shown in one row.
const MeasuredFigure* firstUnformed(std::initializer_list<const MeasuredFigure*> figures) {
    for (const MeasuredFigure* f : figures)
        if (!f->formed())
            return f;
    return nullptr;
}

Json row(const char* caption, Message value, bool formed) {
    return {{"caption", Message(caption)}, {"value", std::move(value)}, {"formed", formed}};
}

Json figureRows(const SweepFigures::Figures& f, const CoilRetune& retune) {
    // TRANSLATORS: captions of the analyser sweep's figures, the first
    // column of a table; short, a few words each.
    const char* const lowestSwr = N_("Lowest SWR");
    // TRANSLATORS: caption: the frequencies between which the SWR is 2:1 or less.
    const char* const band = N_("2:1 SWR band");
    // TRANSLATORS: caption: the width of that band, in kHz.
    const char* const bandwidth = N_("2:1 SWR bandwidth");
    // TRANSLATORS: caption: the frequency where the reactance X goes from
    // negative to positive, the series resonance.
    const char* const resonance = N_("Resonance, where X crosses 0");
    // TRANSLATORS: caption: the Q worked out from the 2:1 bandwidth.
    const char* const qBand = N_("Q from the 2:1 bandwidth");
    // TRANSLATORS: caption: the Q worked out from how fast the impedance
    // changes with frequency at the resonance.
    const char* const qImpedance = N_("Q from the impedance at the resonance");
    // TRANSLATORS: caption: the tuning coil's inductance that moves the
    // measured resonance to the sheet's frequency, in µH.
    const char* const coil = N_("Tuning coil for the design frequency");
    Json rows = Json::array();
    if (const MeasuredFigure* why = firstUnformed({&f.swrMin, &f.swrMinMHz}))
        rows.push_back(row(lowestSwr, *why->reason, false));
    else
        rows.push_back(
            row(lowestSwr,
                // TRANSLATORS: the lowest SWR of the analyser's sweep
                // (%1$s, as 1.35) and its frequency (%2$s, MHz).
                Message(N_("%1$s at %2$s MHz")).number(f.swrMin.text()).number(f.swrMinMHz.text()),
                true));
    if (const MeasuredFigure* why = firstUnformed({&f.bandLowMHz, &f.bandHighMHz}))
        rows.push_back(row(band, *why->reason, false));
    else
        rows.push_back(row(band,
                           // TRANSLATORS: the measured 2:1 SWR band's edges, in MHz.
                           Message(N_("%1$s to %2$s MHz"))
                               .number(f.bandLowMHz.text())
                               .number(f.bandHighMHz.text()),
                           true));
    rows.push_back(row(bandwidth, valueOf(f.bandwidthKHz, "kHz"), f.bandwidthKHz.formed()));
    rows.push_back(row(resonance, valueOf(f.resonanceMHz, "MHz"), f.resonanceMHz.formed()));
    rows.push_back(row(qBand, valueOf(f.qBandwidth, ""), f.qBandwidth.formed()));
    rows.push_back(row(qImpedance, valueOf(f.qImpedance, ""), f.qImpedance.formed()));
    rows.push_back(row(coil, valueOf(retune.coilUH(), "\u00b5H"), retune.coilUH().formed()));
    return rows;
}

// The bandwidths a builder compares the measured one with.
Json bandwidthRows(std::optional<double> gapMm) {
    const DesignSheet& sheet = pageSheet();
    const CrosscheckInputs in = CrosscheckInputs::fromSheet(sheet, pageSheetFault(), gapMm);
    const PhysicalLimits limits = PhysicalLimits::of(in);
    Json rows = Json::array();
    // TRANSLATORS: beside the analyser's figures: the bandwidth the sheet
    // estimates (its "Estimated Band Width"), in kHz.
    const char* const estimated = N_("Estimated by the sheet");
    // TRANSLATORS: beside the analyser's figures: what the sheet's
    // "Measured Band Width" field holds now, in kHz.
    const char* const inField = N_("In the measured bandwidth field");
    rows.push_back(row(estimated, figure(sheet.text(Label::nEstBW), "kHz"), true));
    rows.push_back(row(inField, figure(sheet.text(Field::nioMeasBW), "kHz"), true));
    const CrosscheckFigure& bound = limits.bandwidthMax;
    Message value = bound.formed()
                        // TRANSLATORS: the most 2:1 bandwidth (%1$s, kHz) an
                        // antenna of this size can have at the sheet's
                        // efficiency (%2$s, in %), by the physical limits.
                        ? Message(N_("at most %1$s kHz at %2$s %%"))
                              .number(bound.text())
                              .number(sheet.text(Label::nCalcEffPerCent))
                        : *bound.reason;
    // TRANSLATORS: beside the analyser's figures: the physical limits'
    // largest bandwidth for the sheet's efficiency.
    rows.push_back(row(N_("The second opinion's bound for the sheet's efficiency"),
                       std::move(value), bound.formed()));
    return rows;
}

} // namespace

extern "C" {

// A new file: whatever was read of another is dropped.
EMSCRIPTEN_KEEPALIVE void dv_analyser_begin() {
    reader = std::make_unique<TouchstoneReader>();
}

// Room for the file's next piece, which the script writes into it.
EMSCRIPTEN_KEEPALIVE char* dv_analyser_room(int bytes) {
    piece.resize(static_cast<std::size_t>(bytes));
    return piece.data();
}

// The piece written into the room; 0 once the file is refused, when the
// rest need not be read.
EMSCRIPTEN_KEEPALIVE int dv_analyser_feed(int bytes) {
    return reader &&
           reader->feed(std::string_view(piece).substr(0, static_cast<std::size_t>(bytes)));
}

// The end of the file named `file`: {"refusal": message} when it was not
// read, the sweep shown until then staying; else {"refusal": null} and the
// sweep is the one shown.
EMSCRIPTEN_KEEPALIVE const char* dv_analyser_finish(const char* file) {
    Json answer{{"refusal", nullptr}};
    if (reader) {
        auto result = reader->finish();
        reader.reset();
        if (auto* refusal = std::get_if<TouchstoneRefusal>(&result)) {
            // TRANSLATORS: one line under the analyser's file chooser: the file's
            // name, the line of the file it stopped at (a number), and why, in
            // English as the reader gives it.
            answer["refusal"] = Message(N_("%1$s was not read: line %2$s: %3$s. The design is "
                                           "unchanged."))
                                    .text(file)
                                    .text(std::to_string(refusal->line))
                                    .text(refusal->what);
        } else {
            MeasuredSweep sweep = std::move(std::get<MeasuredSweep>(result));
            SweepFigures figures(sweep, SweepFigures::defaultZ0);
            shown = std::make_unique<Shown>(
                Shown{file, std::move(sweep), std::move(figures), {}, {}, {}});
            const std::size_t n = shown->sweep.size();
            shown->mhz.resize(n);
            shown->r.resize(n);
            shown->x.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                shown->mhz[i] = shown->sweep.frequencyHz[i] / hzPerMHz;
                shown->r[i] = shown->sweep.impedanceOhm[i].real();
                shown->x[i] = shown->sweep.impedanceOhm[i].imag();
            }
        }
    }
    out = jsonText(answer);
    return out.c_str();
}

// The points of the sweep shown (0 when none), and each series: MHz, R and
// X in ohms, SWR against the line; R and SWR are ∞ where all comes back.
EMSCRIPTEN_KEEPALIVE int dv_analyser_points() {
    return shown ? static_cast<int>(shown->sweep.size()) : 0;
}
EMSCRIPTEN_KEEPALIVE const double* dv_analyser_mhz() {
    return shown ? shown->mhz.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE const double* dv_analyser_r() {
    return shown ? shown->r.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE const double* dv_analyser_x() {
    return shown ? shown->x.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE const double* dv_analyser_swr() {
    return shown ? shown->figures.swr().data() : nullptr;
}

// What the sweep shown says against the sheet as it stands and the second
// opinion's gap as typed (empty: it follows the cylinder diameter):
// {"file","points","z0_ohm","figures":[{caption,value,formed}],"retune",
//  "band":{"low","high"} (MHz or null),"fieldText": the bandwidth as the
//  field takes it, or null,"compare":[{caption,value,formed}]}; null when no
// sweep has been read.
EMSCRIPTEN_KEEPALIVE const char* dv_analyser_figures(const char* gapText) {
    if (!shown) {
        out = "null";
        return out.c_str();
    }
    const SweepFigures::Figures& f = shown->figures.figures();
    const CoilRetune retune(f.resonanceMHz, pageSheet());
    std::optional<double> gap = readStrictNumber(gapText);
    if (gap && CrosscheckInputs::checkGap(*gap))
        gap.reset();
    const auto edge = [](const MeasuredFigure& e) { return e.formed() ? Json(e.value) : Json(); };
    out = jsonText({{"file", shown->file},
                    {"points", shown->sweep.size()},
                    {"z0_ohm", shown->figures.z0()},
                    {"figures", figureRows(f, retune)},
                    // TRANSLATORS: under the analyser's figures: the change to the
                    // tuning coil (%s, a clause without a capital) or why none is given.
                    {"retune", Message(N_("Tuning coil: %s.")).message(retune.advice())},
                    {"band", {{"low", edge(f.bandLowMHz)}, {"high", edge(f.bandHighMHz)}}},
                    {"fieldText", textOrNull(shown->figures.bandwidthFieldText())},
                    {"compare", bandwidthRows(gap)}});
    return out.c_str();
}

} // extern "C"
