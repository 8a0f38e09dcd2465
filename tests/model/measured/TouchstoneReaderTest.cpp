/*
 * Checks TouchstoneReader against texts written by SeriesResonantSweep, whose frequencies and
 * impedances are known exactly. One parameterised suite varies the version, parameter letter,
 * format, unit, option line, blanks, line ends and comments, and requires every point to read back
 * within a relative 1e-9. Other tests feed the same text in pieces, read short hand-written files
 * and hit the reader's point limit. A table of malformed files checks that each refusal names the
 * line it stopped on and gives the exact message.
 */
#include "model/measured/TouchstoneReader.h"

#include "SeriesResonantSweep.h"

#include <gtest/gtest.h>

#include <functional>

namespace dorvane {
namespace {

using testing::SeriesResonantSweep;

// Eleven points keep the refusal's messages short; the generator's numbers
// survive %.17g and the conversions to far better than this.
constexpr double closeEnough = 1e-9;

// One file layout to test: `name` labels the test and its printout, and `set` changes only the
// generator settings that differ from the shared ones in the test body.
struct Variant {
    const char* name;
    std::function<void(SeriesResonantSweep&)> set;
};

// gtest finds this overload by argument-dependent lookup, so a failing case prints its name rather
// than the struct's bytes.
void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name;
}

class TouchstoneVariant : public ::testing::TestWithParam<Variant> {};

TEST_P(TouchstoneVariant, ReadsEveryImpedanceTheGeneratorWrote) {
    // The sweep gets 101 points and moves off its match frequency first; `set` runs after that, so
    // a variant can still override these settings.
    SeriesResonantSweep gen;
    gen.points = 101;
    gen.fromHz += 123; // no sample on the match, whose S is 0 (−∞ dB)
    GetParam().set(gen);
    const auto result = TouchstoneReader::read(gen.text());
    // On a refusal, the refusal's own text goes into the failure message, which shows the line and
    // reason instead of just a failed holds_alternative.
    ASSERT_TRUE(std::holds_alternative<MeasuredSweep>(result))
        << std::get<TouchstoneRefusal>(result).text();
    const MeasuredSweep& sweep = std::get<MeasuredSweep>(result);
    ASSERT_EQ(sweep.size(), static_cast<std::size_t>(gen.points));
    for (int i = 0; i < gen.points; ++i) {
        const double hz = gen.frequency(i);
        // The tolerance scales with the frequency: at 7 MHz it is 7e6 × 1e-9 = 7e-3 Hz.
        EXPECT_NEAR(sweep.frequencyHz[i], hz, hz * closeEnough) << "point " << i;
        const auto want = gen.impedance(hz);
        // The complex difference is measured against |Z| itself, so one relative bound covers the
        // real and imaginary parts together, including where one part is near zero.
        EXPECT_LE(std::abs(sweep.impedanceOhm[i] - want), std::abs(want) * closeEnough)
            << "point " << i << ": " << sweep.impedanceOhm[i] << " against " << want;
    }
}

// Each entry's lambda is applied on top of the shared settings in the test. The first entry leaves
// the generator exactly as the test sets it.
const Variant variants[] = {
    {"v1_S_RI_MHz", [](auto&) {}},
    {"v1_S_MA", [](auto& g) { g.format = "MA"; }},
    {"v1_S_DB", [](auto& g) { g.format = "DB"; }},
    {"v1_Z_RI_normalised", [](auto& g) { g.parameter = 'Z'; }},
    {"v1_Y_MA_normalised",
     [](auto& g) {
         g.parameter = 'Y';
         g.format = "MA";
     }},
    {"v1_S_reference_75", [](auto& g) { g.referenceOhm = 75; }},
    {"v1_Z_reference_75_normalised",
     [](auto& g) {
         g.parameter = 'Z';
         g.referenceOhm = 75;
     }},
    {"v2_S_DB",
     [](auto& g) {
         g.version = "2.0";
         g.format = "DB";
     }},
    {"v2_Z_in_ohms",
     [](auto& g) {
         g.version = "2.0";
         g.parameter = 'Z';
         g.referenceOhm = 75;
     }},
    {"v2_Y_in_siemens",
     [](auto& g) {
         g.version = "2.0";
         g.parameter = 'Y';
         g.format = "MA";
         g.referenceOhm = 25;
     }},
    {"unit_Hz", [](auto& g) { g.unit = "Hz"; }},
    {"unit_kHz", [](auto& g) { g.unit = "kHz"; }},
    {"unit_GHz", [](auto& g) { g.unit = "GHz"; }},
    {"option_line_lower_case", [](auto& g) { g.optionLine = "# mhz s ri r 50"; }},
    {"option_line_reordered", [](auto& g) { g.optionLine = "#RI  r 50\tS MHZ"; }},
    {"option_line_missing_takes_GHz_S_MA_R50",
     [](auto& g) {
         // With the option line removed, the unit and format are set to GHz and MA, matching what
         // the variant's name says the reader assumes. The generator's numbers then mean the same
         // to both sides.
         g.optionLine = "-";
         g.unit = "GHz";
         g.format = "MA";
     }},
    {"option_line_with_unit_alone",
     [](auto& g) {
         // Only the unit is given, so the format falls back to the same MA default as the variant
         // above, and the generator writes MA to match.
         g.optionLine = "# MHz";
         g.format = "MA";
     }},
    {"tabs_and_runs_of_blanks", [](auto& g) { g.separator = " \t  \t"; }},
    {"crlf", [](auto& g) { g.lineEnd = "\r\n"; }},
    {"comments_after_the_data", [](auto& g) { g.trailingComments = true; }},
    {"v2_crlf_and_comments",
     [](auto& g) {
         g.version = "2.0";
         g.lineEnd = "\r\n";
         g.trailingComments = true;
     }},
};

// Test names come from each Variant's name, which uses only letters, digits and underscores as
// gtest requires.
INSTANTIATE_TEST_SUITE_P(Variants, TouchstoneVariant, ::testing::ValuesIn(variants),
                         [](const auto& info) { return std::string(info.param.name); });

// CRLF line ends let a piece of 1 or 7 characters split a "\r" from its "\n". Every piece size
// must give exactly the same impedances as the single read, compared with exact equality rather
// than a tolerance.
TEST(TouchstoneReader, PiecesEndingAnywhereReadAsTheWholeFile) {
    SeriesResonantSweep gen;
    gen.points = 21;
    gen.lineEnd = "\r\n";
    const std::string text = gen.text();
    // std::get throws if the single read is refused, so this line also requires the whole text to
    // be readable.
    const auto whole = std::get<MeasuredSweep>(TouchstoneReader::read(text));
    for (std::size_t piece : {1, 2, 7, 64}) {
        TouchstoneReader reader;
        // The last piece may be shorter than `piece`; substr cuts its count at the end of the
        // text.
        for (std::size_t at = 0; at < text.size(); at += piece)
            ASSERT_TRUE(reader.feed(std::string_view(text).substr(at, piece)));
        const auto result = reader.finish();
        ASSERT_TRUE(std::holds_alternative<MeasuredSweep>(result)) << "pieces of " << piece;
        EXPECT_EQ(std::get<MeasuredSweep>(result).impedanceOhm, whole.impedanceOhm);
    }
}

TEST(TouchstoneReader, TheLastLineNeedsNoLineEnd) {
    // Normalised Z in RI against R 50: the last line's 2 − j1 becomes (2 − j1) × 50 = 100 − j50 Ω,
    // even though no "\n" follows it.
    const auto result = TouchstoneReader::read("# MHz Z RI R 50\n7 1 0\n7.1 2 -1");
    ASSERT_TRUE(std::holds_alternative<MeasuredSweep>(result));
    EXPECT_EQ(std::get<MeasuredSweep>(result).impedanceOhm.back(), std::complex<double>(100, -50));
}

// S converts to Z as 50(1 + S)/(1 − S). So S = 1 gives an infinite real part, S = −1 gives 0 Ω and
// S = 0 gives exactly 50 Ω.
TEST(TouchstoneReader, AnOpenCircuitIsAnInfiniteImpedance) {
    const auto sweep = std::get<MeasuredSweep>(
        TouchstoneReader::read("# MHz S RI R 50\n7 1 0\n7.1 -1 0\n7.2 0 0\n"));
    EXPECT_TRUE(std::isinf(sweep.impedanceOhm[0].real()));
    EXPECT_EQ(sweep.impedanceOhm[1], std::complex<double>(0, 0));
    EXPECT_EQ(sweep.impedanceOhm[2], std::complex<double>(50, 0));
}

// One malformed file: `line` is the 1-based line the refusal must name (0 for an empty file), and
// `what` is its exact message.
struct Refusal {
    const char* name;
    std::string text;
    long line;
    std::string what;
};

void PrintTo(const Refusal& v, std::ostream* os) {
    *os << v.name;
}

class TouchstoneRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(TouchstoneRefused, NamesTheLineAndWhatWasExpected) {
    const auto result = TouchstoneReader::read(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<TouchstoneRefusal>(result));
    const auto& refusal = std::get<TouchstoneRefusal>(result);
    EXPECT_EQ(refusal.line, GetParam().line);
    EXPECT_EQ(refusal.what, GetParam().what);
}

const std::string v2Head = "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 1\n";

const Refusal refusals[] = {
    {"two_port_line", "# MHz S RI\n7 0 0\n7.1 0 0 0 0 0 0 0 0\n", 3,
     "expected 3 numbers, a frequency and the two parts of one value, found 9 (a file of more "
     "than one port?)"},
    {"too_few_numbers", "# MHz S RI\n7 0\n", 2,
     "expected 3 numbers, a frequency and the two parts of one value, found 2"},
    {"frequency_not_rising", "# MHz S RI\n7 0 0\n7.1 0 0\n7.1 0 0\n", 4,
     "the frequency 7.1 does not rise above 7.1 on the line before"},
    {"frequency_falling", "# MHz S RI\n7 0 0\n6.9 0 0\n", 3,
     "the frequency 6.9 does not rise above 7 on the line before"},
    {"negative_frequency", "# MHz S RI\n-1 0 0\n", 2, "the frequency -1 is below 0"},
    {"nan", "# MHz S RI\n7 nan 0\n", 2, "\"nan\" is not a finite number"},
    {"infinity", "# MHz S RI\n7 0 -inf\n", 2, "\"-inf\" is not a finite number"},
    {"overflow", "# MHz S RI\n7 1e999 0\n", 2, "\"1e999\" is not a finite number"},
    {"not_a_number", "# MHz S RI\n7 0 0x1p3\n", 2,
     "expected the value's second part, found \"0x1p3\""},
    {"plus_minus", "# MHz S RI\n+-7 0 0\n", 2, "expected a frequency, found \"+-7\""},
    {"reference_zero", "# MHz S RI R 0\n7 0 0\n", 1, "a reference of 0 ohm: it must be above 0"},
    {"reference_negative", "# MHz S RI R -50\n", 1, "a reference of -50 ohm: it must be above 0"},
    {"reference_missing", "# MHz S RI R\n", 1,
     "expected the reference resistance after R, found \"\""},
    {"second_option_line", "# MHz S RI\n# MHz S RI\n", 2, "a second option line: a file has one"},
    {"option_line_after_data", "7 0 0\n# MHz S RI\n", 2,
     "the option line comes after the data; it must come before them"},
    {"unknown_parameter_letter", "# MHz Q RI\n", 1,
     "unknown parameter letter \"Q\": a one-port file holds S, Y or Z"},
    {"hybrid_parameters", "# MHz H RI\n", 1,
     "unknown parameter letter \"H\": a one-port file holds S, Y or Z"},
    {"unknown_option", "# MHz S RJ\n", 1,
     "expected Hz, kHz, MHz or GHz; S, Y or Z; RI, MA or DB; or R and the reference, found "
     "\"RJ\""},
    {"two_units", "# MHz GHz\n", 1, "a second frequency unit on the option line"},
    {"keyword_in_version_1", "# MHz S RI\n[Number of Ports] 1\n", 2,
     "the keyword \"[Number of Ports]\" in a version 1 file: a version 2.0 file begins with "
     "[Version] 2.0"},
    {"version_not_first", "! fine\n# MHz S RI\n[Version] 2.0\n", 3,
     "[Version] must be the first line that is not a comment"},
    {"version_2_1", "[Version] 2.1\n", 1, "expected [Version] 2.0, found \"[Version] 2.1\""},
    {"two_ports_in_2_0", "[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n", 3,
     "expected 1 port, the one an analyser measures, found 2"},
    {"unknown_keyword", v2Head + "[Two-Port Data Order] 12_21\n", 4,
     "expected [Number of Ports], [Number of Frequencies], [Reference], [Network Data] or [End], "
     "found \"[Two-Port Data Order]\""},
    {"reference_zero_in_2_0", v2Head + "[Reference] 0\n", 4,
     "a reference of 0 ohm: it must be above 0"},
    {"reference_on_next_line_negative", v2Head + "[Reference]\n-3\n", 5,
     "a reference of -3 ohm: it must be above 0"},
    {"data_before_network_data", v2Head + "[Number of Frequencies] 1\n7 0 0\n", 5,
     "expected a keyword; the data follow [Network Data]"},
    {"network_data_without_count", v2Head + "[Network Data]\n", 4,
     "[Network Data] before [Number of Frequencies]"},
    {"fewer_points_than_said",
     v2Head + "[Number of Frequencies] 3\n[Network Data]\n7 0 0\n7.1 0 0\n[End]\n", 8,
     "[Number of Frequencies] says 3 points, the data hold 2"},
    {"more_points_than_said",
     v2Head + "[Number of Frequencies] 1\n[Network Data]\n7 0 0\n7.1 0 0\n[End]\n", 7,
     "more points than the 1 [Number of Frequencies] says"},
    {"no_end", v2Head + "[Number of Frequencies] 1\n[Network Data]\n7 0 0\n", 6,
     "the file ends without [End]"},
    {"data_after_end",
     v2Head + "[Number of Frequencies] 1\n[Network Data]\n7 0 0\n[End]\n7.1 0 0\n", 8,
     "nothing but comments may follow [End]"},
    {"count_beyond_the_limit", v2Head + "[Number of Frequencies] 10000001\n", 4,
     "expected a number of frequencies from 1 to 10000000, found \"10000001\""},
    {"no_data", "! nothing\n# MHz S RI\n\n", 3, "the file ends before its first data line"},
    {"empty_file", "", 0, "the file ends before its first data line"},
    {"line_too_long", "# MHz S RI\n7 0 " + std::string(5000, '0') + "\n", 2,
     "a line longer than 4096 characters"},
    {"frequency_beyond_a_double_in_hz", "# GHz S RI\n6 0 0\n1e301 0 0\n", 3,
     "the frequency 1e301 is beyond the range of a double in Hz"},
    {"open_admittance_overflows", "# MHz Z RI R 50\n7 1e308 1e308\n", 2,
     "the impedance of this point is beyond the range of a double"},
};

// Named from each Refusal's name, as with the variants.
INSTANTIATE_TEST_SUITE_P(Refusals, TouchstoneRefused, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A reader built with a limit of 1000 points must accept exactly 1000 data lines and refuse the
// 1001st. The `fed <= most` bound ends the loop even if the reader never refuses.
TEST(TouchstoneReader, StopsAtTheLimitOfPoints) {
    constexpr std::size_t most = 1000;
    TouchstoneReader reader(most);
    ASSERT_TRUE(reader.feed("# Hz S RI\n"));
    std::size_t fed = 0;
    while (fed <= most && reader.feed(std::to_string(fed + 1) + " 0 0\n"))
        ++fed;
    EXPECT_EQ(fed, most);
    const auto result = reader.finish();
    ASSERT_TRUE(std::holds_alternative<TouchstoneRefusal>(result));
    const auto& refusal = std::get<TouchstoneRefusal>(result);
    EXPECT_EQ(refusal.line, static_cast<long>(most) + 2);
    EXPECT_EQ(refusal.what, "more than 1000 points, the most read");
    // The default limit matches the 10000000 in the count_beyond_the_limit message.
    EXPECT_EQ(TouchstoneReader::maxPoints, 10'000'000u);
}

} // namespace
} // namespace dorvane
