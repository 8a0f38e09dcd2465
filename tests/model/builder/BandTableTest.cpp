// The band table: the centre each row is computed at, the coverage, and a
// row that faults beside rows that do not.
#include "model/builder/BandTable.h"

#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include "ExtendedPrecision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dorvane;

namespace {

TEST(BandTable, EachRowIsComputedAtItsCentreAsTheFieldHoldsIt) {
    // python3: Decimal((low + high) / 2).quantize(Decimal("0.001"), ROUND_HALF_UP)
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"160 m", "1.900"}, {"80 m", "3.750"},  {"60 m", "5.359"},  {"40 m", "7.150"},
        {"30 m", "10.125"}, {"20 m", "14.175"}, {"17 m", "18.118"}, {"15 m", "21.225"},
        {"12 m", "24.940"}, {"10 m", "28.850"}, {"6 m", "52.000"},
    };
    const std::vector<BandRow> rows = bandTable(DesignSheet());
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(rows[i].band.name, expected[i].first);
        EXPECT_EQ(rows[i].design.frequencyText, expected[i].second);
        EXPECT_TRUE(rows[i].design.clean());
        EXPECT_EQ(rows[i].coveragePercent,
                  coveragePercent(rows[i].design.value(Label::nEstBW), rows[i].band));
    }
}

TEST(BandTable, CoverageIsBandwidthOverTheBandsWidthInPerCent) {
    const struct {
        const char* name;
        double bandwidthKHz;
        std::size_t band;
        double percent; // python3: bw / ((high - low) * 1000) * 100
    } rows[] = {
        {"20m-tenth", 35, 5, 10.00000000000001},
        {"6m-whole-band", 4000, 10, 100},
        // the 15 kHz band: a MHz width or a missing factor shows at once
        {"60m-narrowest", 15, 2, 99.99999999999622},
        {"zero-bandwidth", 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(coveragePercent(row.bandwidthKHz, amateurBands[row.band]), row.percent);
    }
}

// A negative source-coil reactance makes the root of the source coil's turns
// negative once the coil's inductance falls low enough: at 6 m only.
TEST(BandTable, RowThatFaultsKeepsItsFaultAndZerosTheTableGoesOn) {
    REQUIRE_EXTENDED_PRECISION();
    DesignSheet sheet;
    sheet.setText(Field::nioSourceCoilC, "-15000");
    sheet.setText(Field::nWireDia, "2");
    RecordingNotifier notes;
    runStartUp(sheet, notes); // the shown sheet's labels hold a design of their own
    DesignSheet before = sheet;

    const std::vector<BandRow> rows = bandTable(sheet);
    for (const auto& e : labelEntries)
        EXPECT_EQ(sheet.value(e.label), before.value(e.label)) << "sheet untouched: " << e.name;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_TRUE(rows[i].design.clean()) << rows[i].band.name;
    const DesignRow& sixMetres = rows.back().design;
    EXPECT_EQ(sixMetres.fault, "Invalid floating point operation.");
    EXPECT_TRUE(sixMetres.messages.empty());
    EXPECT_NE(sixMetres.value(Label::nlblCoilL), 0) << "written before the step";
    EXPECT_NE(sixMetres.value(Label::nPhasingCoilTurns), 0);
    // from a fresh sheet, not the shown one: the labels after the step are 0
    EXPECT_NE(sheet.value(Label::nSourceCoilTurns), 0);
    EXPECT_EQ(sixMetres.value(Label::nSourceCoilTurns), 0);
    EXPECT_EQ(sixMetres.value(Label::nRFRes), 0);
    EXPECT_EQ(sixMetres.text(Label::nRR), "0.0");
}

TEST(BandTable, RowKeepsTheMessagesItsPassShowed) {
    DesignSheet sheet;
    sheet.setText(Field::nWireDia, "3");
    const std::vector<BandRow> rows = bandTable(sheet);
    for (const BandRow& row : rows) {
        EXPECT_EQ(row.design.messages,
                  std::vector<std::string>{"Wire diameter must be less or equal spacing!"});
        EXPECT_FALSE(row.design.fault);
    }
}

TEST(BandTable, BandContainingTakesBothEdges) {
    const struct {
        const char* name;
        double MHz;
        std::optional<std::size_t> band;
    } rows[] = {
        {"20m-centre", 14.175, 5}, {"40m-low-edge", 7.0, 3},
        {"40m-high-edge", 7.3, 3}, {"above-40m", 7.3001, std::nullopt},
        {"60m", 5.36, 2},          {"between-60m-and-40m", 6, std::nullopt},
        {"zero", 0, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bandContaining(row.MHz), row.band);
    }
}

} // namespace

namespace {

// Each band's edges as the table shows them; 60 m needs a fourth decimal.
TEST(BandTable, EdgesShowTheFieldsDecimalsOrOneMoreWhereNeeded) {
    const std::vector<std::string> expected = {
        "1.800\u20132.000",   "3.500\u20134.000",   "5.3515\u20135.3665", "7.000\u20137.300",
        "10.100\u201310.150", "14.000\u201314.350", "18.068\u201318.168", "21.000\u201321.450",
        "24.890\u201324.990", "28.000\u201329.700", "50.000\u201354.000"};
    ASSERT_EQ(amateurBands.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(amateurBands[i].edgesText(), expected[i]) << amateurBands[i].name;
}

// The coverage in whole per cents, and a row's messages then its fault as
// one note.
TEST(BandTable, CoverageTextAndNoteAreWhatTheRowShows) {
    const struct {
        const char* name;
        double percent;
        const char* text;
    } coverage[] = {{"below-half", 12.49, "12"}, {"above-half", 12.51, "13"}, {"zero", 0, "0"}};
    for (const auto& c : coverage) {
        SCOPED_TRACE(c.name);
        const BandRow row{amateurBands[0], {}, c.percent};
        EXPECT_EQ(row.coverageText(), c.text);
    }
    DesignRow row;
    EXPECT_EQ(row.note(), "");
    row.messages = {"First.", "Second."};
    EXPECT_EQ(row.note(), "First. Second.");
    row.fault = "Fault.";
    EXPECT_EQ(row.note(), "First. Second. Fault.");
    row.messages.clear();
    EXPECT_EQ(row.note(), "Fault.");
}

} // namespace
