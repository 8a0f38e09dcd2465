#include "tools/SheetReport.h"

#include "model/builder/BandTable.h"
#include "model/builder/FrequencySweep.h"
#include "model/builder/ScaleDrawing.h"
#include "model/builder/StressFigures.h"
#include "model/session/Session.h"
#include "model/sheet/DesignSheet.h"
#include "tools/AnalyserReport.h"
#include "tools/CsvWriter.h"
#include "tools/FieldNames.h"
#include "tools/NecProcess.h"
#include "tools/OrderedChunks.h"
#include "tools/ReportRequest.h"
#include "tools/SecondOpinionReport.h"
#include "tools/TypingNotes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <ostream>
#include <utility>
#include <vector>

namespace dorvane {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* usage =
    "usage: dorvane-sheet [--json] [--bands | --sweep FROM:TO:POINTS | --svg | --power W]\n"
    "                     [--as-typed] [--units] [--second-opinion | --nec] [--gap MM]\n"
    "                     [--analyser FILE [--z0 OHMS] [--csv]] [NAME=TEXT ...]\n"
    "Sets each named input field's text exactly as given, runs the design\n"
    "calculation and the efficiency evaluation, and prints every field and label.\n"
    "  --as-typed\n"
    "            type the texts in the order given, as into the window: each\n"
    "            into its field, which then is left; a length typed in mm\n"
    "            carries to its inch partner (and the cylinder's to the coils),\n"
    "            and each report says which edit made it\n"
    "  --units   with --bands or --sweep: each CSV column name ends in its unit\n"
    "            (nlblCoilL_uH)\n"
    "  --json    print JSON instead of lines or CSV\n"
    "  --bands   the design at the centre of each band from 160 m to 6 m, as CSV\n"
    "  --sweep FROM:TO:POINTS\n"
    "            the design at POINTS frequencies (2 to 1000000) spaced evenly on\n"
    "            a log scale from FROM to TO MHz, both included, as CSV\n"
    "  --svg     the parts drawn to scale, as an SVG document\n"
    "  --power W the sheet and the current and voltages at W watts (1 to 10000)\n"
    "  --second-opinion\n"
    "            the sheet, then the physical limits of its size and the figures\n"
    "            of a NEC-2 model run by Debian's nec2c\n"
    "  --nec     the NEC-2 deck of the design, for a NEC-2 program of your choice\n"
    "  --gap MM  the gap between the cylinders (0 to 10000 mm; default: their\n"
    "            diameter), with --second-opinion or --nec\n"
    "  --analyser FILE\n"
    "            the figures of an analyser's sweep saved as a one-port Touchstone\n"
    "            file (.s1p), then the sheet with its 2:1 bandwidth in nioMeasBW,\n"
    "            as if typed after the other texts\n"
    "  --z0 OHMS the line the SWR is taken against (default 50), with --analyser\n"
    "  --csv     with --analyser: the sweep's points alone, as CSV\n"
    "  --help    print this text\n"
    "Exit status: 0 when clean, 1 when the sheet, a band row or a sweep point\n"
    "reported a message or a fault, or a stress, second-opinion or analyser figure\n"
    "could not be formed (the output is still complete, except a drawing whose\n"
    "parts a fault left uncalculated: it is not drawn), 2 for a bad argument or\n"
    "a sweep file that cannot be read.\n";

// Field texts come from the command line and need not be UTF-8; JSON must
// be, so bytes that are no character print as U+FFFD.
std::string dumped(const Json& doc, int indent) {
    return doc.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json faultJson(const std::optional<std::string>& fault) {
    return fault ? Json(*fault) : Json();
}

// The session's reports, and beside each where it arose: "" at start-up,
// which is where every report beyond those typing named arose.
struct Reported {
    const Session& session;
    std::vector<std::string> origins;

    const std::vector<Session::Report>& reports() const { return session.reports(); }
    std::string origin(std::size_t i) const { return i < origins.size() ? origins[i] : ""; }
};

// Each report on its line, with where it arose when it did not at start-up.
void printReports(const Reported& tracked, std::ostream& out) {
    const auto& events = tracked.reports();
    for (std::size_t i = 0; i < events.size(); ++i) {
        out << (events[i].isFault ? "fault: " : "message: ") << events[i].text;
        if (const std::string where = tracked.origin(i); !where.empty())
            out << " (" << where << ')';
        out << '\n';
    }
}

void printPlain(const DesignSheet& sheet, const Reported& tracked,
                const std::optional<StressFigures>& stress,
                const std::optional<SecondOpinionReport>& opinion,
                const std::optional<AnalyserReport>& analyser, std::ostream& out) {
    if (analyser)
        analyser->printPlain(out);
    printReports(tracked, out);
    for (const auto& e : fieldEntries)
        out << e.name << ' ' << sheet.text(e.field) << '\n';
    for (const auto& e : labelEntries)
        out << e.name << ' ' << sheet.text(e.label) << '\n';
    if (stress)
        for (const auto* figure : stress->figures())
            out << "stress_" << figure->key << ' ' << figure->text() << '\n';
    if (opinion)
        opinion->printPlain(out);
}

// The messages, the first fault, and with --as-typed every report with where
// it arose.
void addReports(Json& doc, const Reported& tracked, bool asTyped) {
    doc["messages"] = tracked.session.messages();
    doc["fault"] = faultJson(tracked.session.firstFault());
    if (!asTyped)
        return;
    auto& reports = doc["reports"] = Json::array();
    const auto& events = tracked.reports();
    for (std::size_t i = 0; i < events.size(); ++i)
        reports.push_back({{"kind", events[i].isFault ? "fault" : "message"},
                           {"text", events[i].text},
                           {"where", tracked.origin(i)}});
}

void printJson(const DesignSheet& sheet, const Reported& tracked, bool asTyped,
               const std::optional<StressFigures>& stress,
               const std::optional<SecondOpinionReport>& opinion,
               const std::optional<AnalyserReport>& analyser, std::ostream& out) {
    Json doc;
    addReports(doc, tracked, asTyped);
    auto& fields = doc["fields"] = Json::object();
    for (const auto& e : fieldEntries)
        fields[std::string(e.name)] = sheet.text(e.field);
    auto& labels = doc["labels"] = Json::object();
    for (const auto& e : labelEntries)
        labels[std::string(e.name)] = {{"text", sheet.text(e.label)},
                                       {"value", sheet.value(e.label)}};
    if (stress) {
        auto& figures = doc["stress"] = Json::object();
        figures["power_W"] = stress->powerW;
        // A figure that could not be formed shows its fault's text.
        for (const auto* figure : stress->figures())
            figures[std::string(figure->key)] =
                figure->fault ? Json(*figure->fault) : Json(figure->value);
    }
    if (opinion)
        doc["second_opinion"] = opinion->json();
    if (analyser)
        doc["analyser"] = analyser->json();
    out << dumped(doc, 2) << '\n';
}

std::string joinedMessages(const std::vector<std::string>& messages) {
    std::string joined;
    for (const auto& m : messages)
        joined += (joined.empty() ? "" : "; ") + m;
    return joined;
}

void labelHeaders(CsvWriter& csv, bool units) {
    for (const auto& e : labelEntries)
        csv.field(units ? withUnit(e.name, unitOf(e.label)) : std::string(e.name));
}

std::string frequencyHeader(bool units) {
    const std::string_view name = entry(Field::nioFreq).name;
    return units ? withUnit(name, unitOf(Field::nioFreq)) : std::string(name);
}

void labelCells(CsvWriter& csv, const DesignRow& row) {
    for (const auto& e : labelEntries)
        csv.field(row.value(e.label));
}

void labelCells(CsvWriter& csv, const DesignRow& row,
                std::array<CsvWriter::NumberCache, labelCount>& cache) {
    for (const auto& e : labelEntries)
        csv.field(row.value(e.label), cache[static_cast<std::size_t>(e.label)]);
}

Json rowJson(const DesignRow& row) {
    Json labels = Json::object();
    for (const auto& e : labelEntries)
        labels[std::string(e.name)] = row.value(e.label);
    return Json{{"nioFreq", row.frequencyText}, {"labels", std::move(labels)}};
}

void addNotes(Json& json, const DesignRow& row) {
    json["messages"] = row.messages;
    json["fault"] = faultJson(row.fault);
}

// One row a line, so a long sweep is written as it is computed.
class JsonRows {
public:
    JsonRows(std::ostream& out, const char* name) : out_(out) { out_ << opening(name); }
    ~JsonRows() { out_ << closing(first_); }
    void add(const Json& row) { add(dumped(row, -1)); }
    void add(const std::string& dumpedRow) {
        out_ << separator(first_) << dumpedRow;
        first_ = false;
    }

    static std::string opening(const char* name) { return std::string("{\n  \"") + name + "\": ["; }
    static const char* separator(bool first) { return first ? "\n    " : ",\n    "; }
    static const char* closing(bool empty) { return empty ? "]\n}\n" : "\n  ]\n}\n"; }

private:
    std::ostream& out_;
    bool first_ = true;
};

int printBands(const DesignSheet& sheet, const ReportRequest& request, std::ostream& out) {
    const bool json = request.json;
    const std::vector<BandRow> rows = bandTable(sheet);
    if (json) {
        JsonRows doc(out, "bands");
        for (const BandRow& r : rows) {
            Json row{
                {"band", r.band.name}, {"low_MHz", r.band.lowMHz}, {"high_MHz", r.band.highMHz}};
            row.update(rowJson(r.design));
            row["coverage_percent"] = r.coveragePercent;
            addNotes(row, r.design);
            doc.add(row);
        }
    } else {
        CsvWriter csv(out);
        for (const char* name : {"band", "low_MHz", "high_MHz"})
            csv.field(name);
        csv.field(frequencyHeader(request.units));
        labelHeaders(csv, request.units);
        for (const char* name : {"coverage_percent", "messages", "fault"})
            csv.field(name);
        csv.endRecord();
        for (const BandRow& r : rows) {
            csv.field(r.band.name);
            csv.field(r.band.lowMHz);
            csv.field(r.band.highMHz);
            csv.field(r.design.frequencyText);
            labelCells(csv, r.design);
            csv.field(r.coveragePercent);
            csv.field(joinedMessages(r.design.messages));
            csv.field(r.design.fault.value_or(""));
            csv.endRecord();
        }
    }
    for (const BandRow& r : rows)
        if (!r.design.clean())
            return 1;
    return 0;
}

// Points a piece of a sweep: pieces are computed and formatted on several
// threads at once, and each is a few megabytes of CSV at most.
constexpr int sweepChunk = 4096;
// A sweep's CSV record is about 510 bytes: 28 numbers, a text and two commas more.
constexpr std::size_t csvRecordRoom = 640;

int printSweep(const DesignSheet& sheet, const ReportRequest& request, std::ostream& out) {
    const FrequencySweep sweep(request.sweepFromMHz, request.sweepToMHz, request.sweepPoints);
    const int chunks = (sweep.size() + sweepChunk - 1) / sweepChunk;
    // A piece's points: from its first up to the next piece's first.
    const auto firstOf = [&](int k) { return std::min(sweep.size(), k * sweepChunk); };
    OrderedChunks::Build build;
    if (request.json) {
        build = [&](int k, std::string& text) {
            const int begin = firstOf(k), end = firstOf(k + 1);
            bool clean = true;
            std::string previousText, previousLine;
            sweep.run(sheet, begin, end, [&](int i, const DesignRow& row) {
                // As in the CSV: the same text is the same row, and its line too.
                if (i == begin || row.frequencyText != previousText) {
                    Json json = rowJson(row);
                    addNotes(json, row);
                    previousText = row.frequencyText;
                    previousLine = dumped(json, -1);
                    clean = clean && row.clean();
                }
                text += JsonRows::separator(i == 0);
                text += previousLine;
            });
            return clean;
        };
        out << JsonRows::opening("sweep");
    } else {
        build = [&](int k, std::string& text) {
            const int begin = firstOf(k), end = firstOf(k + 1);
            bool clean = true;
            // Room for the piece at once: growing it copies megabytes.
            text.reserve(static_cast<std::size_t>(end - begin) * csvRecordRoom);
            CsvWriter csv(text);
            std::string previousText;
            std::array<CsvWriter::NumberCache, labelCount> cache;
            sweep.run(sheet, begin, end, [&](int i, const DesignRow& row) {
                // A point whose text the previous point had is the same row:
                // its record is too.
                if (i > begin && row.frequencyText == previousText) {
                    csv.repeatLastRecord();
                    return;
                }
                previousText = row.frequencyText;
                csv.field(row.frequencyText);
                labelCells(csv, row, cache);
                csv.field(joinedMessages(row.messages));
                csv.field(row.fault.value_or(""));
                csv.endRecord();
                clean = clean && row.clean();
            });
            return clean;
        };
        CsvWriter csv(out);
        csv.field(frequencyHeader(request.units));
        labelHeaders(csv, request.units);
        csv.field("messages");
        csv.field("fault");
        csv.endRecord();
    }
    const bool clean = OrderedChunks::write(chunks, build, out);
    if (request.json)
        out << JsonRows::closing(chunks == 0);
    return clean ? 0 : 1;
}

// The parts whose results a faulted pass did not write.
std::vector<std::string_view> partsNotCalculated(const Reported& tracked) {
    const auto states = tracked.session.currency().states();
    std::vector<std::string_view> parts;
    for (const DrawnPart& part : drawnParts())
        if (std::ranges::any_of(part.results, [&](Label l) {
                return states[static_cast<std::size_t>(l)] == ResultState::notWritten;
            }))
            parts.push_back(part.name);
    return parts;
}

std::string joinedNames(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        ((text += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") += names[i]);
    return text;
}

// A drawing shows only parts the sheet calculated: when a fault left one
// uncalculated there is no drawing, and stderr says why. The SVG holds
// stdout, so the sheet's reports go to stderr.
int printDrawing(const DesignSheet& sheet, const Reported& tracked, const ReportRequest& request,
                 std::ostream& out, std::ostream& err) {
    const auto missing = partsNotCalculated(tracked);
    std::optional<std::string> svg;
    if (missing.empty())
        svg = scaleDrawingSvg(sheet);
    else
        err << "dorvane-sheet: not drawn: " << tracked.session.firstFault().value_or("") << " The "
            << joinedNames(missing) << (missing.size() == 1 ? " was" : " were")
            << " not calculated.\n";
    if (request.json) {
        Json doc;
        addReports(doc, tracked, request.asTyped);
        doc["svg"] = svg ? Json(*svg) : Json();
        if (!missing.empty())
            doc["not_calculated"] = missing;
        out << dumped(doc, 2) << '\n';
    } else {
        printReports(tracked, err);
        if (svg)
            out << *svg;
    }
    return tracked.reports().empty() ? 0 : 1;
}

// The deck, or why the design has none; under JSON beside the sheet's notes.
int printNecDeck(const DesignSheet& sheet, const Reported& tracked,
                 const std::optional<std::string>& fault, const ReportRequest& request,
                 std::ostream& out, std::ostream& err) {
    const NecDeck deck(CrosscheckInputs::fromSheet(sheet, fault, request.gapMm));
    if (request.json)
        out << dumped(Json{{"messages", tracked.session.messages()},
                           {"fault", fault ? Json(*fault) : Json()},
                           {"nec", deck.reason() ? Json() : Json(deck.designDeck())},
                           {"nec_reason", deck.reason() ? Json(deck.reason()->english()) : Json()}},
                      2)
            << '\n';
    else if (deck.reason())
        err << "dorvane-sheet: no NEC-2 deck: " << deck.reason()->english() << '\n';
    else
        out << deck.designDeck();
    return tracked.reports().empty() && !deck.reason() ? 0 : 1;
}

} // namespace

int runSheetReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto parsed = ReportRequest::parse(args);
    if (auto* why = std::get_if<std::string>(&parsed)) {
        err << "dorvane-sheet: " << *why << '\n';
        return 2;
    }
    ReportRequest& request = std::get<ReportRequest>(parsed);
    if (request.help) {
        out << usage << fieldListText();
        return 0;
    }
    // The sweep is read before anything is printed: a file that cannot be
    // read leaves stdout empty.
    std::optional<AnalyserReport> analyser;
    if (request.analyserFile) {
        auto read = AnalyserReport::readFile(*request.analyserFile);
        if (auto* why = std::get_if<std::string>(&read)) {
            err << "dorvane-sheet: " << *why << '\n';
            return 2;
        }
        analyser.emplace(*request.analyserFile, std::move(std::get<MeasuredSweep>(read)),
                         request.z0Ohm.value_or(SweepFigures::defaultZ0));
        if (request.csv) {
            analyser->printCsv(out);
            return analyser->figures().complete() ? 0 : 1;
        }
        if (auto text = analyser->figures().bandwidthFieldText())
            request.texts.emplace_back(Field::nioMeasBW, std::move(*text));
    }

    Session session;
    const DesignSheet& sheet = session.sheet();
    Reported tracked{session, {}};
    if (request.asTyped) {
        tracked.origins = typeAssignments(session, request.texts);
        // A table's rows are calculated afresh from the texts.
        const bool tableForm = request.form == ReportRequest::Form::bands ||
                               request.form == ReportRequest::Form::sweep;
        if (const auto note = currencyNote(session.currency().states()); note && !tableForm)
            err << "note: " << *note << '\n';
    } else {
        for (auto& [field, text] : request.texts)
            session.setText(field, std::move(text));
        if (const auto note = partnerNote(sheet))
            err << "note: " << *note << '\n';
    }
    // What typing reported stands beside a table's own rows.
    const bool typingReported = !session.reports().empty();
    switch (request.form) {
    case ReportRequest::Form::bands:
    case ReportRequest::Form::sweep: {
        printReports(tracked, err);
        const int status = request.form == ReportRequest::Form::bands
                               ? printBands(sheet, request, out)
                               : printSweep(sheet, request, out);
        return typingReported ? 1 : status;
    }
    case ReportRequest::Form::svg:
    case ReportRequest::Form::nec:
    case ReportRequest::Form::sheet:
        break;
    }

    if (!request.asTyped)
        session.startUp();
    const bool clean = session.reports().empty();
    const auto faultText = session.firstFault();
    if (request.form == ReportRequest::Form::nec)
        return printNecDeck(sheet, tracked, faultText, request, out, err);
    if (request.form == ReportRequest::Form::svg)
        return printDrawing(sheet, tracked, request, out, err);
    if (analyser)
        analyser->retuneFor(sheet);
    std::optional<StressFigures> stress;
    if (request.powerW)
        stress = stressAt(sheet, *request.powerW);
    std::optional<SecondOpinionReport> opinion;
    if (request.secondOpinion) {
        opinion.emplace(sheet, faultText, request.gapMm, NecProcess::runner());
        if (opinion->engineFailure())
            err << "dorvane-sheet: " << *opinion->engineFailure() << '\n';
    }
    if (request.json)
        printJson(sheet, tracked, request.asTyped, stress, opinion, analyser, out);
    else
        printPlain(sheet, tracked, stress, opinion, analyser, out);
    // A stress figure that could not be formed is a fault reported too.
    const bool stressFaulted = stress && std::ranges::any_of(stress->figures(), [](const auto* f) {
                                   return f->fault.has_value();
                               });
    const bool opinionIncomplete = opinion && opinion->incomplete();
    const bool analyserIncomplete = analyser && !analyser->complete();
    return clean && !stressFaulted && !opinionIncomplete && !analyserIncomplete ? 0 : 1;
}

} // namespace dorvane
