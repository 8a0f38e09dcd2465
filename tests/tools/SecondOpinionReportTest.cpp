// The report tool's second opinion and NEC-2 deck: the lines and JSON it
// prints with Debian's nec2c, what a missing engine gives, and its answers
// to bad arguments.
#include "tools/SheetReport.h"

#include "tools/NecProcess.h"

#include "ReportRun.h"

#include "model/crosscheck/NecDeck.h"
#include "model/crosscheck/PhysicalLimits.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace dorvane;

namespace {

// Everything after the sheet's last label.
std::string afterSheet(const std::string& out) {
    const std::string last = "nCalcEffdB ";
    const auto at = out.find(last);
    return at == std::string::npos ? "" : out.substr(out.find('\n', at) + 1);
}

CrosscheckInputs defaultInputs(std::optional<double> gapMm = std::nullopt) {
    DesignSheet sheet;
    RecordingNotifier notes;
    runStartUp(sheet, notes);
    return CrosscheckInputs::fromSheet(sheet, std::nullopt, gapMm);
}

// PATH without nec2c for the life of the fixture.
class WithoutEngine {
public:
    WithoutEngine() : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", "/nonexistent", 1);
    }
    ~WithoutEngine() { setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

constexpr const char* missingLine = "nec2c is not installed: the NEC figures need Debian's "
                                    "package nec2c (apt install nec2c)";

TEST(SecondOpinionReport, DefaultDesignFollowsTheSheet) {
    const ReportRun r = report({"--second-opinion"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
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
                                 "nec_resonance_with_sheet_coil_MHz 14.574\n"
                                 "nec_efficiency_percent 21.5\n"
                                 "nec_bandwidth_2to1_kHz 1.5\n"
                                 "nec_average_gain 0.999\n"
                                 "nec_coil_for_resonance_turns 56\n");
}

// Each short line right under the sheet's result it answers, as the page
// puts it beside the figure.
TEST(SecondOpinionReport, ShortLinesFollowTheResultsTheyAnswer) {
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
        const std::unique_ptr<WithoutEngine> engine(row.engine());
        const std::string out = report({"--second-opinion"}).out;
        const auto at = out.find(row.after);
        ASSERT_NE(at, std::string::npos) << out;
        EXPECT_EQ(out.substr(at + std::string(row.after).size(), std::string(row.line).size()),
                  row.line);
    }
    // without the option the sheet's lines stand alone
    EXPECT_EQ(report({}).out.find("opinion_"), std::string::npos);
}

TEST(SecondOpinionReport, RoughFiguresFromNecImpedanceFollowTheSecondOpinion) {
    const std::string tail = afterSheet(report({"--power", "100", "--second-opinion"}).out);
    const auto from = tail.find("nec_stress_current_A ");
    ASSERT_NE(from, std::string::npos) << tail;
    EXPECT_EQ(tail.substr(from), "nec_stress_current_A 11.18\n"
                                 "nec_stress_coil_voltage_V 29333\n"
                                 "nec_stress_cylinder_voltage_V 29333\n"
                                 // 100 W less NEC-2's 21.5 % radiated
                                 "nec_stress_coil_loss_W 78.5\n");
    EXPECT_NE(tail.find("stress_cylinder_voltage_V 4044\n"), std::string::npos);
    const WithoutEngine noEngine;
    const std::string without = afterSheet(report({"--power", "100", "--second-opinion"}).out);
    EXPECT_NE(without.find(std::string("nec_stress_cylinder_voltage_V ") + missingLine + "\n"),
              std::string::npos)
        << without;
}

TEST(SecondOpinionReport, StressFiguresComeBeforeTheSecondOpinion) {
    const ReportRun r = report({"--power", "100", "--second-opinion"});
    const std::string tail = afterSheet(r.out);
    EXPECT_EQ(tail.rfind("stress_current_A ", 0), 0u) << tail;
    EXPECT_LT(tail.find("stress_coil_loss_W"), tail.find("limit_enclosing_radius_m"));
}

TEST(SecondOpinionReport, JsonNamesTheFiguresWithoutTheirPrefixes) {
    const ReportRun r = report({"--json", "--second-opinion", "--gap", "20"});
    EXPECT_EQ(r.status, 0);
    const auto doc = nlohmann::ordered_json::parse(r.out)["second_opinion"];
    EXPECT_EQ(doc["gap_mm"], 20.0);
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
    EXPECT_NEAR(doc["nec"]["coil_for_resonance_turns"].get<double>(), 56.4, 0.05);
    // the 20 mm gap's model, not the default's 0.17 Ω
    EXPECT_EQ(doc["beside"]["nRR"], "NEC\u20112: 0.16 \u03a9");
    EXPECT_EQ(doc["nec"]["segments"], 23);
    EXPECT_TRUE(doc["nec"]["segments"].is_number_integer());
    EXPECT_TRUE(doc["nec_reason"].is_null());
}

TEST(SecondOpinionReport, GapFollowsTheCylinderDiameterUntilGiven) {
    const auto doc = nlohmann::ordered_json::parse(
        report({"--json", "--second-opinion", "nioCylDia=63.5"}).out)["second_opinion"];
    EXPECT_EQ(doc["gap_mm"], 63.5);
}

TEST(SecondOpinionReport, MissingEngineGivesOneLineNamingThePackage) {
    const WithoutEngine noEngine;
    const ReportRun r = report({"--second-opinion"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("dorvane-sheet: ") + missingLine + "\n");
    const std::string tail = afterSheet(r.out);
    // the limits need no engine
    EXPECT_NE(tail.find("limit_chu_q 981\n"), std::string::npos);
    EXPECT_NE(tail.find("nec_segments 23\n"), std::string::npos);
    EXPECT_NE(tail.find(std::string("nec_impedance_re_ohm ") + missingLine + "\n"),
              std::string::npos);
    EXPECT_NE(tail.find(std::string("nec_average_gain ") + missingLine + "\n"), std::string::npos);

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
    explicit FailingEngine(const std::string& script)
        : dir_(std::filesystem::temp_directory_path() /
               ("dorvane-engine-test-" + std::to_string(getpid()))),
          path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        std::filesystem::create_directories(dir_ / "bin");
        std::filesystem::create_directories(dir_ / "tmp");
        std::ofstream(dir_ / "bin" / "nec2c") << "#!/bin/sh\n" << script << "\n";
        std::filesystem::permissions(dir_ / "bin" / "nec2c", std::filesystem::perms::owner_all);
        setenv("PATH", (dir_ / "bin").c_str(), 1);
        setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    }
    ~FailingEngine() {
        setenv("PATH", path_.c_str(), 1);
        unsetenv("TMPDIR");
        std::filesystem::remove_all(dir_);
    }
    bool temporariesRemoved() const { return std::filesystem::is_empty(dir_ / "tmp"); }

private:
    std::filesystem::path dir_;
    std::string path_;
};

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
        EXPECT_TRUE(engine.temporariesRemoved());
    }
}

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

TEST(SecondOpinionReport, NecPrintsTheDesignsDeck) {
    const ReportRun r = report({"--nec"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, NecDeck(defaultInputs()).designDeck());
    EXPECT_NE(r.out.find("\nGW 1 23 0 0 -0.67818 0 0 0.67818 0.0254\n"), std::string::npos);

    const ReportRun gap = report({"--nec", "--gap", "0"});
    EXPECT_EQ(gap.out, NecDeck(defaultInputs(0)).designDeck());
    EXPECT_NE(gap.out.find("\nGW 1 23 0 0 -0.65278 0 0 0.65278 0.0254\n"), std::string::npos);

    const auto doc = nlohmann::ordered_json::parse(report({"--nec", "--json"}).out);
    EXPECT_EQ(doc["nec"], r.out);
    EXPECT_TRUE(doc["nec_reason"].is_null());
    EXPECT_TRUE(doc["fault"].is_null());
}

TEST(SecondOpinionReport, NecWithoutADeckSaysWhy) {
    const ReportRun r = report({"--nec", "--gap", "10000"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "dorvane-sheet: no NEC-2 deck: the gap is wider than the centre segment "
                     "and its neighbours (1474.6 mm): one wire fills the gap with metal\n");
    const auto doc = nlohmann::ordered_json::parse(report({"--nec", "--json", "nioFreq=0"}).out);
    EXPECT_TRUE(doc["nec"].is_null());
    EXPECT_EQ(doc["nec_reason"].get<std::string>().rfind("the sheet faulted: ", 0), 0u);
}

TEST(SecondOpinionReport, HelpNamesTheOptions) {
    const ReportRun r = report({"--help"});
    for (const char* option : {"--second-opinion", "--nec", "--gap MM"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

} // namespace
