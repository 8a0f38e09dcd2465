// The report tool's words to a user who got something wrong or asks: the
// closest names to an unknown field, the field list in --help, an option
// given twice, and CSV column names that carry their units.
#include "tools/SheetReport.h"

#include "ReportRun.h"

#include "model/numbers/TextRules.h"
#include "model/sheet/SheetEntries.h"
#include "model/sheet/WindowLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

TEST(ReportMessages, UnknownFieldNamesTheClosestFields) {
    const struct {
        const char* name;
        const char* typed;
        const char* says;
    } rows[] = {
        {"prefix-left-out", "freq", "(did you mean nioFreq?)"},
        {"longer-than-the-name", "nioFrequency", "(did you mean nioFreq?)"},
        {"typo-and-prefix-left-out", "frq", "(did you mean nioFreq?)"},
        {"other-case", "NIOFREQ", "(did you mean nioFreq?)"},
        {"one-letter-wrong", "nioFreg", "(did you mean nioFreq?)"},
        {"unit-pair", "cyldia", "(did you mean nioCylDia or nioCylDiaIn?)"},
        // the inch fields start "nio", the millimetre wire and pitch "n"
        {"prefixes-mixed", "nWireDiaIn", "(did you mean nWireDia or nioWireDiaIn?)"},
        {"held-by-six-names", "coildia",
         "(did you mean nioTuneCoilDia, nioTuneCoilDiaIn or nioSourceCoilDia?)"},
        {"nothing-near", "xyzzy", "(--help lists the fields)"},
        {"one-letter", "f", "(--help lists the fields)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ReportRun r = report({std::string(row.typed) + "=1"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "dorvane-sheet: unknown field '" + std::string(row.typed) + "' " +
                             row.says + "\n");
    }
}

// Names, units and defaults come from the model's tables, not from a copy.
TEST(ReportMessages, HelpListsEveryFieldWithItsUnitAndDefault) {
    const ReportRun r = report({"--help"});
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> lines;
    std::istringstream in(r.out.substr(r.out.find("Fields: ")));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u + fieldCount);
    EXPECT_EQ(lines[4], "  nioFreq              MHz   7.100   Cylinder, frequency, megahertz");
    for (const auto& e : fieldEntries) {
        SCOPED_TRACE(std::string(e.name));
        std::istringstream words(lines[1 + static_cast<std::size_t>(e.field)]);
        std::string name, unit, shownDefault;
        words >> name >> unit >> shownDefault;
        EXPECT_EQ(name, e.name);
        EXPECT_EQ(unit, *e.unit ? e.unit : "-");
        EXPECT_EQ(shownDefault, fieldText(e.defaultValue, e.decimals));
    }
}

// What CLI11 would read otherwise: a flag's value (--json=false as leaving
// it out), an option as the value of the one before it, the value after '='.
TEST(ReportMessages, FlagWithAValueAndAnOptionInPlaceOfAValueAreSaidSo) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* err;
    } rows[] = {
        {"flag-false", {"--json=false"}, "dorvane-sheet: --json takes no value, got 'false'\n"},
        {"form-flag", {"--bands=0"}, "dorvane-sheet: --bands takes no value, got '0'\n"},
        {"option-as-value", {"--power", "--json"}, "dorvane-sheet: --power needs a power in W\n"},
        {"value-after-equals",
         {"--power=0.5"},
         "dorvane-sheet: --power: the power must be 1 to 10000 W\n"},
        {"after-double-dash",
         {"--", "nioFreq=7"},
         "dorvane-sheet: unknown option '--' (try --help)\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ReportRun r = report(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, row.err);
    }
    const ReportRun joined = report({"--power=1500", "--json"});
    EXPECT_EQ(joined.status, 0) << joined.err;
    EXPECT_NE(joined.out.find("\"power_W\": 1500.0"), std::string::npos);
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find("\r\n"));
}

TEST(ReportMessages, UnitsOptionNamesEachColumnWithItsUnit) {
    const ReportRun plain = report({"--sweep", "1:2:3"});
    const ReportRun units = report({"--sweep", "1:2:3", "--units"});
    EXPECT_EQ(units.status, 0);
    EXPECT_EQ(firstLine(units.out),
              "nioFreq_MHz,nlblCylLen_mm,nlblCylLenIn_inch,nlblSelfCap_pF,nlblXc_ohm,nTurnsPerCm,"
              "nTurnsPerIn,nEstBW_kHz,nEstQ,nTotC_pF,nCylC_pF,nEstC_pF,nlblCoilL_uH,nTurns,"
              "nCoilLength_mm,nCoilLengthIn_inch,nWireLength_mm,nWireLengthIn_inch,"
              "nWireLenPhasingCoil_mm,nWireLenPhasingCoilIn_inch,nPhasingCoilTurns,"
              "nSourceCoilTurns,nSourceCoilLen_mm,nSourceCoilLenIn_inch,nSourceCoilL_uH,"
              "nRFRes_ohm,messages,fault");
    // what scripts read today stays: the header without the option, every record
    EXPECT_EQ(firstLine(plain.out).substr(0, 19), "nioFreq,nlblCylLen,");
    EXPECT_EQ(units.out.substr(units.out.find("\r\n")), plain.out.substr(plain.out.find("\r\n")));

    const ReportRun bands = report({"--bands", "--units"});
    EXPECT_EQ(firstLine(bands.out).substr(0, 57),
              "band,low_MHz,high_MHz,nioFreq_MHz,nlblCylLen_mm,nlblCylLe");
    // the efficiency, from the one measured band width, has no column in a table of bands
    const std::string tail = ",nRFRes_ohm,coverage_percent,messages,fault";
    EXPECT_TRUE(firstLine(bands.out).ends_with(tail)) << firstLine(bands.out);
}

} // namespace
