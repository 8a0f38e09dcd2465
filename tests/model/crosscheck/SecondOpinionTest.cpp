// The NEC-2 figures from Debian's nec2c: the default design against the
// figures measured outside the program, a thin half-wave dipole against the
// textbook, the resonance search, and what a failing engine or a broken
// model gives.
#include "model/crosscheck/SecondOpinion.h"

#include "model/crosscheck/NecOutput.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"
#include "tools/NecProcess.h"

#include "crosscheck/CrosscheckFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using namespace dorvane;

namespace {

SecondOpinion computed(const CrosscheckInputs& in) {
    SecondOpinion opinion(in);
    opinion.runWith(NecProcess::runner());
    return opinion;
}

NecOutput parsed(const NecRun& run) {
    EXPECT_TRUE(run.output) << run.failure.english();
    auto out = NecOutput::parse(run.output.value_or(""));
    EXPECT_TRUE(std::holds_alternative<NecOutput>(out)) << std::get<Message>(out).english();
    return std::get<NecOutput>(out);
}

TEST(SecondOpinion, DefaultDesignMatchesTheFiguresMeasuredOutside) {
    const SecondOpinion o = computed(inputsFor({}));
    ASSERT_FALSE(o.reason()) << o.reason()->english();
    const auto& f = o.figures();
    for (const auto* figure : f.all())
        EXPECT_TRUE(figure->formed()) << figure->key << ": " << figure->text();
    EXPECT_EQ(f.segments.value, 23);
    EXPECT_NEAR(f.impedanceRe.value, 0.17, 0.005);
    EXPECT_NEAR(f.impedanceIm.value, -2623, 1);
    EXPECT_EQ(f.radiationResistance.value, f.impedanceRe.value);
    // −X / 2πf
    EXPECT_NEAR(f.coilForResonance.value, 2623.1 / (2 * M_PI * 7.1), 0.01);
    EXPECT_NEAR(f.resonanceWithSheetCoil.value, 14.6, 0.05);
    // η = Rr / (Rr + nRFRes) for a resonated series circuit
    const double rfRes = inputsFor({}).coilResistanceOhm;
    EXPECT_NEAR(f.efficiency.value, 100 * f.impedanceRe.value / (f.impedanceRe.value + rfRes),
                0.05);
    EXPECT_NEAR(f.averageGain.value, 1, 0.05);
    // A capacitor and the coil that resonates it: dX/dω = 2|X|/ω, so
    // Q = |X| / R, and B = f / (√2 Q) to within the cylinders' departure from
    // a pure capacitor.
    const double Q = 2623.1 / (f.impedanceRe.value + rfRes);
    EXPECT_NEAR(f.bandwidth.value, 7100 / (std::sqrt(2) * Q), 0.05 * 7100 / (std::sqrt(2) * Q));
    EXPECT_EQ(o.deck().designDeck(), NecDeck(inputsFor({})).designDeck());
}

TEST(SecondOpinion, SheetCoilResonatesAtTheFoundFrequencyToATenthOfAPercent) {
    for (const auto& fields : std::vector<std::vector<std::pair<Field, const char*>>>{
             {}, {{Field::nioFreq, "3.6"}, {Field::nioCylDia, "40"}}, {{Field::nioFreq, "14.2"}}}) {
        const CrosscheckInputs in = inputsFor(fields);
        const SecondOpinion o = computed(in);
        ASSERT_TRUE(o.figures().resonanceWithSheetCoil.formed())
            << o.figures().resonanceWithSheetCoil.text();
        const double f = o.figures().resonanceWithSheetCoil.value;
        SCOPED_TRACE(f);
        // X + ωL changes sign between 0.1 % either side.
        const NecDeck deck(in);
        const NecOutput out = parsed(NecProcess::run(
            deck.text({f * 0.999, f * 0.001, 3}, NecDeck::Load{0, in.coilMicroH * 1e-6},
                      NecDeck::Pattern::none)));
        ASSERT_EQ(out.frequencies.size(), 3u);
        EXPECT_LT(out.frequencies[0].impedanceOhm.imag(), 0);
        EXPECT_GT(out.frequencies[2].impedanceOhm.imag(), 0);
    }
}

// The textbook's 73 ohms for a thin centre-fed half-wave dipole in free space.
TEST(SecondOpinion, ThinHalfWaveDipoleGivesTheTextbookResistance) {
    CrosscheckInputs in = inputsFor({});
    in.cylinderLengthMm = 9999; // 20 m from end to end
    in.cylinderDiameterMm = 2;
    in.gapMm = 2;
    const NecDeck deck(in);
    ASSERT_FALSE(deck.reason()) << deck.reason()->english();
    // 201 segments each run: a coarse sweep, the crossing interpolated
    const double first = 6.5, step = 0.05;
    const NecOutput out =
        parsed(NecProcess::run(deck.text({first, step, 21}, std::nullopt, NecDeck::Pattern::none)));
    ASSERT_EQ(out.frequencies.size(), 21u);
    std::optional<double> resistance;
    for (std::size_t i = 1; i < out.frequencies.size() && !resistance; ++i) {
        const auto a = out.frequencies[i - 1].impedanceOhm, b = out.frequencies[i].impedanceOhm;
        if (a.imag() < 0 && b.imag() >= 0) {
            const double t = -a.imag() / (b.imag() - a.imag());
            resistance = a.real() + t * (b.real() - a.real());
        }
    }
    ASSERT_TRUE(resistance);
    EXPECT_GE(*resistance, 70);
    EXPECT_LE(*resistance, 75);
}

TEST(SecondOpinion, AsksForDecksOneAtATimeAndGivesTheSameFigures) {
    const CrosscheckInputs in = inputsFor({});
    SecondOpinion stepped(in);
    std::vector<std::string> decks;
    while (!stepped.done()) {
        decks.push_back(stepped.pendingDeck());
        stepped.take(NecProcess::run(decks.back()));
    }
    const SecondOpinion driven = computed(in);
    EXPECT_EQ(stepped.runs(), static_cast<int>(decks.size()));
    EXPECT_EQ(driven.runs(), stepped.runs());
    for (std::size_t i = 0; i < driven.figures().all().size(); ++i)
        EXPECT_EQ(driven.figures().all()[i]->text(), stepped.figures().all()[i]->text());
    // f and its slope in one run, the sheet coil's resonance swept in a second
    ASSERT_EQ(decks.size(), 2u);
    EXPECT_EQ(decks[0], stepped.deck().text({in.frequencyMHz * 0.999, in.frequencyMHz * 0.001, 3},
                                            std::nullopt, NecDeck::Pattern::averageGain));
}

TEST(SecondOpinion, FailingEngineWithholdsEveryFigureButTheSegments) {
    const NecRunner failing = [](const std::string&) {
        return NecRun{std::nullopt, Message("nec2c is not installed")};
    };
    SecondOpinion o(inputsFor({}));
    o.runWith(failing);
    ASSERT_TRUE(o.reason());
    EXPECT_EQ(o.reason()->english(), "nec2c is not installed");
    EXPECT_EQ(o.runs(), 1);
    EXPECT_EQ(o.figures().segments.text(), "23");
    for (const auto* f : o.figures().all())
        if (f != &o.figures().segments) {
            EXPECT_EQ(f->text(), "nec2c is not installed") << f->key;
        }
}

TEST(SecondOpinion, RefusedRunIsReportedAndTheNextStillWorks) {
    const CrosscheckInputs in = inputsFor({});
    SecondOpinion refused(in);
    refused.take(NecProcess::run("GW garbage\nEN\n"));
    ASSERT_TRUE(refused.reason());
    EXPECT_NE(refused.reason()->english().find("nec2c (Debian package nec2c) failed: exit status"),
              std::string::npos)
        << refused.reason()->english();
    const SecondOpinion next = computed(in);
    EXPECT_FALSE(next.reason());
}

// The gain rule, from the real engine's output with its gain line changed.
TEST(SecondOpinion, AverageGainAwayFromOneWithholdsTheFigures) {
    const CrosscheckInputs in = inputsFor({});
    const NecRun real = NecProcess::run(SecondOpinion(in).pendingDeck());
    ASSERT_TRUE(real.output);
    // the pattern at f, between those a step either side
    const std::string line = "AVERAGE POWER GAIN:  9.9851E-01";
    const auto at = real.output->find(line);
    ASSERT_NE(at, std::string::npos);
    const struct {
        const char* gain;
        bool stands;
    } rows[] = {{"9.4900E-01", false},
                {"9.5000E-01", true},
                {"1.0500E+00", true},
                {"1.0510E+00", false},
                {"NAN", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gain);
        std::string changed = *real.output;
        changed.replace(at, line.size(), std::string("AVERAGE POWER GAIN:  ") + row.gain);
        SecondOpinion o(in);
        o.take(NecRun{changed, Message("")});
        EXPECT_EQ(!o.reason().has_value(), row.stands);
        if (!row.stands) {
            EXPECT_EQ(o.figures().impedanceRe.text(), o.reason()->english());
        }
    }
    SecondOpinion low(in);
    std::string changed = *real.output;
    changed.replace(at, line.size(), "AVERAGE POWER GAIN:  8.0000E-01");
    low.take(NecRun{changed, Message("")});
    EXPECT_EQ(low.reason()->english(),
              "the lossless model's average gain is 0.800, outside 0.95 to 1.05: "
              "nec2c did not solve this wire well");
}

TEST(SecondOpinion, FiguresThatCannotBeFormedCarryReasons) {
    const struct {
        const char* name;
        void (*change)(CrosscheckInputs&);
        const CrosscheckFigure SecondOpinion::Figures::*figure;
        const char* reason;
    } rows[] = {
        {"no-sheet-coil", [](CrosscheckInputs& in) { in.coilMicroH = 0; },
         &SecondOpinion::Figures::resonanceWithSheetCoil, "the sheet's coil is not above 0"},
        {"negative-coil-resistance", [](CrosscheckInputs& in) { in.coilResistanceOhm = -1; },
         &SecondOpinion::Figures::efficiency, "the sheet's coil resistance is not 0 or above"},
        // a wire past its half-wave resonance is inductive
        {"inductive-wire",
         [](CrosscheckInputs& in) {
             in.cylinderLengthMm = 12000;
             in.cylinderDiameterMm = 20;
         },
         &SecondOpinion::Figures::coilForResonance,
         "the cylinders are not capacitive at 7.100 MHz: no coil resonates them"},
        // a coil too small to resonate below the frequency where the segments end
        {"tiny-sheet-coil", [](CrosscheckInputs& in) { in.coilMicroH = 1e-9; },
         &SecondOpinion::Figures::resonanceWithSheetCoil, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CrosscheckInputs in = inputsFor({});
        row.change(in);
        const SecondOpinion o = computed(in);
        ASSERT_FALSE(o.reason()) << o.reason()->english();
        const CrosscheckFigure& f = o.figures().*row.figure;
        ASSERT_TRUE(f.reason);
        if (row.reason) {
            EXPECT_EQ(f.reason->english(), row.reason);
        }
        EXPECT_TRUE(o.figures().impedanceRe.formed());
    }
}

// Designs far from a built antenna: the engine's breakdown is a reason, and
// every figure either stands as a finite number or says why not.
TEST(SecondOpinion, HostileDesignsGetReasonsOrFiniteFigures) {
    const struct {
        const char* name;
        void (*change)(CrosscheckInputs&);
        const char* reason; // of the whole; nullptr when the figures stand
    } rows[] = {
        // nec2c's solution breaks down: its impedance prints as nan
        {"a-microhertz", [](CrosscheckInputs& in) { in.frequencyMHz = 1e-12; },
         "nec2c's output: the engine gave no finite feed impedance"},
        // beside f, the engine's solution breaks down too
        {"a-micron-long",
         [](CrosscheckInputs& in) {
             in.cylinderLengthMm = 1e-3;
             in.cylinderDiameterMm = 1e-4;
             in.gapMm = 0;
         },
         "nec2c's output: the engine gave no finite feed impedance"},
        {"gap-0", [](CrosscheckInputs& in) { in.gapMm = 0; }, nullptr},
        // the coil's leads across 10 m between the two cages
        {"gap-10m", [](CrosscheckInputs& in) { in.gapMm = 10000; }, nullptr},
        // a kilometre of 1 mm wire at 1 kHz: 201 segments, a coil of henries
        {"a-kilometre-at-1kHz",
         [](CrosscheckInputs& in) {
             in.cylinderLengthMm = 1e6;
             in.cylinderDiameterMm = 1;
             in.frequencyMHz = 0.001;
         },
         nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CrosscheckInputs in = inputsFor({});
        row.change(in);
        const SecondOpinion o = computed(in);
        EXPECT_EQ(o.reason() ? o.reason()->english() : "none", row.reason ? row.reason : "none");
        for (const auto* f : o.figures().all()) {
            EXPECT_TRUE(f->reason || std::isfinite(f->value)) << f->key;
            EXPECT_EQ(f->text().find("nan"), std::string::npos) << f->key;
        }
    }
}

TEST(SecondOpinion, DesignWithoutADeckRunsNothing) {
    int runs = 0;
    SecondOpinion o(inputsFor({{Field::nioFaktor, "2.9"}}));
    o.runWith([&](const std::string&) {
        ++runs;
        return NecRun{std::nullopt, Message("never")};
    });
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(o.done());
    EXPECT_EQ(o.figures().segments.text(), o.reason()->english());
}

TEST(NecOutput, TextsWithoutFiguresGiveReasons) {
    const struct {
        const char* name;
        const char* text;
        const char* reason;
    } rows[] = {
        {"empty", "", "the engine's output holds no input parameters"},
        {"cut-short", "  --------- ANTENNA INPUT PARAMETERS ---------\n  TAG\n",
         "the engine's input parameters are incomplete"},
        {"nan-impedance",
         " ANTENNA INPUT PARAMETERS\nh\nh\n    1    12  1.0E+00  0.0E+00  2.4E-08  3.8E-04  NAN "
         "-2.6E+03  2.4E-08  3.8E-04  1.2E-08\n",
         "the engine gave no finite feed impedance"},
        {"budget-first", " POWER BUDGET\n EFFICIENCY = 1 Percent\n",
         "the engine gave a power budget before any input parameters"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto out = NecOutput::parse(row.text);
        ASSERT_TRUE(std::holds_alternative<Message>(out));
        EXPECT_EQ(std::get<Message>(out).english(), row.reason);
    }
}

} // namespace
