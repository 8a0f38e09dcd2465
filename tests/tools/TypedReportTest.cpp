// The report tool's two ways of taking NAME=TEXT: --as-typed against typing
// the same texts through the model's field editor and coupling, and the note
// on a millimetre text and its inch partner that disagree when set as they
// stand.
#include "tools/SheetReport.h"

#include "ReportRun.h"

#include "ExtendedPrecision.h"

#include "model/editing/FieldEditor.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/FieldCoupling.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/ReportingFaults.h"
#include "model/sheet/StartUp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

using namespace dorvane;
using Json = nlohmann::ordered_json;

namespace {

bool hasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// What a person does in the window: the sheet opens, then each text is typed
// key by key over the field's whole text, every change running the field's
// change handler, and the field is left. Returns what the last key and the
// exit reported, assignment by assignment.
std::vector<RecordingNotifier::Event>
typeIntoTheWindow(DesignSheet& sheet, const std::vector<std::pair<Field, std::string>>& texts) {
    RecordingNotifier notes;
    FieldCoupling coupling(sheet, notes);
    runStartUp(sheet, notes);
    std::vector<RecordingNotifier::Event> lastReports = notes.events;
    for (const auto& assignment : texts) {
        // plain locals: clang 14 cannot capture structured bindings in a lambda
        const Field field = assignment.first;
        const std::string& text = assignment.second;
        FieldEditor editor(entry(field).decimals);
        editor.setText(sheet.text(field));
        editor.setSelection(0, static_cast<int>(editor.text().size()));
        std::size_t fromLastKey = notes.events.size();
        const auto keyed = [&](bool changed) {
            if (!changed)
                return;
            fromLastKey = notes.events.size();
            sheet.setText(field, editor.text());
            reportingFaults(notes, [&] { coupling.changed(field); });
        };
        if (text.empty())
            keyed(editor.backspace());
        for (char c : text)
            keyed(editor.type(std::string(1, c)));
        EXPECT_EQ(editor.text(), text.empty() ? editor.text() : text) << "every key taken";
        reportingFaults(notes, [&] { coupling.exited(field); });
        lastReports.insert(lastReports.end(), notes.events.begin() + static_cast<long>(fromLastKey),
                           notes.events.end());
    }
    return lastReports;
}

TEST(TypedReport, AsTypedEqualsTypingTheSameTextsThroughTheCoupling) {
    const struct {
        const char* name;
        std::vector<std::string> args;
    } rows[] = {
        {"frequency-cylinder-bandwidth", {"nioFreq=14.2", "nioCylDia=40", "nioMeasBW=120"}},
        {"inch-fields", {"nioCylDiaIn=1.5", "nioTuneCoilDiaIn=1.25", "nioFreq=3,6"}},
        // the cylinder typed anew carries over the coil typed before it
        {"coil-then-cylinder-retyped", {"nioTuneCoilDia=30", "nioCylDia=50.80"}},
        // leaving the pitch checks it against the wire: refused, not taken
        {"pitch-below-wire", {"nSpacing=0.5"}},
        {"wire-over-pitch-then-mended", {"nWireDia=3", "nSpacing=4", "nioWireDiaIn=0.1"}},
        // a fault ends the pass; the results after the step keep their old values
        {"zero-frequency", {"nioFreq=0"}},
        // deleting the whole text leaves the field's zero
        {"emptied-bandwidth", {"nioMeasBW="}},
        // the keys on the way write results the finished text's faulted pass does not
        {"wire-as-thick-as-the-cylinder", {"nWireDia=50.8"}},
        {"same-field-twice", {"nioFreq=7", "nioFreq=21,2"}},
        {"negative-bandwidth", {"nioMeasBW=-50"}},
        {"frequency-only-keeps-the-old-efficiency", {"nioFreq=1.9"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = {"--json", "--as-typed"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const ReportRun r = report(args);
        ASSERT_NE(r.status, 2) << r.err;
        const Json doc = Json::parse(r.out);

        std::vector<std::pair<Field, std::string>> texts;
        for (const std::string& a : row.args)
            texts.emplace_back(*fieldByName(a.substr(0, a.find('='))), a.substr(a.find('=') + 1));
        DesignSheet sheet;
        const auto reports = typeIntoTheWindow(sheet, texts);

        for (const auto& e : fieldEntries)
            EXPECT_EQ(doc["fields"][std::string(e.name)], sheet.text(e.field)) << e.name;
        for (const auto& e : labelEntries) {
            const auto& label = doc["labels"][std::string(e.name)];
            EXPECT_EQ(label["value"].get<double>(), sheet.value(e.label)) << e.name;
            EXPECT_EQ(label["text"], sheet.text(e.label)) << e.name;
        }
        ASSERT_EQ(doc["reports"].size(), reports.size());
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(doc["reports"][i]["kind"], reports[i].isFault ? "fault" : "message");
            EXPECT_EQ(doc["reports"][i]["text"], reports[i].text);
        }
        EXPECT_EQ(r.status, reports.empty() ? 0 : 1);
    }
}

TEST(TypedReport, TypedCylinderDiameterReachesTheCoils) {
    const ReportRun typed = report({"--as-typed", "nioFreq=14.2", "nioCylDia=40", "nioMeasBW=120"});
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(typed.err, "");
    for (const char* line : {"nioCylDia 40", "nioCylDiaIn 1.575", "nioTuneCoilDia 40.00",
                             "nioSourceCoilDiaIn 1.575", "nTurns 10", "nCoilLength 20.5"})
        EXPECT_TRUE(hasLine(typed.out, line)) << line;
    // set as they stand, the same texts leave the coils at 50.80 mm
    const ReportRun set = report({"nioFreq=14.2", "nioCylDia=40", "nioMeasBW=120"});
    EXPECT_TRUE(hasLine(set.out, "nTurns 8"));
    EXPECT_TRUE(hasLine(set.out, "nCoilLength 16.3"));
}

TEST(TypedReport, EachReportSaysWhereItArose) {
    REQUIRE_EXTENDED_PRECISION();
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* firstLines;
        const char* err;
    } rows[] = {
        {"exit-check-refuses-the-pitch",
         {"--as-typed", "nSpacing=0.5"},
         "message: The spacing must be equal to or bigger than the wire diameter! (leaving "
         "nSpacing)\nnioFaktor 12.85\n",
         "note: as typed, results not current: nTurnsPerCm, nTurnsPerIn, nTurns, nCoilLength, "
         "nCoilLengthIn, nWireLength, nWireLengthIn, nRFRes not current; nRR, nCalcEffPerCent, "
         "nCalcEffdB for an earlier design (typing nioMeasBW last evaluates the efficiency for "
         "the design)\n"},
        {"design-pass-message-then-exit-check",
         {"--as-typed", "nWireDia=3"},
         "message: Wire diameter must be less or equal spacing! (typing nWireDia='3')\n"
         "message: The wire diameter must be equal to or smaller than the wire spacing! (leaving "
         "nWireDia)\nnioFaktor 12.85\n",
         "note: as typed, results not current: nRR, nCalcEffPerCent, nCalcEffdB for an earlier "
         "design (typing nioMeasBW last evaluates the efficiency for the design)\n"},
        {"fault-while-typing",
         {"--as-typed", "nioFreq=0", "nioMeasBW=50"},
         "fault: Floating point division by zero. (typing nioFreq='0')\n"
         "fault: Floating point division by zero. (typing nioMeasBW='50')\nnioFaktor 12.85\n",
         "note: as typed, results not current: nlblXc, nTurnsPerCm, nTurnsPerIn, nEstBW, nEstQ, "
         "nTotC, nCylC, nEstC, nlblCoilL, nTurns, nCoilLength, nCoilLengthIn, nWireLength, "
         "nWireLengthIn, nWireLenPhasingCoil, nWireLenPhasingCoilIn, nPhasingCoilTurns, "
         "nSourceCoilTurns, nSourceCoilLen, nSourceCoilLenIn, nSourceCoilL, nRFRes, nRR, "
         "nCalcEffPerCent, nCalcEffdB not calculated\n"},
        {"typed-last-bandwidth-is-current",
         {"--as-typed", "nioFreq=3.6", "nioMeasBW=20"},
         "nioFaktor 12.85\n",
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ReportRun r = report(row.args);
        EXPECT_EQ(r.out.substr(0, std::string(row.firstLines).size()), row.firstLines);
        EXPECT_EQ(r.err, row.err);
        EXPECT_EQ(r.status, std::string(row.err).empty() ? 0 : 1);
    }
}

// What --as-typed refuses (see ReportArgumentsTest) no field can hold, so
// set as it stands it is refused too, rather than read as its leading number.
TEST(TypedReport, TextNoFieldHoldsIsRefusedSetAsItStandsToo) {
    const ReportRun r = report({"nioFreq=14.2 MHz"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("dorvane-sheet: nioFreq cannot take '14.2 MHz'", 0), 0u) << r.err;
}

TEST(TypedReport, TablesStartFromTheTypedSheet) {
    const ReportRun typed = report({"--as-typed", "--bands", "nioCylDia=40"});
    const ReportRun spelled =
        report({"--bands", "nioCylDia=40", "nioCylDiaIn=1.575", "nioTuneCoilDia=40.00",
                "nioTuneCoilDiaIn=1.575", "nioPhasingCoilDia=40.00", "nioPhasingCoilDiaIn=1.575",
                "nioSourceCoilDia=40.00", "nioSourceCoilDiaIn=1.575"});
    EXPECT_EQ(typed.status, spelled.status);
    EXPECT_EQ(typed.out, spelled.out);
    EXPECT_EQ(spelled.err, "");
    // the typed sheet's efficiency is for the old frequency; each row's is its own
    EXPECT_EQ(typed.err, "");
}

TEST(TypedReport, DisagreeingPartnersGetOneNote) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* err;
    } rows[] = {
        {"defaults", {}, ""},
        {"both-given-alike", {"nioCylDia=25.4", "nioCylDiaIn=1"}, ""},
        // 50.81 mm is 2.0004 inch: within the inch field's rounding
        {"within-rounding", {"nioCylDia=50.81"}, ""},
        // 50.8127 mm is 2.0005 inch exactly: half a unit is still the rounding
        {"half-a-unit", {"nioCylDia=50.8127"}, ""},
        {"cylinder",
         {"nioFreq=14.2", "nioCylDia=40", "nioMeasBW=120"},
         "note: nioCylDia '40' and nioCylDiaIn '2.000' tell different lengths: each text is set "
         "as it stands; --as-typed types the texts as the window does, which carries a length to "
         "its partner\n"},
        {"just-beyond-rounding",
         {"nioCylDia=50.83"},
         "note: nioCylDia '50.83' and nioCylDiaIn '2.000' tell different lengths: each text is "
         "set as it stands; --as-typed types the texts as the window does, which carries a length "
         "to its partner\n"},
        {"inch-side-and-two-pairs",
         {"nioWireDiaIn=0.05", "nioSourceCoilDia=30"},
         "note: nWireDia '1.0' and nioWireDiaIn '0.05', nioSourceCoilDia '30' and "
         "nioSourceCoilDiaIn '2.000' tell different lengths: each text is set as it stands; "
         "--as-typed types the texts as the window does, which carries a length to its "
         "partner\n"},
        {"each-pair",
         {"nioTuneCoilDia=1", "nSpacing=3", "nioPhasingCoilDiaIn=3"},
         "note: nioTuneCoilDia '1' and nioTuneCoilDiaIn '2.000', nSpacing '3' and nioSpacingIn "
         "'0.0787', nioPhasingCoilDia '50.80' and nioPhasingCoilDiaIn '3' tell different lengths: "
         "each text is set as it stands; --as-typed types the texts as the window does, which "
         "carries a length to its partner\n"},
        // a cylinder and its coils are no partners
        {"coil-unlike-cylinder", {"nioTuneCoilDia=40", "nioTuneCoilDiaIn=1.575"}, ""},
        {"typed", {"--as-typed", "nioCylDia=40", "nioMeasBW=50"}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ReportRun r = report(row.args);
        EXPECT_EQ(r.err, row.err);
        EXPECT_EQ(r.status, 0) << "a note changes no status";
        EXPECT_EQ(r.out.rfind("nioFaktor ", 0), 0u) << "the sheet alone on stdout";
    }
}

} // namespace

// Typing evaluates the efficiency only when the measured band width is typed,
// as the window does; what a later edit left behind is named in "stale" and
// on stderr, never passed off as the design's.
TEST(TypedReport, StaleEfficiencyIsNamedInJsonAndOnStderr) {
    const std::vector<std::string> efficiency{"nRR", "nCalcEffPerCent", "nCalcEffdB"};
    const struct {
        const char* name;
        std::vector<std::string> texts;
        std::vector<std::string> stale;
    } rows[] = {
        {"frequency-after-the-default-bandwidth", {"nioFreq=14.2"}, efficiency},
        {"diameter-after-the-bandwidth", {"nioMeasBW=40", "nioCylDia=60"}, efficiency},
        {"bandwidth-typed-last", {"nioCylDia=60", "nioMeasBW=40"}, {}},
        {"nothing-typed", {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args{"--as-typed", "--json"};
        args.insert(args.end(), row.texts.begin(), row.texts.end());
        const ReportRun r = report(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const Json doc = Json::parse(r.out);
        ASSERT_TRUE(doc.contains("stale"));
        EXPECT_EQ(doc["stale"].get<std::vector<std::string>>(), row.stale);
        EXPECT_EQ(r.err.find("for an earlier design") != std::string::npos, !row.stale.empty())
            << r.err;
    }
    // set as given, the start-up evaluates everything: nothing is stale
    EXPECT_FALSE(Json::parse(report({"--json", "nioFreq=14.2"}).out).contains("stale"));
}

// The help says where the efficiency is evaluated and how stale figures are marked.
TEST(TypedReport, HelpSaysWhereTheEfficiencyIsEvaluated) {
    const ReportRun r = report({"--help"});
    for (const char* words : {"the efficiency is\n", "evaluated only when nioMeasBW is typed",
                              "with --json, in \"stale\""})
        EXPECT_NE(r.out.find(words), std::string::npos) << words;
}
