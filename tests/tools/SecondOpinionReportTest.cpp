// The report tool's second opinion and NEC-2 deck: the lines and JSON it
// prints with Debian's nec2c, what a missing engine gives, and its answers
// to bad arguments.
#include "tools/SheetReport.h"

#include "tools/NecProcess.h"

#include "ReportRun.h"

#include "model/crosscheck/NecDeck.h"
#include "model/crosscheck/NecOutput.h"
#include "model/crosscheck/PhysicalLimits.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

using namespace dorvane;

namespace {

// Everything after the sheet's last label.
std::string afterSheet(const std::string& out) {
    // Searches with the trailing space so only the label itself matches, then returns what follows
    // the end of its line. An empty string when the label is missing makes later searches on the
    // result fail instead of matching lines of the sheet.
    const std::string last = "nCalcEffdB ";
    const auto at = out.find(last);
    return at == std::string::npos ? "" : out.substr(out.find('\n', at) + 1);
}

// Runs the start-up on a fresh sheet so the inputs match the default design that `report` runs
// when no field is given. The tests compare the report's JSON figures with figures computed here,
// which holds only while both start from the same sheet and the same gap.
CrosscheckInputs defaultInputs(std::optional<double> gapMm = std::nullopt) {
    DesignSheet sheet;
    RecordingNotifier notes;
    runStartUp(sheet, notes);
    return CrosscheckInputs::fromSheet(sheet, std::nullopt, gapMm);
}

// PATH without nec2c for the life of the fixture.
class WithoutEngine {
public:
    // `getenv` returns null when PATH is unset, so that case is saved as an empty string. A
    // directory that does not exist leaves the search for nec2c nothing to find.
    WithoutEngine() : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", "/nonexistent", 1);
    }
    // Puts back the PATH seen at construction, so a test that declares this part-way through still
    // gets the real engine in its earlier runs.
    ~WithoutEngine() { setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

// Both the text on stderr and the value printed in place of each NEC figure the engine could not
// give, so tests build their expected lines by appending it.
constexpr const char* missingLine = "nec2c is not installed: the NEC figures need Debian's "
                                    "package nec2c (apt install nec2c)";

// Needs a real nec2c on PATH. With no --power the tail begins at the limits, and the whole tail is
// compared, so no other line may follow the NEC figures.
TEST(SecondOpinionReport, DefaultDesignFollowsTheSheet) {
    const ReportRun r = report({"--second-opinion"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // `rfind` from position 0 only looks at the start, so this checks that the output begins with
    // the sheet's first label.
    EXPECT_EQ(r.out.rfind("nioFaktor 12.85\n", 0), 0u);
    EXPECT_EQ(afterSheet(r.out), "limit_enclosing_radius_m 0.679\n"
                                 "limit_ka 0.101\n"
                                 "limit_chu_q 981\n"
                                 "limit_measured_q 100\n"
                                 "limit_efficiency_max_percent 10.2\n"
                                 "limit_bandwidth_max_kHz 5.5\n"
                                 "limit_height_needed_m 2.87\n"
                                 "limit_rr_short_dipole_triangular_ohm 0.20\n"
                                 "limit_rr_short_dipole_uniform_ohm 0.81\n"
                                 "limit_total_resistance_ohm 12.3\n"
                                 "nec_segments 23\n"
                                 "nec_impedance_re_ohm 0.17\n"
                                 "nec_impedance_im_ohm -2623\n"
                                 "nec_radiation_resistance_ohm 0.17\n"
                                 "nec_coil_for_resonance_uH 58.8\n"
                                 "nec_resonance_with_sheet_coil_MHz 14.577\n"
                                 "nec_efficiency_percent 21.5\n"
                                 "nec_bandwidth_2to1_kHz 1.5\n"
                                 "nec_average_gain 0.999\n"
                                 "nec_coil_for_resonance_turns 56\n");
}

// Each short line right under the sheet's result it answers, as the page
// puts it beside the figure.
TEST(SecondOpinionReport, ShortLinesFollowTheResultsTheyAnswer) {
    // `engine` is a factory: a null pointer leaves PATH alone, while a new WithoutEngine hides
    // nec2c for the row.
    const struct {
        const char* name;
        WithoutEngine* (*engine)();
        const char* after;
        const char* line;
    } rows[] = {
        {"efficiency", [] { return static_cast<WithoutEngine*>(nullptr); },
         "nCalcEffPerCent 93.3\n",
         "opinion_nCalcEffPerCent physics: at most 10.2 % \u00b7 NEC\u20112: 21.5 %\n"},
        {"radiation-resistance", [] { return static_cast<WithoutEngine*>(nullptr); }, "nRR 8.7\n",
         "opinion_nRR NEC\u20112: 0.17 \u03a9\n"},
        {"coil", [] { return static_cast<WithoutEngine*>(nullptr); }, "nlblCoilL 13.8\n",
         "opinion_nlblCoilL NEC\u20112: 58.8 \u00b5H, about 56 turns\n"},
        {"efficiency-without-engine", [] { return new WithoutEngine; }, "nCalcEffPerCent 93.3\n",
         "opinion_nCalcEffPerCent physics: at most 10.2 % \u00b7 NEC\u20112: no figure\n"},
        {"radiation-resistance-without-engine", [] { return new WithoutEngine; }, "nRR 8.7\n",
         "opinion_nRR NEC\u20112: no figure\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The unique_ptr destroys the fixture at the end of each row, restoring PATH before the
        // next row runs; a null pointer changes nothing.
        const std::unique_ptr<WithoutEngine> engine(row.engine());
        const std::string out = report({"--second-opinion"}).out;
        const auto at = out.find(row.after);
        ASSERT_NE(at, std::string::npos) << out;
        // Only as many characters as the expected line are taken right after the sheet's line, so
        // the opinion must come directly under it, not merely somewhere in the output.
        EXPECT_EQ(out.substr(at + std::string(row.after).size(), std::string(row.line).size()),
                  row.line);
    }
    // without the option the sheet's lines stand alone
    EXPECT_EQ(report({}).out.find("opinion_"), std::string::npos);
}

TEST(SecondOpinionReport, RoughFiguresFromNecImpedanceFollowTheSecondOpinion) {
    // The sheet's stress figures and their NEC counterparts appear only when --power is given.
    const std::string tail = afterSheet(report({"--power", "100", "--second-opinion"}).out);
    const auto from = tail.find("nec_stress_current_A ");
    ASSERT_NE(from, std::string::npos) << tail;
    // Taking the substring to the end checks both the values and that these four lines close the
    // output.
    EXPECT_EQ(tail.substr(from), "nec_stress_current_A 11.18\n"
                                 "nec_stress_coil_voltage_V 29333\n"
                                 "nec_stress_cylinder_voltage_V 29333\n"
                                 // 100 W less NEC-2's 21.5 % radiated
                                 "nec_stress_coil_loss_W 78.5\n");
    // This also finds lines whose names start with `nec_`, but the NEC voltage is 29333, so only
    // the sheet's own stress line can match.
    EXPECT_NE(tail.find("stress_cylinder_voltage_V 4044\n"), std::string::npos);
    // Declared after the first run, so that run used the real engine; from here to the end of the
    // test nec2c cannot be found.
    const WithoutEngine noEngine;
    const std::string without = afterSheet(report({"--power", "100", "--second-opinion"}).out);
    // Each NEC stress figure that needs the engine carries the missing-engine text as its value.
    EXPECT_NE(without.find(std::string("nec_stress_cylinder_voltage_V ") + missingLine + "\n"),
              std::string::npos)
        << without;
}

// The tail starting with `stress_current_A` and the coil loss coming before the first limit fixes
// the order: sheet, stress, then the second opinion.
TEST(SecondOpinionReport, StressFiguresComeBeforeTheSecondOpinion) {
    const ReportRun r = report({"--power", "100", "--second-opinion"});
    const std::string tail = afterSheet(r.out);
    EXPECT_EQ(tail.rfind("stress_current_A ", 0), 0u) << tail;
    EXPECT_LT(tail.find("stress_coil_loss_W"), tail.find("limit_enclosing_radius_m"));
}

// `ordered_json` keeps the keys in the order written, so the key lists below check order as well
// as names.
TEST(SecondOpinionReport, JsonNamesTheFiguresWithoutTheirPrefixes) {
    const ReportRun r = report({"--json", "--second-opinion", "--gap", "20"});
    EXPECT_EQ(r.status, 0);
    const auto doc = nlohmann::ordered_json::parse(r.out)["second_opinion"];
    EXPECT_EQ(doc["gap_mm"], 20.0);
    // The same inputs, with the 20 mm gap, computed in-process. The doubles are compared exactly,
    // so the JSON must carry each limit at full precision rather than the rounded text of the
    // lines.
    const PhysicalLimits limits = PhysicalLimits::of(defaultInputs(20));
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc["limits"].items())
        keys.push_back(key);
    std::vector<std::string> expected;
    for (const auto* f : limits.figures()) {
        expected.emplace_back(f->key);
        EXPECT_EQ(doc["limits"][std::string(f->key)].get<double>(), f->value) << f->key;
    }
    EXPECT_EQ(keys, expected);
    keys.clear();
    for (const auto& [key, value] : doc["nec"].items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"segments", "impedance_re_ohm", "impedance_im_ohm",
                                              "radiation_resistance_ohm", "coil_for_resonance_uH",
                                              "resonance_with_sheet_coil_MHz", "efficiency_percent",
                                              "bandwidth_2to1_kHz", "average_gain",
                                              "coil_for_resonance_turns"}));
    // The JSON keeps the fractional turn count (about 56.4), where the lines show it rounded to
    // 56.
    EXPECT_NEAR(doc["nec"]["coil_for_resonance_turns"].get<double>(), 56.4, 0.05);
    // the 20 mm gap's model, not the default's 0.17 Ω
    EXPECT_EQ(doc["beside"]["nRR"], "NEC\u20112: 0.16 \u03a9");
    // 23 segments as an integer, not 23.0, which the next check confirms.
    EXPECT_EQ(doc["nec"]["segments"], 23);
    EXPECT_TRUE(doc["nec"]["segments"].is_number_integer());
    // A null reason marks that the engine ran and the `nec` figures are present.
    EXPECT_TRUE(doc["nec_reason"].is_null());
}

// No --gap is given here, so the gap reported is the 63.5 mm cylinder diameter set on the command
// line.
TEST(SecondOpinionReport, GapFollowsTheCylinderDiameterUntilGiven) {
    const auto doc = nlohmann::ordered_json::parse(
        report({"--json", "--second-opinion", "nioCylDia=63.5"}).out)["second_opinion"];
    EXPECT_EQ(doc["gap_mm"], 63.5);
}

// Status 1, not 2: the arguments are valid, but a figure could not be produced. Only one line
// reaches stderr, however many figures lack the engine.
TEST(SecondOpinionReport, MissingEngineGivesOneLineNamingThePackage) {
    const WithoutEngine noEngine;
    const ReportRun r = report({"--second-opinion"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("dorvane-sheet: ") + missingLine + "\n");
    const std::string tail = afterSheet(r.out);
    // the limits need no engine
    EXPECT_NE(tail.find("limit_chu_q 981\n"), std::string::npos);
    // The segment count still appears without an engine, while each figure that needs a run shows
    // the missing-engine text.
    EXPECT_NE(tail.find("nec_segments 23\n"), std::string::npos);
    EXPECT_NE(tail.find(std::string("nec_impedance_re_ohm ") + missingLine + "\n"),
              std::string::npos);
    EXPECT_NE(tail.find(std::string("nec_average_gain ") + missingLine + "\n"), std::string::npos);

    // Under JSON the whole `nec` object is null and the reason carries the text, while the limits
    // still hold their computed values.
    const ReportRun j = report({"--json", "--second-opinion"});
    EXPECT_EQ(j.status, 1);
    const auto doc = nlohmann::ordered_json::parse(j.out)["second_opinion"];
    EXPECT_TRUE(doc["nec"].is_null());
    EXPECT_EQ(doc["nec_reason"], missingLine);
    EXPECT_EQ(doc["limits"]["chu_q"].get<double>(), PhysicalLimits::of(defaultInputs()).chuQ.value);
}

// A stand-in nec2c on PATH, for the ways a real one fails, and TMPDIR
// pointed at a directory of the test's own.
class FailingEngine {
public:
    // The directory name carries the process id, so test processes running at the same time do not
    // share it. PATH is replaced by the new bin directory alone, which is why a script that runs a
    // program names it by absolute path; `echo` and `kill` are shell builtins.
    explicit FailingEngine(const std::string& script)
        : dir_(std::filesystem::temp_directory_path() /
               ("dorvane-engine-test-" + std::to_string(getpid()))),
          path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        std::filesystem::create_directories(dir_ / "bin");
        std::filesystem::create_directories(dir_ / "tmp");
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before its permissions are set and it is run.
        std::ofstream(dir_ / "bin" / "nec2c") << "#!/bin/sh\n" << script << "\n";
        // `owner_all` replaces the file's permissions with read, write and execute for the owner,
        // which makes the script runnable.
        std::filesystem::permissions(dir_ / "bin" / "nec2c", std::filesystem::perms::owner_all);
        setenv("PATH", (dir_ / "bin").c_str(), 1);
        setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    }
    // Restores PATH, drops TMPDIR and removes both the script and the temporary directory, so the
    // next row, which uses the same process-id name, starts empty.
    ~FailingEngine() {
        setenv("PATH", path_.c_str(), 1);
        unsetenv("TMPDIR");
        std::filesystem::remove_all(dir_);
    }
    // Looks only under the TMPDIR set above, so it finds only temporaries written there.
    bool temporariesRemoved() const { return std::filesystem::is_empty(dir_ / "tmp"); }

private:
    std::filesystem::path dir_;
    std::string path_;
};

// Each row gives the script's behaviour, the time limit passed to the run, and the exact one-line
// failure expected.
TEST(NecProcess, FailingEngineGivesOneLineAndLeavesNothingBehind) {
    const std::string deck = NecDeck(defaultInputs()).designDeck();
    const struct {
        const char* name;
        const char* script;
        int timeoutMs;
        const char* failure;
    } rows[] = {
        {"exits-with-a-message", "echo 'nec2c: Error reading input file - aborting' >&2; exit 252",
         1000,
         "nec2c (Debian package nec2c) failed: exit status 252: nec2c: Error reading input file "
         "- aborting"},
        // killed at the limit, not waited for
        {"runs-past-its-limit", "exec /bin/sleep 20", 300,
         "nec2c (Debian package nec2c) failed: stopped at its time limit of 300 ms"},
        {"killed", "kill -9 $$", 1000,
         "nec2c (Debian package nec2c) failed: killed by signal 9 (Killed)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const FailingEngine engine(row.script);
        const auto started = std::chrono::steady_clock::now();
        const NecRun run = NecProcess::run(deck, row.timeoutMs);
        // well inside the 20 s a run not stopped would take, on a loaded machine too
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_FALSE(run.output);
        EXPECT_EQ(run.failure.english(), row.failure);
        // Checked for every failure, including the killed run and the one stopped at its limit.
        EXPECT_TRUE(engine.temporariesRemoved());
    }
}

// The fixture supplies only the TMPDIR and its cleanup; PATH is then overridden so the real nec2c
// is found, and the destructor still restores the PATH saved before construction.
TEST(NecProcess, RealEngineLeavesNothingBehind) {
    const FailingEngine tmpOnly("exit 1");
    setenv("PATH", "/usr/bin:/bin", 1);
    const NecRun run = NecProcess::run(NecDeck(defaultInputs()).designDeck());
    ASSERT_TRUE(run.output) << run.failure.english();
    EXPECT_NE(run.output->find("AVERAGE POWER GAIN"), std::string::npos);
    EXPECT_TRUE(tmpOnly.temporariesRemoved());
}

TEST(SecondOpinionReport, FaultedSheetGivesReasonsAndExitsWithOne) {
    const ReportRun r = report({"--second-opinion", "nioMeasBW=0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    const std::string tail = afterSheet(r.out);
    EXPECT_EQ(tail.rfind("limit_enclosing_radius_m the sheet faulted: ", 0), 0u) << tail;
    EXPECT_NE(tail.find("nec_segments the sheet faulted: "), std::string::npos) << tail;
}

// The deck's LD card: the coil's inductance in H and resistance in ohm.
std::optional<std::pair<double, double>> loadOf(const std::string& deck) {
    // The leading newline makes only a card at the start of a line count, and parsing starts one
    // character later at `LD`. For a type-0 load the card gives resistance then inductance;
    // anything other than five parsed values gives nullopt. The pair returns inductance first.
    const auto at = deck.find("\nLD 0 ");
    double r, l;
    int tag, first, last;
    if (at == std::string::npos || std::sscanf(deck.c_str() + at + 1, "LD 0 %d %d %d %lf %lf", &tag,
                                               &first, &last, &r, &l) != 5)
        return std::nullopt;
    return std::pair(l, r);
}

// The feed reactance nec2c finds for a deck.
double reactanceOf(const std::string& deck) {
    // EXPECT rather than ASSERT because gtest's ASSERT needs a void function. On a failed run or
    // parse the result is NaN, which fails both `fabs(x) < 0.5` and `x < -1000`, so a broken run
    // cannot pass either check.
    const NecRun run = NecProcess::run(deck);
    EXPECT_TRUE(run.output) << run.failure.english();
    const auto parsed = NecOutput::parse(run.output.value_or(""));
    EXPECT_TRUE(std::holds_alternative<NecOutput>(parsed));
    return std::holds_alternative<NecOutput>(parsed)
               ? std::get<NecOutput>(parsed).frequencies.front().impedanceOhm.imag()
               : NAN;
}

// The deck carries the tuning coil: by default the one that resonates the
// model there (nec2c then finds no reactance left), or the sheet's.
TEST(SecondOpinionReport, NecPrintsTheDesignsDeckWithItsTuningCoil) {
    // The expected GN card shows permittivity before conductivity: `--ground 0.01:20` becomes `20
    // 0.01`.
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* groundCards;
        bool resonant;
    } rows[] = {
        {"free-space", {"--nec"}, "\nGE 0\n", true},
        {"gap-0", {"--nec", "--gap", "0"}, "\nGE 0\n", true},
        {"wide-gap", {"--nec", "--gap", "200"}, "\nGE 0\n", true},
        {"over-average", {"--nec", "--ground", "average"}, "\nGE -1\nGN 2 0 0 0 13 0.005\n", true},
        {"wide-gap-over-sea",
         {"--nec", "--ground", "sea", "--height", "3", "--gap", "500"},
         "\nGE -1\nGN 2 0 0 0 81 5\n",
         true},
        {"sheet-coil", {"--nec", "--coil", "sheet"}, "\nGE 0\n", false},
        {"resonant-coil-named",
         {"--nec", "--coil", "resonant", "--ground", "0.01:20"},
         "\nGE -1\nGN 2 0 0 0 20 0.01\n",
         true},
    };
    // The default sheet's labels are read once; no row sets a field, so they hold for every row.
    const auto sheet = nlohmann::json::parse(report({"--json"}).out)["labels"];
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ReportRun r = report(row.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find(row.groundCards), std::string::npos) << r.out;
        const auto load = loadOf(r.out);
        ASSERT_TRUE(load) << r.out;
        // Every row loads the sheet's RF resistance, so the two kinds of coil differ only in
        // inductance.
        EXPECT_NEAR(load->second, std::stod(sheet["nRFRes"]["text"].get<std::string>()), 0.05);
        if (row.resonant) {
            EXPECT_NE(r.out.find("\nCM the coil that resonates this model at 7.100 MHz\n"),
                      std::string::npos);
            // Less than 0.5 Ω of reactance left at the feed shows that the inductance in the deck
            // resonates the model.
            EXPECT_LT(std::fabs(reactanceOf(r.out)), 0.5);
        } else {
            EXPECT_NE(r.out.find("\nCM the sheet's tuning coil and its RF resistance\n"),
                      std::string::npos);
            // The card holds henries, and the label is compared in µH.
            EXPECT_NEAR(load->first * 1e6, std::stod(sheet["nlblCoilL"]["text"].get<std::string>()),
                        0.05);
            // the sheet's coil leaves the cylinders far from resonance
            EXPECT_LT(reactanceOf(r.out), -1000);
        }
        // The same arguments with --json must carry exactly the plain output as `nec`, so the
        // plain --nec output is the deck alone.
        auto args = row.args;
        args.push_back("--json");
        const auto doc = nlohmann::ordered_json::parse(report(args).out);
        EXPECT_EQ(doc["nec"], r.out);
        EXPECT_TRUE(doc["nec_reason"].is_null());
        EXPECT_EQ(doc["coil"]["from"], row.resonant ? "resonant" : "sheet");
        // the deck's nine significant digits
        EXPECT_NEAR(doc["coil"]["inductance_uH"].get<double>(), load->first * 1e6, 1e-6);
        EXPECT_TRUE(doc["coil_reason"].is_null());
    }
}

// The resonant coil needs an engine run to be found, so without one the deck is printed without
// its LD card and the status is 1.
TEST(SecondOpinionReport, NecWithoutAnEngineGivesTheBareDeckAndSaysWhy) {
    const WithoutEngine none;
    const ReportRun r = report({"--nec"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              std::string("dorvane-sheet: the deck has no tuning coil: ") + missingLine + "\n");
    EXPECT_EQ(r.out.find("\nLD "), std::string::npos);
    EXPECT_NE(r.out.find("\nCM no tuning coil: the bare cylinders\n"), std::string::npos);
    // the sheet's coil needs no run
    EXPECT_EQ(report({"--nec", "--coil", "sheet"}).status, 0);
}

// With a deck that cannot be built, nothing at all is printed to stdout, and the reason goes to
// stderr.
TEST(SecondOpinionReport, NecWithoutADeckSaysWhy) {
    const ReportRun r = report({"--nec", "nioFaktor=2.9"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "dorvane-sheet: no NEC-2 deck: the cylinders are too short for their "
                     "diameter: each would get fewer than 3 segments of at least two radii\n");
    // A faulted sheet gives no deck either, and under JSON the reason starts with the fault.
    const auto doc = nlohmann::ordered_json::parse(report({"--nec", "--json", "nioFreq=0"}).out);
    EXPECT_TRUE(doc["nec"].is_null());
    EXPECT_EQ(doc["nec_reason"].get<std::string>().rfind("the sheet faulted: ", 0), 0u);
}

// Over a ground the figures follow the free-space ones, the same in lines
// and under JSON; without --ground there are none.
TEST(SecondOpinionReport, GroundFiguresFollowTheNecFigures) {
    // Without --height the height shown is 1 m, and the named ground `average` gives the same 13
    // and 0.005 as the over-average deck's GN card.
    const ReportRun r = report({"--second-opinion", "--ground", "average"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string after = afterSheet(r.out);
    EXPECT_EQ(after.substr(after.find("ground_")), "ground_name average\n"
                                                   "ground_conductivity_S_per_m 0.005\n"
                                                   "ground_permittivity 13\n"
                                                   "ground_height_m 1\n"
                                                   "ground_segments 23\n"
                                                   "ground_coil_for_resonance_uH 58.7\n"
                                                   "ground_impedance_re_ohm 1.57\n"
                                                   "ground_impedance_im_ohm 0.0\n"
                                                   "ground_max_gain_dBi -6.47\n"
                                                   "ground_max_gain_elevation_deg 28\n"
                                                   "ground_gain_15deg_dBi -7.69\n"
                                                   "ground_reference_max_gain_dBi 0.02\n"
                                                   "ground_below_reference_dB 6.5\n");
    EXPECT_EQ(afterSheet(report({"--second-opinion"}).out).find("ground_"), std::string::npos);

    // A SIGMA:EPSR ground has no name, so `name` is null while the other values are the ones
    // given.
    const auto doc = nlohmann::ordered_json::parse(
        report({"--second-opinion", "--json", "--ground", "0.01:15", "--height", "2.5"}).out);
    const auto& ground = doc["second_opinion"]["ground"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : ground.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "name", "conductivity_S_per_m", "permittivity", "height_m", "segments",
                        "coil_for_resonance_uH", "impedance_re_ohm", "impedance_im_ohm",
                        "max_gain_dBi", "max_gain_elevation_deg", "gain_15deg_dBi",
                        "reference_max_gain_dBi", "below_reference_dB"}));
    EXPECT_TRUE(ground["name"].is_null());
    EXPECT_EQ(ground["conductivity_S_per_m"], 0.01);
    EXPECT_EQ(ground["permittivity"], 15);
    EXPECT_EQ(ground["height_m"], 2.5);
    for (const char* key : {"max_gain_dBi", "gain_15deg_dBi", "below_reference_dB"})
        EXPECT_TRUE(ground[key].is_number()) << key;
    // Without --ground the `ground` key is present but null.
    EXPECT_TRUE(nlohmann::ordered_json::parse(
                    report({"--second-opinion", "--json"}).out)["second_opinion"]["ground"]
                    .is_null());
}

// Even with the ground figures failing as well, stderr holds a single line.
TEST(SecondOpinionReport, GroundWithoutAnEngineGivesReasonsAndExitsWithOne) {
    const WithoutEngine none;
    const ReportRun r = report({"--second-opinion", "--ground", "sea"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(std::string("ground_max_gain_dBi ") + missingLine + "\n"),
              std::string::npos);
    EXPECT_EQ(r.err, std::string("dorvane-sheet: ") + missingLine + "\n");
}

// One message covers both unknown ground names and numbers out of range, as the permittivity of
// 0.5 shows.
TEST(SecondOpinionReport, BadGroundHeightOrCoilIsOneLineAndStatusTwo) {
    const std::string grounds = "the ground must be free, city, poor, average, good, fresh or sea, "
                                "or SIGMA:EPSR with a conductivity of 0 to 100 S/m and a "
                                "permittivity of 1 to 1000";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {"unknown-ground", {"--second-opinion", "--ground", "mud"}, "--ground: " + grounds},
        {"permittivity-below-1", {"--nec", "--ground", "0.01:0.5"}, "--ground: " + grounds},
        {"ground-without-value", {"--second-opinion", "--ground"}, "--ground needs a ground"},
        {"ground-twice",
         {"--second-opinion", "--ground", "sea", "--ground", "sea"},
         "--ground given twice"},
        {"ground-alone", {"--ground", "sea"}, "--ground goes with --second-opinion or --nec"},
        {"height-too-low",
         {"--second-opinion", "--ground", "sea", "--height", "0.05"},
         "--height: the height must be 0.1 to 100 m"},
        {"height-too-high",
         {"--nec", "--ground", "sea", "--height", "100.5"},
         "--height: the height must be 0.1 to 100 m"},
        {"height-no-number",
         {"--nec", "--ground", "sea", "--height", "1m"},
         "--height: '1m' is not a number"},
        {"height-twice",
         {"--nec", "--ground", "sea", "--height", "1", "--height", "2"},
         "--height given twice"},
        {"height-without-ground",
         {"--second-opinion", "--height", "2"},
         "--height goes with --ground"},
        {"coil-unknown",
         {"--nec", "--coil", "mine"},
         "--coil: 'mine' is neither sheet nor resonant"},
        {"coil-twice", {"--nec", "--coil", "sheet", "--coil", "sheet"}, "--coil given twice"},
        {"coil-without-nec", {"--second-opinion", "--coil", "sheet"}, "--coil goes with --nec"},
    };
    // Every bad argument gives status 2, nothing on stdout and one stderr line; the heights 0.05
    // and 100.5 lie just outside 0.1 to 100, and `1m` fails because the whole text must be a
    // number.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ReportRun r = report(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "dorvane-sheet: " + row.line + "\n");
    }
}

// Each option must appear in the help with its value placeholder.
TEST(SecondOpinionReport, HelpNamesTheOptions) {
    const ReportRun r = report({"--help"});
    for (const char* option : {"--second-opinion", "--nec", "--gap MM", "--ground NAME|SIGMA:EPSR",
                               "--height M", "--coil sheet|resonant"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

} // namespace
