// What the page shows beyond the sheet, exported for its builder section's
// script: the band table, the frequency sweep, the scale drawing and the
// rough figures at the transmitter's power, and two saved designs side by
// side. Everything is computed by the
// model from the sheet the page shows, which is read and never written.
#include "model/builder/AmateurBand.h"
#include "model/builder/BandTable.h"
#include "model/builder/BuilderJson.h"
#include "model/builder/FrequencySweep.h"
#include "model/builder/HeldAcrossFrequencies.h"
#include "model/builder/ScaleDrawing.h"
#include "model/builder/StressFigures.h"
#include "model/designs/DesignComparison.h"
#include "model/designs/DesignFile.h"
#include "model/editing/ResultCurrency.h"
#include "model/editing/UnitText.h"
#include "model/json/JsonText.h"
#include "model/numbers/StrictNumber.h"
#include "model/numbers/TextRules.h"
#include "model/sheet/DesignRow.h"
#include "model/sheet/WindowLayout.h"
#include "model/texts/Marks.h"
#include "model/texts/MessageJson.h"
#include "model/texts/NonPhysicalInputs.h"
#include "model/texts/PageTexts.h"
#include "web/exports/PageSheet.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace dorvane;

namespace {

std::string out; // the last string handed to the script

// The band table's result columns: the winding data to build from, then how
// wide the antenna is against the band.
struct BandColumn {
    Label label;
    const char* part;
    const char* caption;
};

// The band table's column heads are two lines: the part (the coil), then the
// figure under it.
constexpr BandColumn bandColumns[] = {
    // TRANSLATORS: the first line of a column head in the band table: the
    // tuning coil (the loading coil), over "inductance", "turns" and lengths.
    // Short, one or two words.
    {Label::nlblCoilL, N_("Tuning coil"),
     // TRANSLATORS: the second line of a band table column head, under the coil's
     // name: its inductance in µH. One word.
     N_("inductance")},
    {Label::nTurns, N_("Tuning coil"),
     // TRANSLATORS: the second line of a band table column head, under the coil's
     // name: how many turns to wind. One word.
     N_("turns")},
    {Label::nCoilLength, N_("Tuning coil"),
     // TRANSLATORS: the second line of a band table column head, under the coil's
     // name: its wound length, in mm or inches. One or two words.
     N_("coil length")},
    {Label::nCoilLengthIn, N_("Tuning coil"), N_("coil length")},
    {Label::nWireLength, N_("Tuning coil"),
     // TRANSLATORS: the second line of a band table column head, under the coil's
     // name: the length of wire to cut for it, in mm or inches. One or two words.
     N_("wire length")},
    {Label::nWireLengthIn, N_("Tuning coil"), N_("wire length")},
    // TRANSLATORS: the first line of a band table column head: the phasing coil
    // (between the two cylinders). Short, one or two words.
    {Label::nWireLenPhasingCoil, N_("Phasing coil"), N_("wire length")},
    {Label::nWireLenPhasingCoilIn, N_("Phasing coil"), N_("wire length")},
    {Label::nPhasingCoilTurns, N_("Phasing coil"), N_("turns")},
    // TRANSLATORS: the first line of a band table column head: the source coil,
    // the small series matching coil at the feed. Short, one or two words.
    {Label::nSourceCoilL, N_("Source coil"), N_("inductance")},
    {Label::nSourceCoilTurns, N_("Source coil"), N_("turns")},
    // TRANSLATORS: the first line of a band table column head, over "bandwidth"
    // and "Q": the sheet's estimates. One word.
    {Label::nEstBW, N_("Estimated"),
     // TRANSLATORS: the second line of a band table column head, under
     // "Estimated": the 2:1 SWR bandwidth in kHz. One word if it can be.
     N_("bandwidth")},
    {Label::nEstQ, N_("Estimated"), "Q"},
};
// TRANSLATORS: the first line of the band table's last column head, over "of
// the band": how much of the amateur band the estimated bandwidth covers, in
// per cent. One word.
constexpr const char* coveragePart = N_("Coverage");
// TRANSLATORS: the second line of the band table's last column head, under
// "Coverage": of the amateur band. Two or three words.
constexpr const char* coverageCaption = N_("of the band");
constexpr const char* coverageUnit = "%";

// A row's messages and fault, one after the other, as messages the page
// words in the row; none for a row with nothing to say.
std::optional<Message> noteMessage(const DesignRow& row) {
    std::optional<Message> note;
    const auto add = [&](const std::string& text) {
        Message said = reportedMessage(text);
        note = note ? sentences(std::move(*note), std::move(said)) : std::move(said);
    };
    for (const auto& m : row.messages)
        add(m);
    if (row.fault)
        add(*row.fault);
    return note;
}

// The table's columns and a row per band at its centre, as the report
// tool's --bands --json writes them: {"columns":[{label,part,caption,unit}],
// "bands":[row]}. A column shows its label's text, or (label null) the
// row's coverage; a faulted row's note says why it has no figures.
Json bandTableFor(const DesignSheet& sheet) {
    const std::vector<BandRow> rows = bandTable(sheet);
    Json table = bandTableJson(rows);
    Json columns = Json::array();
    for (const auto& c : bandColumns)
        columns.push_back({{"label", entry(c.label).name},
                           {"part", c.part},
                           {"caption", c.caption},
                           {"unit", entry(c.label).unit}});
    columns.push_back({{"label", nullptr},
                       {"part", coveragePart},
                       {"caption", coverageCaption},
                       {"unit", coverageUnit}});
    // Beside each row's English note, the same as messages the page words.
    for (std::size_t i = 0; i < rows.size(); ++i)
        table["bands"][i]["said"] = messageOrNull(noteMessage(rows[i].design));
    Json json{{"columns", std::move(columns)}};
    json.update(table);
    return json;
}

// A sweep of the page's fields, computed a few points per call so that no
// task of the page's runs long. The chart shows the last complete one while
// the next is computed.
struct PageSweep {
    FrequencySweep sweep;
    DesignRowCalculator calculator;
    std::vector<DesignRow> rows;
};
std::unique_ptr<PageSweep> computing, shown;

const DesignRow* shownRow(int i) {
    return shown && i >= 0 && i < static_cast<int>(shown->rows.size())
               ? &shown->rows[static_cast<std::size_t>(i)]
               : nullptr;
}

} // namespace

extern "C" {

// The band table of the sheet the page shows.
EMSCRIPTEN_KEEPALIVE const char* dv_band_table() {
    out = jsonText(bandTableFor(pageSheet()));
    return out.c_str();
}

// Two design files side by side, each computed as the page opens it:
// DesignComparison's JSON, with each design's band table beside it under
// "bands", or {"refused": [message or null, message or null]} when a file
// holds no design.
EMSCRIPTEN_KEEPALIVE const char* dv_design_compare(const char* first, const char* second) {
    auto a = DesignFile::read(first), b = DesignFile::read(second);
    if (a.index() != 0 || b.index() != 0) {
        const auto refusal = [](const auto& read) {
            const auto* refused = std::get_if<Message>(&read);
            return refused ? Json(*refused) : Json();
        };
        out = jsonText({{"refused", {refusal(a), refusal(b)}}});
        return out.c_str();
    }
    const DesignComparison comparison(std::get<DesignFile>(a), std::get<DesignFile>(b));
    Json json = comparison.json();
    for (std::size_t s = 0; s < DesignComparison::sides; ++s)
        json["designs"][s]["bands"] = bandTableFor(comparison.sheet(s));
    out = jsonText(json);
    return out.c_str();
}

// The row of the band the sheet's frequency lies in, or -1.
EMSCRIPTEN_KEEPALIVE int dv_band_current() {
    const auto band = bandContaining(pageSheet().value(Field::nioFreq));
    return band ? static_cast<int>(*band) : -1;
}

// The sheet's frequency as its field reads, for the sweep's mark.
EMSCRIPTEN_KEEPALIVE double dv_sheet_frequency() {
    return pageSheet().value(Field::nioFreq);
}

EMSCRIPTEN_KEEPALIVE double dv_sweep_default_from() {
    return FrequencySweep::defaultFromMHz;
}
EMSCRIPTEN_KEEPALIVE double dv_sweep_default_to() {
    return FrequencySweep::defaultToMHz;
}

// Starts a sweep of the sheet's fields as they stand now; dv_sweep_compute
// computes its points. Returns the number of points, or 0 when the bounds
// make no sweep.
EMSCRIPTEN_KEEPALIVE int dv_sweep_begin(double fromMHz, double toMHz, int points) {
    computing.reset();
    if (FrequencySweep::check(fromMHz, toMHz, points))
        return 0;
    computing.reset(new PageSweep{
        FrequencySweep(fromMHz, toMHz, points), DesignRowCalculator(pageSheet()), {}});
    computing->rows.reserve(static_cast<std::size_t>(points));
    return points;
}

// Computes up to `count` further points of the sweep begun last; returns
// whether it is complete, and from then on it is the one shown. Neighbouring
// points with the same frequency text share one computation.
EMSCRIPTEN_KEEPALIVE int dv_sweep_compute(int count) {
    if (!computing)
        return 0;
    auto& rows = computing->rows;
    const int size = computing->sweep.size();
    for (; count > 0 && static_cast<int>(rows.size()) < size; --count) {
        const int i = static_cast<int>(rows.size());
        std::string text = computing->sweep.frequencyText(i);
        if (i > 0 && rows.back().frequencyText == text)
            rows.push_back(rows.back());
        else
            rows.push_back(computing->calculator.at(std::move(text)));
    }
    if (static_cast<int>(rows.size()) < size)
        return 0;
    shown = std::move(computing);
    return 1;
}

// The points of the sweep shown.
EMSCRIPTEN_KEEPALIVE int dv_sweep_size() {
    return shown ? static_cast<int>(shown->rows.size()) : 0;
}

// A point's frequency as its text reads, where the chart places it.
EMSCRIPTEN_KEEPALIVE double dv_sweep_frequency(int i) {
    const DesignRow* row = shownRow(i);
    return row ? readValue(row->frequencyText) : std::numeric_limits<double>::quiet_NaN();
}

EMSCRIPTEN_KEEPALIVE const char* dv_sweep_frequency_text(int i) {
    const DesignRow* row = shownRow(i);
    out = row ? row->frequencyText : std::string();
    return out.c_str();
}

// A label's value at a point; NaN where the point faulted, so no curve is
// drawn through figures the calculation never reached.
EMSCRIPTEN_KEEPALIVE double dv_sweep_value(int i, int label) {
    const DesignRow* row = shownRow(i);
    if (!row || row->fault || label < 0 || label >= labelCount)
        return std::numeric_limits<double>::quiet_NaN();
    return row->value(static_cast<Label>(label));
}

// A label's text at a point as the sheet would show it, or the point's note
// where it faulted.
EMSCRIPTEN_KEEPALIVE const char* dv_sweep_text(int i, int label) {
    const DesignRow* row = shownRow(i);
    if (!row || label < 0 || label >= labelCount)
        out.clear();
    else
        out = row->fault ? row->note() : row->text(static_cast<Label>(label));
    return out.c_str();
}

// What a faulted point says, as the message the page words; "" for a point
// that did not fault.
EMSCRIPTEN_KEEPALIVE const char* dv_sweep_said(int i) {
    const DesignRow* row = shownRow(i);
    const auto said = row && row->fault ? noteMessage(*row) : std::nullopt;
    out = said ? messageJson(*said) : std::string();
    return out.c_str();
}

// Whether the sweep offers a result: not the efficiency figures, which hold
// the one measured band width, and that belongs to one frequency.
EMSCRIPTEN_KEEPALIVE int dv_sweep_offers(int label) {
    return label >= 0 && label < labelCount && heldAcrossFrequencies(static_cast<Label>(label));
}

// The results formed from an input that is no physical size, whether the
// rough figures are, and the line naming it:
// {"labels":[index],"stress":bool,"note":message}, no labels, false and no
// note when none is.
EMSCRIPTEN_KEEPALIVE const char* dv_non_physical() {
    const NonPhysicalInputs inputs(pageSheet());
    Json labels = Json::array();
    for (const auto& e : labelEntries)
        if (inputs.formedFromThem(e.label))
            labels.push_back(static_cast<int>(e.label));
    out = jsonText({{"labels", std::move(labels)},
                    {"stress", inputs.formedFromThem(StressFigures::formedFrom())},
                    {"note", messageOrNull(inputs.note())}});
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* dv_scale_drawing() {
    out = scaleDrawingSvg(pageSheet(), MessageForm::message);
    return out.c_str();
}

// The sheet's results the rough figures are formed from, by label index.
EMSCRIPTEN_KEEPALIVE const char* dv_stress_results() {
    Json labels = Json::array();
    for (Label l : StressFigures::results())
        labels.push_back(static_cast<int>(l));
    out = jsonText(labels);
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* dv_power_caption() {
    return StressFigures::caption;
}

EMSCRIPTEN_KEEPALIVE const char* dv_power_default_text() {
    out = labelText(StressFigures::defaultPowerW, 0);
    return out.c_str();
}

// The rough figures at the power typed, as the report tool's --power under
// --json writes them, or {"error":text} when the power is refused.
EMSCRIPTEN_KEEPALIVE const char* dv_stress(const char* powerText) {
    const std::optional<double> power = readPower(powerText);
    const auto refused =
        StressFigures::checkPower(power.value_or(std::numeric_limits<double>::quiet_NaN()));
    if (refused) {
        out = jsonText({{"error", *refused}});
        return out.c_str();
    }
    Json stress = toJson(stressAt(pageSheet(), *power));
    // A figure's fault beside its English text as a message the page words.
    for (Json& f : stress["figures"])
        f["said"] =
            f["fault"].is_null() ? Json() : Json(reportedMessage(f["fault"].get<std::string>()));
    out = jsonText(stress);
    return out.c_str();
}

} // extern "C"
