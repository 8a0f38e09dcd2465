/*
 * Runs the sheet report tool through report() with a one-port sweep file given to --analyser, and
 * checks what it prints. Sweep files are written by written() into a folder named for the running
 * test, either from a SeriesResonantSweep or from literal text. lineOf() picks the value of one
 * "name value" line out of the plain output. The tests check that the analyser figures come first
 * and that the measured 2:1 bandwidth becomes the sheet's nioMeasBW text, then cover the JSON and
 * CSV forms and the --z0 line impedance. Unreadable files and bad arguments must end with status
 * 2, nothing on standard output and one line on standard error.
 */
#include "ReportRun.h"

#include "../model/measured/SeriesResonantSweep.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace dorvane {
namespace {

using testing::SeriesResonantSweep;
using Json = nlohmann::ordered_json;

// Sweep files in the build folder the suite runs in, one folder a test:
// CTest runs the tests at once.
std::string written(const std::string& name, const std::string& text) {
    const std::string folder =
        std::string("analyser-files/") +
        ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised tests have '/' in both their suite name and their test name. Replacing it
    // keeps each test's folder one level under analyser-files.
    std::string safe;
    for (char c : folder)
        safe += c == '/' ? '_' : c;
    // An existing folder is left as it is, so a second file in the same test lands beside the
    // first.
    std::filesystem::create_directories(safe);
    const std::string path = safe + "/" + name;
    // Binary mode keeps the text's line ends as given. The unnamed stream is closed, and its text
    // flushed, before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string matched() {
    // The generator's defaults give a sweep in which the tests below find a 2:1 band.
    return written("matched.s1p", SeriesResonantSweep{}.text());
}

// Mismatched 3.6:1 at best: no 2:1 band.
std::string mismatched() {
    SeriesResonantSweep g;
    // Against the 50 ohm line, a resistance of 180 ohm at resonance gives an SWR of 180 / 50 =
    // 3.6.
    g.rOhm = 180;
    return written("mismatched.s1p", g.text());
}

std::string lineOf(const std::string& out, const std::string& name) {
    // The name must start a line, after a newline, and be followed by a space, so "nioFreq" never
    // matches a longer name. The output's first line has no newline before it and is never found.
    // An absent name gives an empty string.
    const auto at = out.find("\n" + name + " ");
    if (at == std::string::npos)
        return "";
    // This skips the newline and the space. When the value sits on the last line with no newline
    // after it, npos minus from still takes the rest of the text.
    const auto from = at + name.size() + 2;
    return out.substr(from, out.find('\n', from) - from);
}

TEST(AnalyserReport, FiguresFirstThenTheSheetWithTheMeasuredBandwidth) {
    const std::string file = matched();
    const ReportRun run = report({"--analyser", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // rfind from position 0 tests that the output starts with this text. The file, the 401 points
    // and the default 50 ohm line impedance all come before the minimum SWR.
    EXPECT_EQ(run.out.rfind("analyser_file " + file +
                                "\nanalyser_points 401\n"
                                "analyser_z0_ohm 50\nanalyser_swr_min ",
                            0),
              0u)
        << run.out;
    const std::string bandwidth = lineOf(run.out, "analyser_bandwidth_2to1_kHz");
    ASSERT_FALSE(bandwidth.empty());
    // The bandwidth printed among the analyser's figures is exactly the text the sheet's nioMeasBW
    // line shows.
    EXPECT_EQ(lineOf(run.out, "nioMeasBW"), bandwidth);
    // The sheet is the one the same text typed by hand gives.
    const ReportRun typed = report({"nioMeasBW=" + bandwidth});
    // The sheet's part of the output starts at its nioFaktor line. From there it must equal the
    // whole output of the run with the bandwidth typed by hand.
    const auto sheet = run.out.find("\nnioFaktor ");
    ASSERT_NE(sheet, std::string::npos);
    EXPECT_EQ(run.out.substr(sheet + 1), typed.out);
    // The sweep resonates at 7.050 MHz and the default design frequency is 7.100 MHz, so the
    // advice raises the resonance by taking off turns.
    EXPECT_EQ(lineOf(run.out, "analyser_retune"),
              "to move the resonance from 7.050 to 7.100 MHz, take off about 0.2 turns (the tap "
              "0.4 mm further along)");
}

TEST(AnalyserReport, MeasuredBandwidthIsTypedAfterTheOtherTexts) {
    // The analyser's bandwidth replaces the nioMeasBW=99 given before it. nioFreq=7.2 stands and
    // moves the retune's target to 7.200 MHz.
    const ReportRun run =
        report({"--as-typed", "--analyser", matched(), "nioMeasBW=99", "nioFreq=7.2"});
    EXPECT_EQ(lineOf(run.out, "nioMeasBW"), lineOf(run.out, "analyser_bandwidth_2to1_kHz"));
    EXPECT_EQ(lineOf(run.out, "nioFreq"), "7.2");
    EXPECT_EQ(lineOf(run.out, "analyser_retune").substr(0, 48),
              "to move the resonance from 7.050 to 7.200 MHz, t");
}

TEST(AnalyserReport, JsonHoldsEachFigureOrItsReason) {
    // The mismatched sweep has no 2:1 band. The run then ends with status 1 but still writes its
    // JSON.
    const ReportRun run = report({"--json", "--analyser", mismatched(), "nioMeasBW=77"});
    EXPECT_EQ(run.status, 1);
    const Json doc = Json::parse(run.out);
    const Json& a = doc["analyser"];
    // ordered_json keeps the keys in the order the tool wrote them, so this list checks their
    // order as well as their names.
    std::vector<std::string> keys;
    for (const auto& [key, value] : a.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"file", "points", "z0_ohm", "swr_min", "swr_min_MHz",
                                              "band_low_MHz", "band_high_MHz", "bandwidth_2to1_kHz",
                                              "resonance_MHz", "q_bandwidth", "q_impedance",
                                              "retune_uH", "retune_turns", "retune"}));
    EXPECT_NEAR(a["swr_min"].get<double>(), 3.6, 1e-3);
    // A figure that cannot be found is written as a string giving the reason, in place of its
    // number.
    EXPECT_EQ(a["bandwidth_2to1_kHz"], "the SWR never reaches 2:1: lowest 3.60 at 7.050 MHz");
    EXPECT_TRUE(a["q_impedance"].is_number());
    EXPECT_TRUE(a["retune_turns"].is_number());
    // No measured bandwidth: the field stays as given.
    EXPECT_EQ(doc["fields"]["nioMeasBW"], "77");
}

TEST(AnalyserReport, CsvHasOneRowAPoint) {
    // The header gives Z as real and imaginary parts normalised to 50 ohm, so "3 -1" is 150 - j50
    // ohm. Its reflection is (100 - j50) / (200 - j50), of size about 0.5423, and (1 + 0.5423) /
    // (1 - 0.5423) gives the SWR of about 3.3699 in the first and last rows. Each row ends with a
    // carriage return and a line feed.
    const std::string file = written("three.s1p", "# MHz Z RI R 50\n7.0 3 -1\n7.05 1 0\n7.1 3 1\n");
    const ReportRun run = report({"--analyser", file, "--csv"});
    EXPECT_EQ(run.out, "frequency_MHz,r_ohm,x_ohm,swr\r\n"
                       "7,150,-50,3.369924076215481\r\n"
                       "7.05,50,0,1\r\n"
                       "7.1,150,50,3.369924076215481\r\n");
    // X rises through 0 but the band's edges are in the sweep: all stand.
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(AnalyserReport, LineImpedanceTakesTheSwr) {
    // 1.5 normalised to 50 ohm is 75 ohm, purely resistive at 7.0 MHz. That is an SWR of 1.00 on a
    // 75 ohm line and 1.50 on the default 50 ohm one.
    const std::string file = written("resistive.s1p", "# MHz Z RI R 50\n7.0 1.5 0\n7.1 1.5 1\n");
    EXPECT_EQ(lineOf(report({"--analyser", file, "--z0", "75"}).out, "analyser_swr_min"), "1.00");
    EXPECT_EQ(lineOf(report({"--analyser", file}).out, "analyser_swr_min"), "1.50");
}

TEST(AnalyserReport, SecondOpinionsBoundUsesTheMeasuredBandwidth) {
    // The measured Q limit must be the same as the one from typing the analyser's bandwidth by
    // hand. It must also differ from the limit given with no measured bandwidth.
    const ReportRun run = report({"--second-opinion", "--analyser", matched()});
    const ReportRun typed =
        report({"--second-opinion", "nioMeasBW=" + lineOf(run.out, "analyser_bandwidth_2to1_kHz")});
    ASSERT_FALSE(lineOf(run.out, "limit_measured_q").empty());
    EXPECT_EQ(lineOf(run.out, "limit_measured_q"), lineOf(typed.out, "limit_measured_q"));
    EXPECT_NE(lineOf(run.out, "limit_measured_q"),
              lineOf(report({"--second-opinion"}).out, "limit_measured_q"));
}

// One file the tool cannot read as a sweep: a name for the test, the file's text, and the reason
// expected after the path.
struct Unread {
    const char* name;
    std::string file; // written unless empty
    std::string err;  // after "dorvane-sheet: '<path>': "
};

// Gives gtest the row's name to print for a parameter, in place of a dump of its bytes.
void PrintTo(const Unread& u, std::ostream* os) {
    *os << u.name;
}

class AnalyserUnread : public ::testing::TestWithParam<Unread> {};

TEST_P(AnalyserUnread, OneLineOnStderrAndNothingOnStdout) {
    // An empty text means no file is written, so the path names one that no test here creates.
    const std::string path = GetParam().file.empty()
                                 ? "analyser-files/none-such.s1p"
                                 : written(std::string(GetParam().name) + ".s1p", GetParam().file);
    // The same refusal is expected whether the output would have been plain text, JSON or CSV.
    for (const auto& extra : {std::vector<std::string>{}, std::vector<std::string>{"--json"},
                              std::vector<std::string>{"--csv"}}) {
        std::vector<std::string> args{"--analyser", path};
        args.insert(args.end(), extra.begin(), extra.end());
        const ReportRun run = report(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "dorvane-sheet: '" + path + "': " + GetParam().err + "\n");
    }
}

const Unread unread[] = {
    {"two_port", "# MHz S RI\n7 0 0 0 0 0 0 0 0\n",
     "line 2: expected 3 numbers, a frequency and the two parts of one value, found 9 (a file of "
     "more than one port?)"},
    {"falling", "# MHz S RI\n7 0 0\n! here\n6 0 0\n",
     "line 4: the frequency 6 does not rise above 7 on the line before"},
    {"missing", "", "cannot be opened"},
};

// Each instance is named after its row's name, so those names hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, AnalyserUnread, ::testing::ValuesIn(unread),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyserReport, ADirectoryCannotBeRead) {
    // written creates the test's folder and an empty file x in it, and a folder named x.s1p is
    // made beside that file. The path has a sweep file's ending but is a directory, which is
    // reported as "cannot be read" rather than "cannot be opened".
    const std::string folder = written("x", "") + ".s1p";
    std::filesystem::create_directories(folder);
    const ReportRun run = report({"--analyser", folder});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "dorvane-sheet: '" + folder + "': cannot be read\n");
}

struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    std::string err;
};

void PrintTo(const BadArguments& b, std::ostream* os) {
    *os << b.name;
}

class AnalyserArguments : public ::testing::TestWithParam<BadArguments> {};

TEST_P(AnalyserArguments, AreRefused) {
    const ReportRun run = report(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "dorvane-sheet: " + GetParam().err + "\n");
}

// Each refusal reports the argument's own fault: no file named a is ever written, yet its absence
// is never the reason given.
const BadArguments badArguments[] = {
    {"z0_alone", {"--z0", "75"}, "--z0 goes with --analyser"},
    {"csv_alone", {"--csv"}, "--csv goes with --analyser"},
    {"no_file", {"--analyser"}, "--analyser needs a sweep file"},
    {"twice", {"--analyser", "a", "--analyser", "b"}, "--analyser given twice"},
    {"z0_zero",
     {"--analyser", "a", "--z0", "0"},
     "--z0: the line impedance must be above 0 and at most 10000 ohm"},
    {"z0_text", {"--analyser", "a", "--z0", "fifty"}, "--z0: 'fifty' is not a number"},
    {"csv_and_json",
     {"--analyser", "a", "--csv", "--json"},
     "--csv and --json cannot be given together"},
    {"with_bands",
     {"--analyser", "a", "--bands"},
     "--analyser goes with the sheet, not with --bands"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, AnalyserArguments, ::testing::ValuesIn(badArguments),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dorvane
