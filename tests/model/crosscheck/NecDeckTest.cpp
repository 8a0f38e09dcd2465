// The NEC-2 deck of the design, read back by Debian's nec2c: its wire, its
// segments and cards, what a gap moves, and the reasons a design gets in
// place of a deck.
#include "model/crosscheck/NecDeck.h"

#include "model/crosscheck/NecOutput.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"
#include "tools/NecProcess.h"

#include "crosscheck/CrosscheckFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using namespace dorvane;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The wire as nec2c read it, from its structure table:
// No X1 Y1 Z1 X2 Y2 Z2 RADIUS SEGMENTS FIRST LAST TAG.
struct WireAsRead {
    double z1, z2, radius;
    int segments;
};

std::optional<WireAsRead> wireAsRead(const std::string& output) {
    const auto at = output.find("SEG FIRST  LAST  TAG");
    if (at == std::string::npos)
        return std::nullopt;
    const auto lines = linesOf(output.substr(at));
    WireAsRead w{};
    double x1, y1, x2, y2;
    int no;
    if (lines.size() < 3 ||
        std::sscanf(lines[2].c_str(), "%d %lf %lf %lf %lf %lf %lf %lf %d", &no, &x1, &y1, &w.z1,
                    &x2, &y2, &w.z2, &w.radius, &w.segments) != 9)
        return std::nullopt;
    return w;
}

TEST(NecDeck, DefaultDesignIsTheseCards) {
    const NecDeck deck(inputsFor({}));
    ASSERT_FALSE(deck.reason()) << deck.reason()->english();
    EXPECT_EQ(deck.designDeck(), "CM Dorvane design: two cylinders on one form, one wire fed at "
                                 "its centre\n"
                                 "CM nlblCylLen 652.8 mm each, gap 50.80 mm\n"
                                 "CM nioFaktor 12.85\n"
                                 "CM nioCylDia 50.80\n"
                                 "CM nioCylDiaIn 2.000\n"
                                 "CM nioFreq 7.100\n"
                                 "CM nioTuneCoilDia 50.80\n"
                                 "CM nioTuneCoilDiaIn 2.000\n"
                                 "CM nWireDia 1.0\n"
                                 "CM nioWireDiaIn 0.0394\n"
                                 "CM nSpacing 2.0\n"
                                 "CM nioSpacingIn 0.0787\n"
                                 "CM nioPhasingCoilDia 50.80\n"
                                 "CM nioPhasingCoilDiaIn 2.000\n"
                                 "CM nioSourceCoilC 100.0\n"
                                 "CM nioSourceCoilDia 50.80\n"
                                 "CM nioSourceCoilDiaIn 2.000\n"
                                 "CM nioMeasBW 50.000\n"
                                 "CE\n"
                                 "GW 1 23 0 0 -0.67818 0 0 0.67818 0.0254\n"
                                 "GE 0\n"
                                 "EK\n"
                                 "EX 0 1 12 0 1 0\n"
                                 "FR 0 1 0 0 7.1 0\n"
                                 "RP 0 19 37 0001 0 0 10 10\n"
                                 "EN\n");
}

TEST(NecDeck, LoadAndSweepCards) {
    const NecDeck deck(inputsFor({}));
    const auto lines = linesOf(deck.text({7.0, 0.05, 3}, NecDeck::Load{0.6, 58.8e-6}, false));
    const std::vector<std::string> tail(lines.end() - 7, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"GE 0", "LD 0 1 12 12 0.6 5.88e-05 0", "EK",
                                              "EX 0 1 12 0 1 0", "FR 0 3 0 0 7 0.05", "XQ", "EN"}));
}

// Every deck nec2c reads cleanly, and the wire it reads is the design's.
TEST(NecDeck, Nec2cReadsTheDesignsWire) {
    const struct {
        const char* name;
        std::vector<std::pair<Field, const char*>> fields;
        std::optional<double> gapMm;
        double Lc_over_Dc_floor; // segments per cylinder at two radii or more
    } rows[] = {
        {"default-design", {}, std::nullopt, 12},
        {"80m-thin-form", {{Field::nioFreq, "3.6"}, {Field::nioCylDia, "40"}}, std::nullopt, 0},
        {"20m-fat-form-gap-20", {{Field::nioFreq, "14.2"}, {Field::nioCylDia, "60"}}, 20, 0},
        // one cylinder fed at its middle
        {"gap-0", {}, 0, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CrosscheckInputs in = inputsFor(row.fields, row.gapMm);
        const NecDeck deck(in);
        ASSERT_FALSE(deck.reason()) << deck.reason()->english();
        const double Lc = in.cylinderLengthMm / 1000, g = in.gapMm / 1000;
        const double radius = in.cylinderDiameterMm / 2000;
        const int perCylinder = static_cast<int>(std::floor(Lc / (2 * radius)));
        EXPECT_EQ(deck.segments(), 2 * perCylinder - 1);
        if (row.Lc_over_Dc_floor > 0) {
            EXPECT_EQ(perCylinder, row.Lc_over_Dc_floor);
        }
        const double segment = (2 * Lc + g) / deck.segments();
        EXPECT_GE(segment, 2 * radius);
        EXPECT_LE(segment, 0.05 * 299792458.0 / (in.frequencyMHz * 1e6));
        EXPECT_LE(g, 3 * segment);

        for (const auto& [what, text] :
             {std::pair<const char*, std::string>{"design", deck.designDeck()},
              {"loaded sweep", deck.text({in.frequencyMHz * 0.99, in.frequencyMHz * 0.01, 3},
                                         NecDeck::Load{0.6, 50e-6}, false)}}) {
            SCOPED_TRACE(what);
            const NecRun run = NecProcess::run(text);
            ASSERT_TRUE(run.output) << run.failure.english();
            EXPECT_EQ(run.output->find("ERROR"), std::string::npos);
            EXPECT_EQ(run.output->find("WARNING"), std::string::npos);
            const auto wire = wireAsRead(*run.output);
            ASSERT_TRUE(wire);
            // nec2c prints five decimals
            EXPECT_NEAR(wire->z1, -(Lc + g / 2), 5e-6);
            EXPECT_NEAR(wire->z2, Lc + g / 2, 5e-6);
            EXPECT_NEAR(wire->radius, radius, 5e-6);
            EXPECT_EQ(wire->segments, deck.segments());
            const auto parsed = NecOutput::parse(*run.output);
            ASSERT_TRUE(std::holds_alternative<NecOutput>(parsed))
                << std::get<Message>(parsed).english();
        }
    }
}

TEST(NecDeck, GapMovesOnlyTheWireEndsAndItsComment) {
    const auto narrow = linesOf(NecDeck(inputsFor({}, 10)).designDeck());
    const auto wide = linesOf(NecDeck(inputsFor({}, 80)).designDeck());
    ASSERT_EQ(narrow.size(), wide.size());
    std::vector<std::pair<std::string, std::string>> changed;
    for (std::size_t i = 0; i < narrow.size(); ++i)
        if (narrow[i] != wide[i])
            changed.emplace_back(narrow[i], wide[i]);
    EXPECT_EQ(changed, (std::vector<std::pair<std::string, std::string>>{
                           {"CM nlblCylLen 652.8 mm each, gap 10.00 mm",
                            "CM nlblCylLen 652.8 mm each, gap 80.00 mm"},
                           {"GW 1 23 0 0 -0.65778 0 0 0.65778 0.0254",
                            "GW 1 23 0 0 -0.69278 0 0 0.69278 0.0254"}}));
}

TEST(NecDeck, DesignsAWireCannotHoldGetReasons) {
    const struct {
        const char* name;
        std::vector<std::pair<Field, const char*>> fields;
        std::optional<double> gapMm;
        const char* reason;
    } rows[] = {
        {"faulted-sheet",
         {{Field::nioFreq, "0"}},
         std::nullopt,
         // the fault's kind differs where extended precision is not
         "the sheet faulted: "},
        {"gap-over-10m", {}, 10000.5, "the gap must be 0 to 10000 mm"},
        {"negative-gap", {}, -1, "the gap must be 0 to 10000 mm"},
        // a gap of 10 m is allowed, but one wire would be mostly gap
        {"gap-10m",
         {},
         10000,
         "the gap is wider than the centre segment and its neighbours (1474.6 mm): one wire "
         "fills the gap with metal"},
        // the cylinder grows with its diameter; past this it holds two segments each
        {"short-and-fat",
         {{Field::nioFaktor, "2.9"}},
         std::nullopt,
         "the cylinders are too short for their diameter: each would get fewer than 3 "
         "segments of at least two radii"},
        {"negative-diameter", {{Field::nioCylDia, "-50"}}, std::nullopt, "the sheet faulted: "},
        // the highest frequency a field holds: a wavelength of microns
        {"huge-frequency",
         {{Field::nioFreq, "1e300"}, {Field::nioFaktor, "12.85"}},
         std::nullopt,
         nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const NecDeck deck(inputsFor(row.fields, row.gapMm));
        ASSERT_TRUE(deck.reason());
        if (row.reason && std::string_view(row.reason).ends_with(": ")) {
            EXPECT_TRUE(deck.reason()->english().starts_with(row.reason))
                << deck.reason()->english();
        } else if (row.reason) {
            EXPECT_EQ(deck.reason()->english(), row.reason);
        }
        EXPECT_EQ(deck.designDeck(), "");
    }
}

TEST(NecDeck, ReasonsForInputsTheSheetCannotMake) {
    const struct {
        const char* name;
        void (*change)(CrosscheckInputs&);
        const char* reason;
    } rows[] = {
        {"zero-length", [](CrosscheckInputs& in) { in.cylinderLengthMm = 0; },
         "the cylinder length is not above 0"},
        {"length-not-a-number", [](CrosscheckInputs& in) { in.cylinderLengthMm = NAN; },
         "the cylinder length is not above 0"},
        {"zero-diameter", [](CrosscheckInputs& in) { in.cylinderDiameterMm = 0; },
         "the cylinder diameter is not above 0: a wire needs a radius"},
        {"negative-frequency", [](CrosscheckInputs& in) { in.frequencyMHz = -7.1; },
         "the frequency is not above 0"},
        {"huge-length", [](CrosscheckInputs& in) { in.cylinderLengthMm = 1e300; },
         "the wire is too long for NEC-2's segments at 7.100 MHz: each of 201 would be over "
         "0.05 wavelength"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CrosscheckInputs in = inputsFor({});
        row.change(in);
        const NecDeck deck(in);
        ASSERT_TRUE(deck.reason());
        EXPECT_EQ(deck.reason()->english(), row.reason);
        EXPECT_EQ(deck.designDeck(), "");
    }
}

// Whatever the fields hold, a deck has no number a NEC-2 program cannot read.
TEST(NecDeck, NoDeckHoldsNanOrInf) {
    const char* texts[] = {"0",     "-1",   "1e300", "-1e300", "1e-300", "abc",
                           "12.85", "50.8", "7.1",   "0.001",  "1e18",   ""};
    const Field fields[] = {Field::nioFaktor, Field::nioCylDia, Field::nioFreq, Field::nioMeasBW};
    const double gaps[] = {0, 0.001, 50.8, 10000};
    int decks = 0;
    for (Field field : fields)
        for (const char* text : texts)
            for (double gap : gaps) {
                const NecDeck deck(inputsFor({{field, text}}, gap));
                const std::string d = deck.designDeck();
                SCOPED_TRACE(std::string(entry(field).name) + "=" + text);
                EXPECT_EQ(d.empty(), deck.reason().has_value());
                for (const char* bad : {"nan", "inf", "NAN", "INF"})
                    EXPECT_EQ(d.find(bad), std::string::npos) << d;
                decks += !d.empty();
            }
    // the table must reach designs that do get a deck
    EXPECT_GT(decks, 20);
}

TEST(NecDeck, CommentsArePlainShortLines) {
    CrosscheckInputs in = inputsFor({});
    in.fieldTexts[0] = "nioFaktor 12.85\nGW 1 1 0 0 0 0 0 1 1\x7f" + std::string(200, 'x');
    const auto lines = linesOf(NecDeck(in).designDeck());
    EXPECT_EQ(lines[2], "CM nioFaktor 12.85?GW 1 1 0 0 0 0 0 1 1?" + std::string(35, 'x'));
    for (const auto& line : lines)
        EXPECT_LE(line.size(), 3 + NecDeck::maxCommentLength);
}

} // namespace
