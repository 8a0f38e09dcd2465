// The report tool's band table, sweep, stress figures and drawing: each band
// row and sweep point against the sheet report at its frequency, bit for bit,
// the CSV's form, and the exit statuses.
#include "tools/CsvWriter.h"
#include "tools/FieldNames.h"
#include "tools/OrderedChunks.h"
#include "tools/SheetReport.h"

#include "ReportRun.h"

#include "model/builder/FrequencySweep.h"
#include "model/builder/StressFigures.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include "ExtendedPrecision.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace dorvane;
using Json = nlohmann::ordered_json;

namespace {

using Result = ReportRun;

// RFC 4180 records: quoted fields may hold commas, quotes and line breaks.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    // Parser state: the records done, the record being filled, the field being filled, and whether
    // a quote is open.
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote: it is appended and its twin
            // skipped. Any other quote closes the field, and commas and line breaks stay field
            // text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            // An opening quote adds nothing to the field; it only changes state.
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            // Steps over the LF of the CRLF pair.
            ++i;
        } else {
            field += c;
        }
    }
    // Text after the last CRLF would be left here and dropped. For example, "a,b" with no CRLF
    // leaves record {"a"} and field "b", and the check fails.
    EXPECT_TRUE(field.empty() && record.empty()) << "the last record ends in CRLF";
    return records;
}

// The raw bit pattern tells -0 from 0 and shows any difference in the last bit that a rounded
// comparison would hide.
std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// The results formed from the one measured band width: a row at another
// frequency would show them for a bandwidth nobody measured there.
const std::vector<std::string> efficiencyNames{"nRR", "nCalcEffPerCent", "nCalcEffdB"};

// The labels a band row or sweep point carries, in the sheet's order.
std::vector<std::string> labelNames() {
    // The label names in labelEntries order, with the three efficiency names dropped.
    std::vector<std::string> names;
    for (const auto& e : labelEntries)
        if (std::ranges::find(efficiencyNames, e.name) == efficiencyNames.end())
            names.emplace_back(e.name);
    return names;
}

// What `dorvane-sheet --json FIELDS nioFreq=TEXT` says about that design.
Json sheetAt(const std::vector<std::string>& fields, const std::string& frequencyText) {
    std::vector<std::string> args{"--json"};
    args.insert(args.end(), fields.begin(), fields.end());
    // nioFreq goes last, after the design's own fields.
    args.push_back("nioFreq=" + frequencyText);
    return Json::parse(report(args).out);
}

// One CSV record (labels from `first` on) against the sheet report.
void expectRecordIsTheSheet(const std::vector<std::string>& header,
                            const std::vector<std::string>& record, std::size_t first,
                            const Json& sheet) {
    // A short or long record means the columns are shifted, so nothing after this would compare
    // the right values.
    ASSERT_EQ(record.size(), header.size());
    // Label columns start at first and are looked up by their header name. strtod of the CSV text
    // must give back the sheet's double bit for bit, so the CSV must print each double in full.
    for (std::size_t i = 0; i < labelNames().size(); ++i) {
        const std::string& name = header[first + i];
        SCOPED_TRACE(name);
        const double expected = sheet["labels"][name]["value"].get<double>();
        EXPECT_EQ(bits(std::strtod(record[first + i].c_str(), nullptr)), bits(expected))
            << record[first + i];
    }
    // The CSV joins the messages with "; ". Two messages "A" and "B" give "A; B", and none give an
    // empty field.
    std::string messages;
    for (const auto& m : sheet["messages"])
        messages += (messages.empty() ? "" : "; ") + m.get<std::string>();
    // Messages sit in the next-to-last column and the fault in the last, which is empty when the
    // sheet has no fault.
    EXPECT_EQ(record[header.size() - 2], messages);
    EXPECT_EQ(record.back(), sheet["fault"].is_null() ? "" : sheet["fault"].get<std::string>());
}

// Designs run through every band, each with the fields it sets.
const struct Design {
    const char* name;
    std::vector<std::string> fields;
} designs[] = {
    {"default", {}},
    {"four-diameters",
     {"nioCylDia=60", "nioTuneCoilDia=40", "nioPhasingCoilDia=70", "nioSourceCoilDia=30"}},
    {"wire-over-pitch", {"nWireDia=3"}},
    // the source coil's root turns negative at 6 m only
    {"six-metres-faults", {"nioSourceCoilC=-15000", "nWireDia=2"}},
};

TEST(TableReport, EveryBandRowIsTheSheetAtTheBandsCentre) {
    REQUIRE_EXTENDED_PRECISION();
    for (const auto& design : designs) {
        SCOPED_TRACE(design.name);
        std::vector<std::string> args{"--bands"};
        args.insert(args.end(), design.fields.begin(), design.fields.end());
        // The same arguments run once as CSV and once as JSON.
        const Result csv = report(args);
        args.push_back("--json");
        const Json json = Json::parse(report(args).out);

        const auto records = parseCsv(csv.out);
        // One header and 11 band rows.
        ASSERT_EQ(records.size(), 1 + 11u);
        const auto& header = records[0];
        // Four leading columns come first, so the labels start at column 4, the index passed to
        // expectRecordIsTheSheet below.
        std::vector<std::string> expectedHeader{"band", "low_MHz", "high_MHz", "nioFreq"};
        for (const auto& name : labelNames())
            expectedHeader.push_back(name);
        for (const char* name : {"coverage_percent", "messages", "fault"})
            expectedHeader.emplace_back(name);
        EXPECT_EQ(header, expectedHeader);
        ASSERT_EQ(json["bands"].size(), 11u);
        // No band row carries an efficiency result, neither as a value nor as a text.
        for (const auto& name : efficiencyNames)
            for (const Json& row : json["bands"]) {
                EXPECT_FALSE(row["labels"].contains(name)) << name;
                EXPECT_FALSE(row["texts"].contains(name)) << name;
            }

        bool anyFault = false;
        for (std::size_t r = 1; r < records.size(); ++r) {
            const auto& record = records[r];
            SCOPED_TRACE(record[0]);
            // record[3] is the frequency text the row used. The reference is the whole sheet
            // report at that very text, not at a number re-parsed from it.
            const Json sheet = sheetAt(design.fields, record[3]);
            expectRecordIsTheSheet(header, record, 4, sheet);
            // Any band whose sheet faults sets this, for the check after the loop.
            anyFault = anyFault || !sheet["fault"].is_null();

            const Json& row = json["bands"][r - 1];
            std::vector<std::string> keys;
            for (const auto& item : row.items())
                keys.push_back(item.key());
            // The JSON row's keys, in this exact order.
            EXPECT_EQ(keys, (std::vector<std::string>{"band", "low_MHz", "high_MHz", "edges",
                                                      "centre_MHz", "nioFreq", "labels", "texts",
                                                      "coverage_percent", "coverage_text",
                                                      "messages", "fault", "note"}));
            EXPECT_EQ(row["band"], record[0]);
            EXPECT_EQ(row["nioFreq"], record[3]);
            // The centre is the edges' mean, compared exactly.
            EXPECT_EQ(row["centre_MHz"].get<double>(),
                      (row["low_MHz"].get<double>() + row["high_MHz"].get<double>()) / 2);
            for (const auto& name : labelNames()) {
                EXPECT_EQ(bits(row["labels"][name].get<double>()),
                          bits(sheet["labels"][name]["value"].get<double>()))
                    << name;
                EXPECT_EQ(row["texts"][name], sheet["labels"][name]["text"]) << name;
            }
            EXPECT_EQ(row["messages"], sheet["messages"]);
            EXPECT_EQ(row["fault"], sheet["fault"]);
            // The note joins the messages, then the fault, with single spaces, unlike the CSV's ";
            // ".
            std::string note;
            for (const auto& said : sheet["messages"])
                note += (note.empty() ? "" : " ") + said.get<std::string>();
            if (!sheet["fault"].is_null())
                note += (note.empty() ? "" : " ") + sheet["fault"].get<std::string>();
            EXPECT_EQ(row["note"], note);
            // The low and high edges are read as MHz, and width * 1000 turns the width into kHz
            // before the estimated bandwidth is divided by it. For example, a 70 kHz estimate on a
            // 0.35 MHz band gives 70 / 350 * 100 = 20.
            const double bandwidth = sheet["labels"]["nEstBW"]["value"].get<double>();
            const double width = (row["high_MHz"].get<double>() - row["low_MHz"].get<double>());
            EXPECT_EQ(row["coverage_percent"].get<double>(), bandwidth / (width * 1000) * 100);
            // The CSV's coverage column follows the last label and must carry the same double bit
            // for bit.
            EXPECT_EQ(bits(std::strtod(record[4 + labelNames().size()].c_str(), nullptr)),
                      bits(row["coverage_percent"].get<double>()));
        }
        // Only the six-metre design faults in any band; the others do not fault in any band.
        EXPECT_EQ(anyFault, std::string(design.name) == "six-metres-faults");
        // Status 0 only where no row has a message or fault. The wire-over-pitch design's messages
        // give 1, as does the six-metre fault.
        EXPECT_EQ(csv.status, std::string(design.name) == "default" ||
                                      std::string(design.name) == "four-diameters"
                                  ? 0
                                  : 1);
    }
}

TEST(TableReport, SweepPointsAreTheSheetAtTheirTexts) {
    REQUIRE_EXTENDED_PRECISION();
    const struct {
        const char* name;
        std::string range;
        std::vector<std::string> texts;
    } rows[] = {
        {"default-range", "1.8:54:5", {"1.800", "4.213", "9.859", "23.073", "54.000"}},
        // comma decimals as in the fields; neighbours sharing a text
        {"narrow-comma", "1,0:1,002:5", {"1.000", "1.000", "1.001", "1.001", "1.002"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Wire over pitch gives every point a message, so the status is 1 even without a fault.
        const Result csv = report({"--sweep", row.range, "nWireDia=3"});
        EXPECT_EQ(csv.status, 1) << "every point shows the wire message";
        const auto records = parseCsv(csv.out);
        ASSERT_EQ(records.size(), 1 + row.texts.size());
        std::vector<std::string> header{"nioFreq"};
        for (const auto& name : labelNames())
            header.push_back(name);
        header.emplace_back("messages");
        header.emplace_back("fault");
        EXPECT_EQ(records[0], header);
        for (std::size_t i = 0; i < row.texts.size(); ++i) {
            SCOPED_TRACE(row.texts[i]);
            // Column 0 is the point's frequency text, and the labels follow from column 1.
            EXPECT_EQ(records[i + 1][0], row.texts[i]);
            expectRecordIsTheSheet(header, records[i + 1], 1,
                                   sheetAt({"nWireDia=3"}, row.texts[i]));
        }

        // A point sharing its neighbour's text is its neighbour's line again;
        // it must still be the sheet at its own text.
        const Json json = Json::parse(report({"--json", "--sweep", row.range, "nWireDia=3"}).out);
        // One JSON point per expected text, repeats included.
        ASSERT_EQ(json["sweep"].size(), row.texts.size());
        for (std::size_t i = 0; i < row.texts.size(); ++i) {
            SCOPED_TRACE(row.texts[i]);
            const Json& point = json["sweep"][i];
            const Json sheet = sheetAt({"nWireDia=3"}, row.texts[i]);
            EXPECT_EQ(point["nioFreq"], row.texts[i]);
            // The points carry no efficiency labels either.
            EXPECT_EQ(point["labels"].size(), labelNames().size());
            for (const auto& name : labelNames())
                EXPECT_EQ(bits(point["labels"][name].get<double>()),
                          bits(sheet["labels"][name]["value"].get<double>()))
                    << name;
            EXPECT_EQ(point["messages"], sheet["messages"]);
            // Exactly the one wire message, and no fault.
            EXPECT_EQ(point["messages"].size(), 1u) << "the wire message";
            EXPECT_TRUE(point["fault"].is_null());
        }
    }
}

// Far more than one buffer of output and more than one of the pieces built
// on separate threads, with records written again where neighbouring points
// share a text: every point in its place, as one sweep computed in order.
TEST(TableReport, LongSweepKeepsEveryRecordAcrossTheBuffers) {
    const Result csv = report({"--sweep", "1:1.5:9000"});
    EXPECT_EQ(csv.status, 0);
    // 3u << 20 is 3 MiB (3,145,728 bytes) of CSV.
    ASSERT_GT(csv.out.size(), 3u << 20);
    const auto records = parseCsv(csv.out);
    const FrequencySweep sweep(1, 1.5, 9000);
    // The reference sweep is computed in-process on a default sheet, one point after another.
    const std::vector<DesignRow> rows = sweep.rows(DesignSheet());
    ASSERT_EQ(records.size(), 1 + rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& record = records[i + 1];
        // Frequency, every label, messages and fault.
        ASSERT_EQ(record.size(), 1 + labelNames().size() + 2u) << i;
        ASSERT_EQ(record[0], rows[i].frequencyText) << i;
        for (std::size_t k = 0; k < labelNames().size(); ++k)
            ASSERT_EQ(bits(std::strtod(record[1 + k].c_str(), nullptr)),
                      bits(rows[i].value(*labelByName(labelNames()[k]))))
                << i << " " << labelNames()[k];
    }

    const Result json = report({"--json", "--sweep", "1:1.5:9000"});
    EXPECT_EQ(json.status, 0);
    const Json points = Json::parse(json.out)["sweep"];
    ASSERT_EQ(points.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(points[i]["nioFreq"], rows[i].frequencyText) << i;
        // The JSON points are checked on their text and on nTurns alone.
        ASSERT_EQ(bits(points[i]["labels"]["nTurns"].get<double>()),
                  bits(rows[i].value(Label::nTurns)))
            << i;
    }
}

// The pieces go out in their order whichever thread finishes first; one
// piece that reports makes the whole report; a failure in a piece reaches
// the caller.
TEST(OrderedChunks, WritesPiecesInOrderAndTellsWhetherAllWereClean) {
    // -1 lets no piece report, since k never goes below 0; 0, 37 and 99 put the reporting piece
    // first, in the middle and last.
    for (const int reporting : {-1, 0, 37, 99}) {
        SCOPED_TRACE(reporting);
        std::ostringstream out;
        const bool clean = OrderedChunks::write(
            100,
            [&](int k, std::string& text) {
                // later pieces done sooner, so they finish out of order
                std::this_thread::sleep_for(std::chrono::microseconds((100 - k) % 7 * 100));
                text = std::to_string(k) + ";";
                // Returning false marks the piece as one that reported.
                return k != reporting;
            },
            out);
        std::string expected;
        for (int k = 0; k < 100; ++k)
            expected += std::to_string(k) + ";";
        // Whatever order the pieces finished in, out holds them by index.
        EXPECT_EQ(out.str(), expected);
        // The result is true only when no piece returned false.
        EXPECT_EQ(clean, reporting < 0);
    }
    std::ostringstream out;
    // Piece 20 throws, and write passes the same exception type on to the caller.
    EXPECT_THROW(OrderedChunks::write(
                     50,
                     [](int k, std::string& text) {
                         if (k == 20)
                             throw std::bad_alloc();
                         text = "x";
                         return true;
                     },
                     out),
                 std::bad_alloc);
}

TEST(TableReport, PowerAddsTheFourFiguresToTheSheet) {
    const Result plain = report({"--power", "100"});
    EXPECT_EQ(plain.status, 0);
    // With --power the four stress lines follow the sheet's last label directly, in this order.
    EXPECT_NE(plain.out.find("nCalcEffdB -0.3\n"
                             "stress_current_A 3.27\n"
                             "stress_coil_voltage_V 2012\n"
                             "stress_cylinder_voltage_V 4044\n"
                             "stress_coil_loss_W 6.7\n"),
              std::string::npos)
        << plain.out;

    const Json json = Json::parse(report({"--json", "--power", "1500", "nioCylDia=60"}).out);
    // The design is rebuilt in-process and its figures computed at 1500 W. Values are compared
    // with the JSON as doubles, and the expected texts are written out.
    DesignSheet sheet;
    sheet.setText(Field::nioCylDia, "60");
    RecordingNotifier notes;
    runStartUp(sheet, notes);
    const StressFigures s = stressAt(sheet, 1500);
    const auto figure = [](const char* key, const char* caption, const char* unit,
                           const StressFigures::Figure& f, const char* text) {
        // A clean figure carries a null fault.
        return Json{{"key", key},       {"caption", caption}, {"unit", unit},
                    {"value", f.value}, {"text", text},       {"fault", nullptr}};
    };
    EXPECT_EQ(
        json["stress"],
        (Json{{"power_W", 1500.0},
              {"figures",
               {figure("current_A", "Coil current", "A", s.current, "13.76"),
                figure("coil_voltage_V", "Tuning coil voltage", "V", s.coilVoltage, "7232"),
                figure("cylinder_voltage_V", "Cylinder voltage", "V", s.cylinderVoltage, "14384"),
                figure("coil_loss_W", "Coil loss", "W", s.coilLoss, "106.4")}}}));
}

TEST(TableReport, PowerOnAFaultedSheetShowsTheFaultText) {
    REQUIRE_EXTENDED_PRECISION();
    const Result r = report({"--json", "--power", "100", "nioFreq=0"});
    EXPECT_EQ(r.status, 1);
    const Json figures = Json::parse(r.out)["stress"]["figures"];
    ASSERT_EQ(figures.size(), 4u);
    // On a faulted sheet each of the four figures carries the fault text both as its fault and as
    // its text, with a null value.
    for (const Json& f : figures) {
        EXPECT_EQ(f["fault"], "Floating point division by zero.") << f["key"];
        EXPECT_EQ(f["text"], "Floating point division by zero.") << f["key"];
        EXPECT_TRUE(f["value"].is_null()) << f["key"];
    }
    // The text form prints the fault text where the number would stand.
    EXPECT_NE(report({"--power", "100", "nioFreq=0"})
                  .out.find("stress_current_A Floating point division by zero.\n"),
              std::string::npos);

    // A clean sheet whose figures cannot be formed (a negative radiation
    // resistance under the root) reports the fault by its status too.
    const Result clean = report({"--power", "100", "nioMeasBW=-50"});
    EXPECT_EQ(clean.status, 1);
    EXPECT_NE(clean.out.find("stress_current_A Invalid floating point operation.\n"),
              std::string::npos);
    // Nothing in stdout mentions a message, so status 1 here comes from the figures alone.
    EXPECT_EQ(clean.out.find("message"), std::string::npos) << "the sheet itself is clean";
}

TEST(TableReport, SvgIsTheDrawingWithTheSheetsNotesUnderJson) {
    const Result svg = report({"--svg"});
    EXPECT_EQ(svg.status, 0);
    EXPECT_EQ(svg.out.rfind("<svg ", 0), 0u);
    // "</svg>\n" is 7 characters, so this is an ends-with test.
    EXPECT_EQ(svg.out.substr(svg.out.size() - 7), "</svg>\n");
    // With --json the drawing becomes a string under "svg", beside the sheet's messages and fault.
    const Json json = Json::parse(report({"--svg", "--json", "nWireDia=3"}).out);
    EXPECT_EQ(json["messages"], Json::array({"Wire diameter must be less or equal spacing!"}));
    EXPECT_TRUE(json["fault"].is_null());
    EXPECT_EQ(json["svg"].get<std::string>().rfind("<svg ", 0), 0u);
}

TEST(CsvWriter, QuotesOnlyWhatNeedsItAndDoublesReadBack) {
    std::ostringstream out;
    {
        // The inner block ends the writer's life before the stream is read.
        CsvWriter csv(out);
        csv.field("160 m");
        // A comma, a quote or a line break makes the field quoted, with inner quotes doubled.
        // Plain text such as "160 m" goes out bare.
        csv.field("a,b");
        csv.field("say \"hi\"");
        csv.field("two\nlines");
        csv.field(0.1);
        // Doubles are written so they read back exactly: 0.1 stays short, 652.7799999999999 keeps
        // every digit, and -0.0 becomes "-0".
        csv.field(652.7799999999999);
        csv.field(-0.0);
        csv.field(1e300 * 1e300); // no number to read back
        // A record ends in CRLF with no comma after its last field, and the infinity shows as an
        // empty field.
        csv.endRecord();
        // The finished record is written a second time, byte for byte.
        csv.repeatLastRecord();
    }
    const std::string record = "160 m,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",0.1,"
                               "652.7799999999999,-0,\r\n";
    EXPECT_EQ(out.str(), record + record);
}

// A column's cache against the value it is given: a repeat, a change and a
// repeat of the new value, and 0 after -0 (equal, but written otherwise).
TEST(CsvWriter, CachedColumnWritesEachRecordsOwnValue) {
    std::ostringstream out;
    {
        CsvWriter csv(out);
        CsvWriter::NumberCache cache;
        for (const double value : {1.5, 1.5, 2.25, 2.25, 2.25, -0.0, -0.0, 0.0, 0.1}) {
            // The cache is shared by every record of this one column, yet each record must still
            // show its own value.
            csv.field(value, cache);
            csv.endRecord();
        }
    }
    // -0 then 0 are equal under ==, but the cache must not reuse "-0" for 0, since the expected
    // output writes them differently.
    EXPECT_EQ(out.str(), "1.5\r\n1.5\r\n2.25\r\n2.25\r\n2.25\r\n-0\r\n-0\r\n0\r\n0.1\r\n");
}

} // namespace
