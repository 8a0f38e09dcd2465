// The design over a ground, with Debian's nec2c: the half-wave reference
// against its textbook gain, a quarter-wave monopole over perfect ground as
// a check of the ground's set-up, the default design over the six named
// grounds, its figures against a deck written here by hand, and what a
// failing engine or a bad height gives.
#include "model/crosscheck/GroundOpinion.h"

#include "model/crosscheck/NecOutput.h"
#include "tools/NecProcess.h"

#include "crosscheck/CrosscheckFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

using namespace dorvane;

namespace {

constexpr double c = 299792458.0;

NecGround named(const char* name) {
    return std::get<NecGround>(NecGround::parse(name));
}

GroundOpinion computed(const CrosscheckInputs& in, const NecGround& ground, double heightM) {
    GroundOpinion opinion(in, ground, heightM);
    opinion.runWith(NecProcess::runner());
    return opinion;
}

// The largest TOTAL gain of nec2c's pattern table, read here on its own.
double largestGain(const std::string& output) {
    std::istringstream in(output.substr(output.find("RADIATION PATTERNS")));
    std::string line;
    for (int i = 0; i < 5; ++i)
        std::getline(in, line);
    double best = -1e9, theta, phi, vertical, horizontal, total;
    while (std::getline(in, line) && std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf", &theta, &phi,
                                                 &vertical, &horizontal, &total) == 5)
        best = std::max(best, total);
    return best;
}

TEST(GroundOpinion, HalfWaveReferenceInFreeSpaceHasTheTextbookGain) {
    const GroundOpinion o = computed(inputsFor({}), NecGround::freeSpace(), 1);
    ASSERT_FALSE(o.reason()) << o.reason()->english();
    ASSERT_TRUE(o.figures().referenceMaxGain.formed()) << o.figures().referenceMaxGain.text();
    // a half-wave dipole's directivity, 1.64 or 2.15 dBi
    EXPECT_NEAR(o.figures().referenceMaxGain.value, 2.15, 0.1);
    ASSERT_EQ(o.referencePattern().size(), 91u);
    // broadside to a vertical dipole in free space is the horizon
    EXPECT_EQ(std::max_element(o.referencePattern().begin(), o.referencePattern().end()) -
                  o.referencePattern().begin(),
              0);
}

// A quarter-wave monopole on perfect ground: 36 ohm where it resonates
// (the textbook's figure; at exactly a quarter wave a wire of finite radius
// reads a little more).
TEST(GroundOpinion, QuarterWaveMonopoleOverPerfectGroundIsThirtySixOhm) {
    const double MHz = 7.1;
    const NecDeck monopole = NecDeck::verticalWire(c / (4 * MHz * 1e6), 0.001, 0, 21, 1,
                                                   NecGround::perfect(), "a quarter-wave monopole");
    const std::string deck = monopole.text({6.6, 0.05, 13}, std::nullopt, NecDeck::Pattern::none);
    // the wire stands on the ground: currents run into their images
    EXPECT_NE(deck.find("\nGE 1\nGN 1\n"), std::string::npos) << deck;
    const NecRun run = NecProcess::run(deck);
    ASSERT_TRUE(run.output) << run.failure.english();
    const auto parsed = NecOutput::parse(*run.output);
    ASSERT_TRUE(std::holds_alternative<NecOutput>(parsed)) << std::get<Message>(parsed).english();
    const auto& f = std::get<NecOutput>(parsed).frequencies;
    ASSERT_EQ(f.size(), 13u);
    std::optional<double> resonant;
    for (std::size_t i = 1; i < f.size() && !resonant; ++i) {
        const auto a = f[i - 1].impedanceOhm, b = f[i].impedanceOhm;
        if ((a.imag() < 0) != (b.imag() < 0))
            resonant = a.real() + (b.real() - a.real()) * a.imag() / (a.imag() - b.imag());
    }
    ASSERT_TRUE(resonant) << "no resonance from 6.6 to 7.2 MHz";
    EXPECT_NEAR(*resonant, 36, 2);
}

// The default design 1 m over each named ground, as the tool prints it. The
// coil resonates it there (reactance near 0 with it), the low-angle gain is
// below the peak, and better ground lifts both the design and the reference.
TEST(GroundOpinion, DefaultDesignOverTheSixGrounds) {
    const struct {
        const char* ground;
        const char* coil;
        const char* resistance;
        const char* maxGain;
        const char* elevation;
        const char* lowAngle;
        const char* reference;
        const char* below;
    } rows[] = {
        {"city", "58.7", "2.27", "-10.59", "32", "-12.75", "-0.95", "9.6"},
        {"poor", "58.7", "1.55", "-7.11", "30", "-8.62", "-0.01", "7.1"},
        {"average", "58.7", "1.57", "-6.47", "28", "-7.69", "0.02", "6.5"},
        {"good", "58.7", "1.26", "-3.65", "23", "-4.07", "2.05", "5.7"},
        {"fresh", "58.7", "1.19", "-3.55", "23", "-4.04", "2.89", "6.4"},
        {"sea", "58.7", "0.99", "-0.28", "10", "-0.35", "6.25", "6.5"},
    };
    const CrosscheckInputs in = inputsFor({});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ground);
        const GroundOpinion o = computed(in, named(row.ground), 1);
        ASSERT_FALSE(o.reason()) << o.reason()->english();
        const auto& f = o.figures();
        // the design once, the reference once
        EXPECT_EQ(o.runs(), 2);
        EXPECT_EQ(f.segments.text(), "23");
        EXPECT_EQ(f.coilForResonance.text(), row.coil);
        EXPECT_EQ(f.impedanceRe.text(), row.resistance);
        EXPECT_LT(std::fabs(f.impedanceIm.value), 0.5);
        EXPECT_EQ(f.maxGain.text(), row.maxGain);
        EXPECT_EQ(f.maxGainElevation.text(), row.elevation);
        EXPECT_EQ(f.lowAngleGain.text(), row.lowAngle);
        EXPECT_EQ(f.referenceMaxGain.text(), row.reference);
        EXPECT_EQ(f.belowReference.text(), row.below);
        EXPECT_LE(f.lowAngleGain.value, f.maxGain.value);
        EXPECT_NEAR(f.belowReference.value, f.referenceMaxGain.value - f.maxGain.value, 1e-12);
        EXPECT_EQ(o.pattern()[GroundOpinion::lowAngleDeg], f.lowAngleGain.value);
    }
}

// The figures against a deck of the same wire written here, card by card,
// with the coil the model found as its load, and nec2c's pattern read here:
// the figures formed from the bare run are those of the loaded one.
TEST(GroundOpinion, FiguresMatchADeckWrittenByHand) {
    const GroundOpinion o = computed(inputsFor({}), named("average"), 1);
    ASSERT_FALSE(o.reason()) << o.reason()->english();
    char deck[512];
    std::snprintf(deck, sizeof deck,
                  "CE\nGW 1 23 0 0 1 0 0 2.35636 0.0254\nGE -1\nGN 2 0 0 0 13 0.005\n"
                  "LD 0 1 12 12 %.9g %.9g 0\nEK\nEX 0 1 12 0 1 0\nFR 0 1 0 0 7.1 0\n"
                  "RP 0 91 1 1000 0 0 1 0\nEN\n",
                  inputsFor({}).coilResistanceOhm, o.figures().coilForResonance.value * 1e-6);
    const NecRun run = NecProcess::run(deck);
    ASSERT_TRUE(run.output) << run.failure.english();
    EXPECT_NEAR(largestGain(*run.output), o.figures().maxGain.value, 0.01);
    const auto loaded = NecOutput::parse(*run.output);
    ASSERT_TRUE(std::holds_alternative<NecOutput>(loaded));
    const auto z = std::get<NecOutput>(loaded).frequencies.front().impedanceOhm;
    EXPECT_NEAR(z.real(), o.figures().impedanceRe.value, 0.005);
    EXPECT_NEAR(z.imag(), o.figures().impedanceIm.value, 0.05);

    const double halfWave = c / (2 * 7.1e6);
    std::snprintf(deck, sizeof deck,
                  "CE\nGW 1 21 0 0 1 0 0 %.9g 0.0254\nGE -1\nGN 2 0 0 0 13 0.005\nEK\n"
                  "EX 0 1 11 0 1 0\nFR 0 1 0 0 7.1 0\nRP 0 91 1 1000 0 0 1 0\nEN\n",
                  1 + halfWave);
    const NecRun reference = NecProcess::run(deck);
    ASSERT_TRUE(reference.output) << reference.failure.english();
    EXPECT_NEAR(largestGain(*reference.output), o.figures().referenceMaxGain.value, 0.01);
}

TEST(GroundOpinion, FailingEngineWithholdsEveryFigureButTheSegments) {
    const NecRunner failing = [](const std::string&) {
        return NecRun{std::nullopt, Message("nec2c is not installed")};
    };
    GroundOpinion o(inputsFor({}), named("average"), 1);
    o.runWith(failing);
    ASSERT_TRUE(o.reason());
    EXPECT_EQ(o.runs(), 1);
    for (const auto* f : o.figures().all())
        EXPECT_EQ(f->text(), f == &o.figures().segments ? "23" : "nec2c is not installed")
            << f->key;
}

TEST(GroundOpinion, DesignWithoutADeckRunsNothing) {
    for (double height : {0.05, 101.0}) {
        GroundOpinion o(inputsFor({}), named("sea"), height);
        EXPECT_TRUE(o.done());
        ASSERT_TRUE(o.reason());
        EXPECT_EQ(o.reason()->english(), "the height must be 0.1 to 100 m");
        for (const auto* f : o.figures().all())
            EXPECT_FALSE(f->formed()) << f->key;
    }
}

} // namespace
