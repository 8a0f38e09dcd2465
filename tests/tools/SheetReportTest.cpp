// The report tool's output in both forms and its answers to bad arguments.
#include "tools/SheetReport.h"

#include "ReportRun.h"

#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include "ExtendedPrecision.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

using Result = ReportRun;

// A line is found only whole: the leading "\n" lets the first line match like any other, and the
// trailing "\n" stops "nTurns 18" from matching "nTurns 180". A last line without its newline is
// never found.
bool hasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST(SheetReport, DefaultSheetListsEveryEntryInOrder) {
    // No arguments: the default sheet in text form, one "NAME TEXT" line per entry.
    const Result r = report({});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::string first, last, line;
    int count = 0;
    // count++ == 0 tests before it counts up, so only the first line lands in first, while last is
    // overwritten on every line.
    while (std::getline(lines, line)) {
        if (count++ == 0)
            first = line;
        last = line;
    }
    // One line per field and per label: 16 fields and 28 labels, the same counts the JSON test
    // checks.
    EXPECT_EQ(count, 16 + 28);
    EXPECT_EQ(first, "nioFaktor 12.85");
    EXPECT_EQ(last, "nCalcEffdB -0.3");
    for (const char* expected :
         {"nlblCylLen 652.8", "nlblXc 1234.9", "nlblCoilL 13.8", "nTurns 18",
          "nSourceCoilLen 790.7", "nSourceCoilLenIn 31.1", "nCalcEffPerCent 93.3"})
        EXPECT_TRUE(hasLine(r.out, expected)) << expected;
}

TEST(SheetReport, MessagesAndFaultComeFirstInOrder) {
    REQUIRE_EXTENDED_PRECISION();
    // A spacing of 0 brings both a message and a fault, so the status is 1.
    const Result r = report({"nSpacing=0"});
    EXPECT_EQ(r.status, 1);
    // rfind(..., 0) can only match at position 0, so this is a starts-with test: the message, then
    // the fault, then the sheet's first entry with no line between.
    EXPECT_EQ(r.out.rfind("message: Wire diameter must be less or equal spacing!\n"
                          "fault: Floating point division by zero.\n"
                          "nioFaktor 12.85\n",
                          0),
              0u);
    EXPECT_TRUE(hasLine(r.out, "nSpacing 0"));
    EXPECT_TRUE(hasLine(r.out, "nlblXc 1234.9"));
    // A label the faulted pass does not reach is printed as 0.0.
    EXPECT_TRUE(hasLine(r.out, "nTurnsPerCm 0.0"));
}

TEST(SheetReport, ZeroFrequencyKeepsLaterLabelsAtZero) {
    REQUIRE_EXTENDED_PRECISION();
    const Result r = report({"nioFreq=0"});
    // Zero frequency gives a fault with no message ahead of it.
    EXPECT_EQ(r.out.rfind("fault: Floating point division by zero.\n", 0), 0u);
    EXPECT_TRUE(hasLine(r.out, "nioFreq 0"));
    EXPECT_TRUE(hasLine(r.out, "nlblSelfCap 18.2"));
    EXPECT_TRUE(hasLine(r.out, "nlblXc 0.0"));
    EXPECT_TRUE(hasLine(r.out, "nRFRes 0.0"));
}

TEST(SheetReport, TextIsTakenExactlyAsTyped) {
    // "7,2" is kept with its comma. The cylinder is set to 60 while its inch partner keeps 2.000
    // and the coil keeps 50.80.
    const Result r = report({"nioFreq=7,2", "nioCylDia=60"});
    EXPECT_TRUE(hasLine(r.out, "nioFreq 7,2"));
    // the tool works on the sheet: no partner field follows
    EXPECT_TRUE(hasLine(r.out, "nioCylDiaIn 2.000"));
    EXPECT_TRUE(hasLine(r.out, "nioTuneCoilDia 50.80"));
}

TEST(SheetReport, JsonCarriesStoredDoublesBitExact) {
    const Result r = report({"--json", "nWireDia=3"});
    // nWireDia=3 brings a message but no fault, and a message alone still gives status 1.
    EXPECT_EQ(r.status, 1);
    // ordered_json keeps the keys in the order written, which the begin().key() check below relies
    // on.
    const auto doc = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(doc["messages"],
              nlohmann::ordered_json::array({"Wire diameter must be less or equal spacing!"}));
    EXPECT_TRUE(doc["fault"].is_null());
    // Fields carry their texts as JSON strings, not numbers.
    EXPECT_EQ(doc["fields"]["nWireDia"], "3");
    EXPECT_EQ(doc["fields"].size(), 16u);
    ASSERT_EQ(doc["labels"].size(), 28u);
    EXPECT_EQ(doc["labels"].begin().key(), "nlblCylLen") << "sheet order kept";

    // The same design is rebuilt here with the model alone, text then start-up, and each label is
    // compared with ==, so any rounding while the tool writes or this test reads the JSON would
    // fail.
    DesignSheet sheet;
    sheet.setText(Field::nWireDia, "3");
    RecordingNotifier notes;
    runStartUp(sheet, notes);
    for (const auto& e : labelEntries) {
        SCOPED_TRACE(std::string(e.name));
        const auto& label = doc["labels"][std::string(e.name)];
        EXPECT_EQ(label["value"].get<double>(), sheet.value(e.label));
        EXPECT_EQ(label["text"], sheet.text(e.label));
    }
}

TEST(SheetReport, JsonNamesTheFault) {
    REQUIRE_EXTENDED_PRECISION();
    // Plain json is enough here, since only keys are looked up and their order is not checked.
    const auto doc = nlohmann::json::parse(report({"--json", "nioFreq=0"}).out);
    EXPECT_EQ(doc["fault"], "Floating point division by zero.");
    EXPECT_EQ(doc["labels"]["nlblXc"]["value"].get<double>(), 0.0);
}

// A script tells a failed design from a good one by the status alone.
TEST(SheetReport, ExitStatusTellsCleanFromReported) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
    } rows[] = {
        {"clean-default", {}, 0},
        {"clean-json", {"--json", "nioFreq=14.2"}, 0},
        {"message-only", {"nWireDia=3"}, 1},
        {"fault", {"nioFreq=0"}, 1},
        {"fault-in-efficiency", {"nioMeasBW=0"}, 1},
        {"bad-argument", {"nioFreq"}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Result r = report(row.args);
        EXPECT_EQ(r.status, row.status);
        // Status 2 prints no sheet. For 0 and 1 the sheet's last label, nCalcEffdB, must still be
        // on stdout.
        if (row.status != 2) {
            EXPECT_NE(r.out.find("nCalcEffdB"), std::string::npos) << "sheet printed in full";
        }
    }
}

// No field holds a byte that is no character: such a text is refused before
// any JSON is written (it once reached the library, which threw).
TEST(SheetReport, JsonIsNeverWrittenForBytesThatAreNoCharacter) {
    const Result r = report({"--json", "nioFreq=7\xff", "nioFaktor=12.85\xc3"});
    EXPECT_EQ(r.status, 2);
    // With the refusal nothing reaches stdout, not even part of the JSON.
    EXPECT_EQ(r.out, "");
    // The check stops at "'7" and names only nioFreq, so it holds whatever follows the number in
    // the error.
    EXPECT_EQ(r.err.rfind("dorvane-sheet: nioFreq cannot take '7", 0), 0u) << r.err;
}

TEST(SheetReport, HelpPrintsUsage) {
    const Result r = report({"--help"});
    EXPECT_EQ(r.status, 0);
    // The usage text opens with the tool's description line.
    EXPECT_EQ(r.out.rfind("Sets each named input field's text exactly as given", 0), 0u);
    EXPECT_NE(r.out.find("\nUsage: dorvane-sheet [OPTIONS] [NAME=TEXT...]\n"), std::string::npos);
    // each option with its value's name, the forms under a heading of their own
    for (const char* option :
         {"\n  -h,--help print this text\n", "\n  --as-typed\n", "\n  --units   with --bands",
          "\n  --json    print JSON", "\n  --power W the sheet", "\n  --second-opinion\n",
          "\n  --gap MM  the gap", "\nForms, one at most (without one: the sheet):\n",
          "\n  --bands   the design", "\n  --sweep FROM:TO:POINTS\n", "\n  --svg     the parts",
          "\n  --nec     the NEC-2 deck", "\nExit status: 0 when clean", "\nFields: NAME, unit"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    // the ranges the refusals hold arguments to
    for (const char* range : {"POINTS frequencies (2 to 1000000)", "at W watts (1 to 10000)\n",
                              "the cylinders (0 to 10000 mm;"})
        EXPECT_NE(r.out.find(range), std::string::npos) << range;
}

} // namespace
