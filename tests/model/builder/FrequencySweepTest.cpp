// The sweep's frequencies, the bounds it refuses, and that points sharing a
// text get the row computed for that text.
#include "model/builder/FrequencySweep.h"

#include "model/numbers/TextRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

TEST(FrequencySweep, PointsAreEvenOnALogScaleWithBothBoundsIncluded) {
    const struct {
        const char* name;
        double from, to;
        int points;
        // python3: Decimal(from * (to / from) ** (i / (n - 1))).quantize(0.001, ROUND_HALF_UP)
        std::vector<std::string> texts;
    } rows[] = {
        {"default-range", 1.8, 54, 5, {"1.800", "4.213", "9.859", "23.073", "54.000"}},
        // a linear spacing would give 2.000 in the middle
        {"three-points", 0.5, 3.5, 3, {"0.500", "1.323", "3.500"}},
        // neighbours closer than the field's decimals share a text
        {"narrow", 1, 1.002, 5, {"1.000", "1.000", "1.001", "1.001", "1.002"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const FrequencySweep sweep(row.from, row.to, row.points);
        ASSERT_EQ(sweep.size(), row.points);
        std::vector<std::string> texts;
        for (int i = 0; i < sweep.size(); ++i)
            texts.push_back(sweep.frequencyText(i));
        EXPECT_EQ(texts, row.texts);
        EXPECT_EQ(sweep.frequencyMHz(0), row.from);
        EXPECT_EQ(sweep.frequencyMHz(row.points - 1), row.to);
    }
}

// The sweep writes its texts by a shortcut and skips writing them where a
// neighbour's text must hold; both must agree with the field's own writer.
TEST(FrequencySweep, EveryTextIsTheOneTheFieldWouldHold) {
    const struct {
        const char* name;
        double from, to;
        int points;
    } rows[] = {
        {"dense-default-range", 1.8, 54, 200000},
        // bounds a hair from a rounding step: 1.0005 is 1.000499999999999989...
        {"bounds-at-half-steps", 1.0005, 2.0005, 3},
        {"below-one-megahertz", 0.0005, 0.0015, 3},
        // just below a half step, but 18 digits round it up to one: "1167.842"
        {"field-writer-rounds-twice", 1167.8415, 1167.9, 3},
        {"above-exact-range", 2e6, 3e6, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const FrequencySweep sweep(row.from, row.to, row.points);
        int mismatches = 0;
        sweep.run(DesignSheet(), [&](int i, const DesignRow& point) {
            const std::string expected = fieldText(sweep.frequencyMHz(i), 3);
            if (point.frequencyText != expected || sweep.frequencyText(i) != expected) {
                EXPECT_LT(++mismatches, 5)
                    << i << ": " << point.frequencyText << " for " << expected;
            }
        });
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(FrequencySweep, CheckRefusesWhatMakesNoSweep) {
    const struct {
        const char* name;
        double from, to;
        long long points;
        const char* why; // nullptr: accepted
    } rows[] = {
        {"default", 1.8, 54, 200, nullptr},
        {"fewest-points", 1.8, 54, 2, nullptr},
        {"most-points", 1.8, 54, 1'000'000, nullptr},
        {"one-point", 1.8, 54, 1, "the number of points must be 2 to 1000000"},
        {"too-many-points", 1.8, 54, 1'000'001, "the number of points must be 2 to 1000000"},
        {"zero-from", 0, 54, 10, "the lower frequency must be above 0 MHz"},
        {"negative-from", -1, 54, 10, "the lower frequency must be above 0 MHz"},
        {"zero-to", 1, 0, 10, "the upper frequency must be above 0 MHz"},
        {"equal-bounds", 7, 7, 10, "the lower frequency must be below the upper one"},
        {"reversed", 54, 1.8, 10, "the lower frequency must be below the upper one"},
        // NaN compares false: it must not slip through as "not below"
        {"nan-from", std::nan(""), 54, 10, "the lower frequency must be above 0 MHz"},
        {"infinite-to", 1, INFINITY, 10, "the upper frequency must be above 0 MHz"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto why = FrequencySweep::check(row.from, row.to, row.points);
        if (row.why) {
            ASSERT_TRUE(why);
            EXPECT_EQ(why->english(), row.why);
        } else {
            EXPECT_FALSE(why) << why->english();
        }
    }
}

TEST(FrequencySweep, EveryPointEqualsItsOwnRow) {
    DesignSheet sheet;
    sheet.setText(Field::nWireDia, "3"); // every row carries a message
    const FrequencySweep sweep(1, 1.002, 5);
    const std::vector<DesignRow> rows = sweep.rows(sheet);
    const DesignRowCalculator calculator(sheet);
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 0; i < sweep.size(); ++i) {
        SCOPED_TRACE(i);
        const DesignRow alone = calculator.at(sweep.frequencyText(i));
        EXPECT_EQ(rows[i].frequencyText, alone.frequencyText);
        EXPECT_EQ(rows[i].values, alone.values);
        EXPECT_EQ(rows[i].messages, alone.messages);
        EXPECT_EQ(rows[i].fault, alone.fault);
    }
    EXPECT_NE(rows[1].values, rows[2].values) << "a new text is computed anew";
}

} // namespace
