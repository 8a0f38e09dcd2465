/*
 * Builds a Session from the request, then prints one of several forms: a band table or frequency
 * sweep as CSV or row-streamed JSON, an SVG drawing, an NEC-2 deck, or the sheet itself as lines
 * or JSON, optionally with stress figures, a second opinion and analyser figures. Control runs in
 * a fixed order. runSheetReport reads the analyser sweep first, then the design file's texts, then
 * the argument texts, either typed handler by handler or set outright. Table forms return before
 * start-up, while the other forms run start-up and save before printing. Reported pairs the
 * session's reports with their origins and is passed to every printer. Exit status is 2 for
 * unreadable input or a failed save, 1 when anything was reported or left incomplete, and 0
 * otherwise.
 */
#include "tools/SheetReport.h"

#include "model/builder/BandTable.h"
#include "model/builder/BuilderJson.h"
#include "model/builder/FrequencySweep.h"
#include "model/builder/HeldAcrossFrequencies.h"
#include "model/builder/ScaleDrawing.h"
#include "model/builder/StressFigures.h"
#include "model/crosscheck/CrosscheckInputs.h"
#include "model/crosscheck/GroundOpinion.h"
#include "model/crosscheck/NecDeck.h"
#include "model/crosscheck/NecOutput.h"
#include "model/designs/DesignFile.h"
#include "model/editing/LinkReader.h"
#include "model/json/JsonText.h"
#include "model/numbers/ShortestDouble.h"
#include "model/numbers/TextRules.h"
#include "model/session/PageState.h"
#include "model/session/Session.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/SheetJson.h"
#include "tools/AnalyserReport.h"
#include "tools/CsvWriter.h"
#include "tools/DesignFileAccess.h"
#include "tools/FieldNames.h"
#include "tools/NecProcess.h"
#include "tools/OrderedChunks.h"
#include "tools/ReportRequest.h"
#include "tools/SecondOpinionReport.h"
#include "tools/TypingNotes.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace dorvane {
namespace {

// The session's reports, and beside each where it arose: "" at start-up,
// which is where every report beyond those typing named arose.
struct Reported {
    // Borrowed, not owned: the Session must outlive this struct, which it does in runSheetReport.
    const Session& session;
    // Filled only under --as-typed and may be shorter than the reports; it stays empty otherwise.
    std::vector<std::string> origins;

    const std::vector<Session::Report>& reports() const { return session.reports(); }
    // An index past origins reads as start-up, so with origins empty every report prints without a
    // place.
    std::string origin(std::size_t i) const { return i < origins.size() ? origins[i] : ""; }
};

// Each report on its line, with where it arose when it did not at start-up.
void printReports(const Reported& tracked, std::ostream& out) {
    const auto& events = tracked.reports();
    for (std::size_t i = 0; i < events.size(); ++i) {
        out << (events[i].isFault ? "fault: " : "message: ") << events[i].text;
        // An empty origin marks start-up and prints no parenthesis, e.g. "message: text" versus
        // "message: text (where)".
        if (const std::string where = tracked.origin(i); !where.empty())
            out << " (" << where << ')';
        out << '\n';
    }
}

// Order of lines: analyser figures, reports, every field, every label (each optionally followed by
// its opinion line), stress figures, then the opinion's own lines.
void printPlain(const DesignSheet& sheet, const Reported& tracked,
                const std::optional<StressFigures>& stress,
                const std::optional<SecondOpinionReport>& opinion,
                const std::optional<AnalyserReport>& analyser, std::ostream& out) {
    if (analyser)
        analyser->printPlain(out);
    printReports(tracked, out);
    for (const auto& e : fieldEntries)
        out << e.name << ' ' << sheet.text(e.field) << '\n';
    for (const auto& e : labelEntries) {
        out << e.name << ' ' << sheet.text(e.label) << '\n';
        // the second opinion's short line right under the result it answers
        if (const Message* line = opinion ? opinion->besideLine(e.label) : nullptr)
            out << "opinion_" << e.name << ' ' << line->english() << '\n';
    }
    if (stress)
        for (const auto* figure : stress->figures())
            out << "stress_" << figure->key << ' ' << figure->text() << '\n';
    // The opinion gets the stress power only when stress figures exist, so its nec_stress lines
    // use the same power as the stress lines above.
    if (opinion)
        opinion->printPlain(out, stress ? std::optional(stress->powerW) : std::nullopt);
}

// The messages, the first fault, and with --as-typed every report with where
// it arose.
void addReports(Json& doc, const Reported& tracked, bool asTyped) {
    // messages and fault are always present; reports and stale appear only under --as-typed.
    doc["messages"] = tracked.session.messages();
    doc["fault"] = textOrNull(tracked.session.firstFault());
    if (!asTyped)
        return;
    auto& reports = doc["reports"] = Json::array();
    const auto& events = tracked.reports();
    for (std::size_t i = 0; i < events.size(); ++i)
        reports.push_back({{"kind", events[i].isFault ? "fault" : "message"},
                           {"text", events[i].text},
                           {"where", tracked.origin(i)}});
    // Typing evaluates the efficiency only where the window does: what a
    // later edit left for an earlier design is named, as the page marks it.
    auto& stale = doc["stale"] = Json::array();
    // States are indexed by the label's enum value cast to size_t, the same indexing labelCells
    // uses for its cache.
    const auto states = tracked.session.currency().states();
    for (const auto& e : labelEntries)
        if (states[static_cast<std::size_t>(e.label)] == ResultState::earlierDesign)
            stale.push_back(e.name);
}

// Optional parts that are absent leave their key out of the document rather than writing null.
void printJson(const DesignSheet& sheet, const Reported& tracked, bool asTyped,
               const std::optional<StressFigures>& stress,
               const std::optional<SecondOpinionReport>& opinion,
               const std::optional<AnalyserReport>& analyser, std::ostream& out) {
    Json doc;
    addReports(doc, tracked, asTyped);
    doc["fields"] = fieldsJson(sheet);
    doc["labels"] = labelsJson(sheet);
    if (stress)
        doc["stress"] = toJson(*stress);
    if (opinion)
        doc["second_opinion"] = opinion->json();
    if (analyser)
        doc["analyser"] = analyser->json();
    out << jsonText(doc, 2) << '\n';
}

// Example: {"a", "b"} gives "a; b"; an empty list gives "", so a clean row has an empty messages
// cell.
std::string joinedMessages(const std::vector<std::string>& messages) {
    std::string joined;
    for (const auto& m : messages)
        joined += (joined.empty() ? "" : "; ") + m;
    return joined;
}

// A table's label columns: those a row at its own frequency holds.
void labelHeaders(CsvWriter& csv, bool units) {
    // Only labels held across frequencies get a column, in labelEntries order; both labelCells
    // overloads apply the same filter so cells line up under these headers.
    for (const auto& e : labelEntries)
        if (heldAcrossFrequencies(e.label))
            csv.field(units ? withUnit(e.name, unitOf(e.label)) : std::string(e.name));
}

std::string frequencyHeader(bool units) {
    const std::string_view name = entry(Field::nioFreq).name;
    return units ? withUnit(name, unitOf(Field::nioFreq)) : std::string(name);
}

void labelCells(CsvWriter& csv, const DesignRow& row) {
    for (const auto& e : labelEntries)
        if (heldAcrossFrequencies(e.label))
            csv.field(row.value(e.label));
}

void labelCells(CsvWriter& csv, const DesignRow& row,
                std::array<CsvWriter::NumberCache, labelCount>& cache) {
    // Same cells as the overload above; the cache is indexed by label and kept for a whole sweep
    // piece, passed through to csv.field.
    for (const auto& e : labelEntries)
        if (heldAcrossFrequencies(e.label))
            csv.field(row.value(e.label), cache[static_cast<std::size_t>(e.label)]);
}

// One row a line, so a long sweep is written as it is computed.
class JsonRows {
public:
    // The constructor writes the opening and the destructor the closing, so the object's scope
    // brackets the rows; it must be destroyed before anything else goes to out.
    JsonRows(std::ostream& out, const char* name) : out_(out) { out_ << opening(name); }
    ~JsonRows() { out_ << closing(first_); }
    void add(const Json& row) { add(jsonText(row)); }
    void add(const std::string& dumpedRow) {
        out_ << separator(first_) << dumpedRow;
        first_ = false;
    }

    // Static so printSweep can build the same framing around pieces without a JsonRows object.
    static std::string opening(const char* name) { return std::string("{\n  \"") + name + "\": ["; }
    static const char* separator(bool first) { return first ? "\n    " : ",\n    "; }
    // With no rows, e.g. name "bands", the whole output is "{\n  \"bands\": []\n}\n".
    static const char* closing(bool empty) { return empty ? "]\n}\n" : "\n  ]\n}\n"; }

private:
    std::ostream& out_;
    bool first_ = true;
};

int printBands(const DesignSheet& sheet, const ReportRequest& request, std::ostream& out) {
    const bool json = request.json;
    const std::vector<BandRow> rows = bandTable(sheet);
    if (json) {
        // doc closes the JSON at the end of this block, before the clean check below.
        JsonRows doc(out, "bands");
        for (const BandRow& r : rows)
            doc.add(toJson(r));
    } else {
        CsvWriter csv(out);
        // The header order here must match the field order each row writes below.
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
    // The whole table is printed before the status is chosen, so one unclean row still leaves
    // every row printed and gives 1.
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
    // Rounded up: 10000 points give 3 pieces, covering points 0–4095, 4096–8191 and 8192–9999.
    const int chunks = (sweep.size() + sweepChunk - 1) / sweepChunk;
    // A piece's points: from its first up to the next piece's first.
    const auto firstOf = [&](int k) { return std::min(sweep.size(), k * sweepChunk); };
    OrderedChunks::Build build;
    if (request.json) {
        // Each piece is built independently of the others, so it cannot reuse the previous piece's
        // last row.
        build = [&](int k, std::string& text) {
            const int begin = firstOf(k), end = firstOf(k + 1);
            bool clean = true;
            std::string previousText, previousLine;
            sweep.run(sheet, begin, end, [&](int i, const DesignRow& row) {
                // As in the CSV: the same text is the same row, and its line too.
                if (i == begin || row.frequencyText != previousText) {
                    previousText = row.frequencyText;
                    previousLine = jsonText(sweepPointJson(row));
                    // Repeated points add nothing new to clean, since their row was already
                    // counted.
                    clean = clean && row.clean();
                }
                // Indexed by the global point, so only the sweep's very first point lacks a comma;
                // a later piece's first point follows an earlier piece's text.
                text += JsonRows::separator(i == 0);
                text += previousLine;
            });
            return clean;
        };
        // Written before any piece, and the closing after all of them, so the pieces land between
        // the brackets.
        out << JsonRows::opening("sweep");
    } else {
        build = [&](int k, std::string& text) {
            const int begin = firstOf(k), end = firstOf(k + 1);
            bool clean = true;
            // Room for the piece at once: growing it copies megabytes.
            text.reserve(static_cast<std::size_t>(end - begin) * csvRecordRoom);
            CsvWriter csv(text);
            std::string previousText;
            // One cache per piece, so pieces built at the same time share no cache state.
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
        // The header goes straight to out before OrderedChunks::write, so it precedes every piece;
        // this writer is destroyed at the end of the block.
        CsvWriter csv(out);
        csv.field(frequencyHeader(request.units));
        labelHeaders(csv, request.units);
        csv.field("messages");
        csv.field("fault");
        csv.endRecord();
    }
    // The build lambdas return whether their piece's rows were clean; a false result here gives
    // status 1.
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
    // Any uncalculated part suppresses the whole drawing.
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
        // Under JSON the svg key is null when nothing was drawn, and not_calculated appears only
        // then.
        doc["svg"] = svg ? Json(*svg) : Json();
        if (!missing.empty())
            doc["not_calculated"] = missing;
        out << jsonText(doc, 2) << '\n';
    } else {
        printReports(tracked, err);
        if (svg)
            out << *svg;
    }
    // The status reflects the reports only: a drawn sheet that reported a message still returns 1.
    return tracked.reports().empty() ? 0 : 1;
}

// The deck, or why the design has none; under JSON beside the sheet's notes.
// The tuning coil is the sheet's, or the one a run of nec2c finds resonates
// the model; without that run the deck is the bare wire, and says so.
int printNecDeck(const DesignSheet& sheet, const Reported& tracked,
                 const std::optional<std::string>& fault, const ReportRequest& request,
                 std::ostream& out, std::ostream& err) {
    // The deck uses free space and the default height unless the request names a ground or height.
    const CrosscheckInputs in = CrosscheckInputs::fromSheet(sheet, fault, request.gapMm);
    const NecDeck deck(in, request.ground.value_or(NecGround::freeSpace()),
                       request.heightM.value_or(NecGround::defaultHeightM));
    std::optional<NecDeck::Load> coil;
    std::string note;
    std::optional<std::string> coilReason;
    // A deck that has a reason gets no coil at all; otherwise the sheet's coil, converted from µH
    // to H, takes precedence over a resonance search.
    if (!deck.reason() && request.sheetCoil) {
        coil = NecDeck::Load{in.coilResistanceOhm, in.coilMicroH * 1e-6};
        note = "the sheet's tuning coil and its RF resistance";
    } else if (!deck.reason()) {
        // The search runs the bare wire at the design frequency alone, with no pattern, to read
        // its reactance.
        const NecRun run =
            NecProcess::run(deck.text({in.frequencyMHz}, std::nullopt, NecDeck::Pattern::none));
        // A run that produced no output becomes its failure Message, so one branch below handles
        // both a failed run and output that cannot be parsed.
        auto parsed = run.output ? NecOutput::parse(*run.output)
                                 : std::variant<NecOutput, Message>(run.failure);
        if (auto* why = std::get_if<Message>(&parsed)) {
            coilReason = why->english();
        } else {
            // The reactance is the imaginary part of the first frequency's impedance, the only
            // frequency this run asked for.
            const auto henry = GroundOpinion::coilForResonanceH(
                std::get<NecOutput>(parsed).frequencies.front().impedanceOhm.imag(),
                in.frequencyMHz);
            if (const double* L = std::get_if<double>(&henry)) {
                coil = NecDeck::Load{in.coilResistanceOhm, *L};
                note = NecDeck::resonantCoilNote(in.frequencyMHz);
            } else {
                coilReason = std::get<Message>(henry).english();
            }
        }
        // Either reason becomes the deck's note, so the deck itself says it has no coil.
        if (coilReason)
            note = "no coil found: " + *coilReason;
    }
    const std::string text = deck.reason() ? std::string() : deck.designDeck(coil, note);
    Json coilJson;
    // The inductance is converted back to µH, e.g. 2.5e-5 H is written as 25.
    if (coil)
        coilJson = {{"from", request.sheetCoil ? "sheet" : "resonant"},
                    {"inductance_uH", coil->inductanceH * 1e6},
                    {"resistance_ohm", coil->resistanceOhm}};
    if (request.json)
        out << jsonText(
                   Json{{"messages", tracked.session.messages()},
                        {"fault", textOrNull(fault)},
                        {"nec", deck.reason() ? Json() : Json(text)},
                        {"nec_reason", deck.reason() ? Json(deck.reason()->english()) : Json()},
                        {"coil", std::move(coilJson)},
                        {"coil_reason", coilReason ? Json(*coilReason) : Json()}},
                   2)
            << '\n';
    else if (deck.reason())
        err << "dorvane-sheet: no NEC-2 deck: " << deck.reason()->english() << '\n';
    else
        out << text;
    // Only the plain form warns on stderr; JSON carries the reason in coil_reason instead.
    if (coilReason && !request.json)
        err << "dorvane-sheet: the deck has no tuning coil: " << *coilReason << '\n';
    // A missing coil alone still makes the status 1.
    return tracked.reports().empty() && !deck.reason() && !coilReason ? 0 : 1;
}

// The design as --save writes it: named as the file read, else as the file
// written; the entries read, then what --power and --gap give.
std::string shortestText(double value) {
    char text[shortestRoom];
    // The buffer holds shortestRoom characters; the string is built from the buffer and
    // writeShortest's result.
    return {text, writeShortest(text, value)};
}

DesignFile savedDesign(Session& session, const ReportRequest& request,
                       const std::optional<DesignFile>& read) {
    // The power and gap are set as session entries before the file is formed, so the saved design
    // carries them.
    if (request.powerW)
        session.setEntry(PageState::powerEntry, shortestText(*request.powerW));
    if (request.gapMm)
        session.setEntry(PageState::gapEntry, shortestText(*request.gapMm));
    std::string name = read ? read->name() : *request.saveFile;
    if (!read) {
        // With no slash, npos + 1 wraps to 0 and nothing is erased; "out/coil.v2.json" becomes
        // "coil.v2" after the extension is removed below.
        name.erase(0, name.find_last_of('/') + 1);
        // dot > 0 keeps a name starting with a dot, such as ".coil", whole.
        if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0)
            name.erase(dot);
    }
    return DesignFile::of(session, name);
}

} // namespace

int runSheetReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto parsed = ReportRequest::parse(args);
    // A bad argument prints nothing to stdout and gives status 2.
    if (auto* why = std::get_if<std::string>(&parsed)) {
        err << "dorvane-sheet: " << *why << '\n';
        return 2;
    }
    ReportRequest& request = std::get<ReportRequest>(parsed);
    if (request.help) {
        out << ReportRequest::usage() << fieldListText();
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
        // --csv with an analyser file prints only the analyser's CSV; no sheet is built.
        if (request.csv) {
            analyser->printCsv(out);
            return analyser->figures().complete() ? 0 : 1;
        }
        // The measured bandwidth joins the argument texts last, so it is applied after any text
        // the arguments gave.
        if (auto text = analyser->figures().bandwidthFieldText())
            request.texts.emplace_back(Field::nioMeasBW, std::move(*text));
    }

    // A design file is read like a link: its texts as given, what no field
    // takes named on stderr; the texts of the arguments go after them.
    Session session;
    std::optional<DesignFile> design;
    if (request.designFile) {
        auto read = readDesignFile(*request.designFile);
        if (auto* why = std::get_if<std::string>(&read)) {
            err << "dorvane-sheet: " << *why << '\n';
            return 2;
        }
        design = std::move(std::get<DesignFile>(read));
        LinkReader reader(design->fragment(), PageState::linkEntries());
        for (const auto& [field, text] : reader.texts())
            session.setText(field, text);
        for (const auto& [name, text] : reader.entries())
            session.setEntry(name, text);
        // The gap entry is claimed apart from reader.entries(), and only a non-empty text is set.
        for (const auto& name : {std::string(PageState::gapEntry)})
            if (auto text = reader.claim(name); !text.empty())
                session.setEntry(name, std::move(text));
        for (const Message& line : reader.notice())
            err << "note: " << *request.designFile << ": " << line.english() << '\n';
    }
    // True when nothing is to be saved; on a write failure it prints why and returns false, and
    // each caller then exits with 2.
    const auto save = [&]() {
        if (!request.saveFile)
            return true;
        if (auto why = writeDesignFile(*request.saveFile, savedDesign(session, request, design))) {
            err << "dorvane-sheet: " << *why << '\n';
            return false;
        }
        return true;
    };
    const DesignSheet& sheet = session.sheet();
    Reported tracked{session, {}};
    if (request.asTyped) {
        // The origins typing returns are what Reported pairs with each report.
        tracked.origins = typeAssignments(session, request.texts);
        // A table's rows are calculated afresh from the texts.
        const bool tableForm = request.form == ReportRequest::Form::bands ||
                               request.form == ReportRequest::Form::sweep;
        // The currency note is withheld for tables, whose rows are recomputed from the texts
        // rather than taken from the sheet.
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
        if (!save())
            return 2;
        printReports(tracked, err);
        const int status = request.form == ReportRequest::Form::bands
                               ? printBands(sheet, request, out)
                               : printSweep(sheet, request, out);
        // A table whose typing reported anything returns 1 whatever its rows gave.
        return typingReported ? 1 : status;
    }
    case ReportRequest::Form::svg:
    case ReportRequest::Form::nec:
    case ReportRequest::Form::sheet:
        break;
    }

    // Only sessions whose texts were set outright run start-up; an as-typed session has already
    // run its handlers.
    if (!request.asTyped)
        session.startUp();
    if (!save())
        return 2;
    // Taken after start-up and save, so it covers every report the sheet produced.
    const bool clean = session.reports().empty();
    const auto faultText = session.firstFault();
    if (request.form == ReportRequest::Form::nec)
        return printNecDeck(sheet, tracked, faultText, request, out, err);
    if (request.form == ReportRequest::Form::svg)
        return printDrawing(sheet, tracked, request, out, err);
    // Retuned after start-up so the analyser figures match the calculated sheet.
    if (analyser)
        analyser->retuneFor(sheet);
    std::optional<StressFigures> stress;
    if (request.powerW)
        stress = stressAt(sheet, *request.powerW);
    std::optional<SecondOpinionReport> opinion;
    if (request.secondOpinion) {
        std::optional<SecondOpinionReport::Ground> ground;
        if (request.ground)
            ground = SecondOpinionReport::Ground{
                *request.ground, request.heightM.value_or(NecGround::defaultHeightM)};
        opinion.emplace(sheet, faultText, request.gapMm, NecProcess::runner(), ground);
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
    // Any of these four conditions turns a printed sheet's status into 1.
    const bool opinionIncomplete = opinion && opinion->incomplete();
    const bool analyserIncomplete = analyser && !analyser->complete();
    return clean && !stressFaulted && !opinionIncomplete && !analyserIncomplete ? 0 : 1;
}

} // namespace dorvane
