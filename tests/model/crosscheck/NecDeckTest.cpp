// The NEC-2 deck of the design, read back by Debian's nec2c: its wire, its
// segments and cards, what a gap moves, and the reasons a design gets in
// place of a deck.
#include "model/crosscheck/NecDeck.h"

#include "model/crosscheck/NecOutput.h"
#include "model/editing/LinkReader.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"
#include "tools/NecProcess.h"

#include "crosscheck/CrosscheckFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using namespace dorvane;

namespace {

// Splits at each newline; getline drops the newline and a final newline adds no empty line, so the
// last element is the last card, which the tail and lines.size() - 2 lookups rely on.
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
    // The z ends are what the tests compare against half the wire's length plus half the gap, so x
    // and y are read only to get past them.
    double z1, z2, radius;
    int segments;
};

std::optional<WireAsRead> wireAsRead(const std::string& output) {
    // The structure table's header anchors the search; output without it has no wire table, and
    // nothing is returned.
    const auto at = output.find("SEG FIRST  LAST  TAG");
    if (at == std::string::npos)
        return std::nullopt;
    const auto lines = linesOf(output.substr(at));
    WireAsRead w{};
    double x1, y1, x2, y2;
    int no;
    // The first data row sits two lines below the header; sscanf must fill all nine leading
    // numbers (number, both ends, radius, segments) or the row counts as unread; FIRST, LAST and
    // TAG are left unparsed.
    if (lines.size() < 3 ||
        std::sscanf(lines[2].c_str(), "%d %lf %lf %lf %lf %lf %lf %lf %d", &no, &x1, &y1, &w.z1,
                    &x2, &y2, &w.z2, &w.radius, &w.segments) != 9)
        return std::nullopt;
    // Only the first wire row is read, so a deck with several wires reports its first one.
    return w;
}

TEST(NecDeck, DefaultDesignIsTheseCards) {
    // With no field changed and no gap given, the gap follows the cylinder diameter, 50.80 mm
    // here, as the CM line shows.
    const NecDeck deck(inputsFor({}));
    // Every later expectation needs a formed deck, so a reason stops the test and prints it.
    ASSERT_FALSE(deck.reason()) << deck.reason()->english();
    // Worked numbers: each cylinder holds floor(652.78 / 50.8) = 12 segments, the wire 2·12 − 1 =
    // 23, and the feed is the middle one, 12; each end sits at 652.78 + 50.8/2 = 678.18 mm with
    // radius 25.4 mm. LD puts 0.6 ohm and 58.8 uH in series on segment 12, EX drives it, FR asks
    // for 7.1 MHz alone, and RP spans 19 by 37 directions at 10 degree steps.
    EXPECT_EQ(deck.designDeck(NecDeck::Load{0.6, 58.8e-6}, "the coil that resonates it"),
              "CM Dorvane design: two cylinders on one form, one wire fed at its centre\n"
              "CM cylinder length 652.8 mm each, gap 50.80 mm\n"
              "CM length/diameter 12.85\n"
              "CM cylinder diameter 50.80 mm\n"
              "CM frequency 7.100 MHz\n"
              "CM tuning coil diameter 50.80 mm\n"
              "CM wire diameter 1.0 mm\n"
              "CM winding pitch 2.0 mm\n"
              "CM phasing coil diameter 50.80 mm\n"
              "CM source coil reactance at 50 ohm 100.0 ohm\n"
              "CM source coil diameter 50.80 mm\n"
              "CM measured 2:1 SWR bandwidth 50.000 kHz\n"
              "CM in free space\n"
              "CM the page's link to this design, its lines joined:\n"
              "CM #nioFaktor=12.85&nioCylDia=50.80&nioCylDiaIn=2.000&nioFreq=7.100&nioTune\n"
              "CM CoilDia=50.80&nioTuneCoilDiaIn=2.000&nWireDia=1.0&nioWireDiaIn=0.0394&nS\n"
              "CM pacing=2.0&nioSpacingIn=0.0787&nioPhasingCoilDia=50.80&nioPhasingCoilDia\n"
              "CM In=2.000&nioSourceCoilC=100.0&nioSourceCoilDia=50.80&nioSourceCoilDiaIn=\n"
              "CM 2.000&nioMeasBW=50.000&gap=50.80\n"
              "CM tuning coil: LD on the feed segment, 58.80 uH with 0.60 ohm in series\n"
              "CM the coil that resonates it\n"
              "CE\n"
              "GW 1 23 0 0 -0.67818 0 0 0.67818 0.0254\n"
              "GE 0\n"
              "LD 0 1 12 12 0.6 5.88e-05 0\n"
              "EK\n"
              "EX 0 1 12 0 1 0\n"
              "FR 0 1 0 0 7.1 0\n"
              "RP 0 19 37 0001 0 0 10 10\n"
              "EN\n");
    // without a coil the deck says it is the bare wire
    const std::string bare = deck.designDeck();
    // A call without a load writes a CM line saying so directly before CE, and no LD card at all.
    EXPECT_NE(bare.find("CM no tuning coil: the bare cylinders\nCE\n"), std::string::npos);
    EXPECT_EQ(bare.find("LD "), std::string::npos);
}

// The link's lines, joined, reopen the design with every field's text and the gap.
TEST(NecDeck, LinkLinesReopenTheDesign) {
    // Frequency and diameter are changed so the link's texts differ from the defaults; 12.5 is the
    // gap in mm.
    const CrosscheckInputs in =
        inputsFor({{Field::nioFreq, "3.65"}, {Field::nioCylDia, "40"}}, 12.5);
    const auto lines = linesOf(NecDeck(in).designDeck());
    const auto header = std::find(lines.begin(), lines.end(),
                                  "CM the page's link to this design, its lines joined:");
    ASSERT_NE(header, lines.end());
    std::string link;
    // The link is every CM line after the header up to the tuning-coil line, with or without a
    // coil; "CM " is stripped so the pieces, split mid-word as in the default deck, join back into
    // one string.
    for (auto l = header + 1; l != lines.end() && l->starts_with("CM ") &&
                              !l->starts_with("CM tuning") && !l->starts_with("CM no tuning");
         ++l)
        link += l->substr(3);
    ASSERT_TRUE(link.starts_with("#"));
    // The gap is not a sheet field, so it is read as an extra entry; the predicate accepts any
    // text and leaves the value for the test to compare.
    const LinkReader::Entry gapEntry{"gap", [](std::string_view) { return true; }};
    // The leading "#" is dropped before reading.
    LinkReader reader(std::string_view(link).substr(1), std::span(&gapEntry, 1));
    // Every sheet field must come back; a field lost where the link was split would shorten the
    // count.
    ASSERT_EQ(reader.texts().size(), std::size_t{fieldCount});
    for (const auto& [field, text] : reader.texts())
        EXPECT_EQ(text, in.fieldTexts[static_cast<std::size_t>(field)]) << entry(field).name;
    // The gap is written with two decimals: 12.5 mm reads back as "12.50".
    EXPECT_EQ(reader.entries(),
              (std::vector<std::pair<std::string, std::string>>{{"gap", "12.50"}}));
}

TEST(NecDeck, LoadAndSweepCards) {
    const NecDeck deck(inputsFor({}));
    // The sweep is start MHz, step MHz and count, so {7.0, 0.05, 3} becomes FR 0 3 0 0 7 0.05,
    // i.e. 7.00, 7.05 and 7.10 MHz; with Pattern::none no RP card is written, and XQ comes before
    // EN.
    const auto lines =
        linesOf(deck.text({7.0, 0.05, 3}, NecDeck::Load{0.6, 58.8e-6}, NecDeck::Pattern::none));
    // The last seven cards run from geometry end to EN; comments and the GW card are left to other
    // tests.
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
        // Zero leaves the per-cylinder count unchecked for rows whose count the test does not pin.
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
        // Each cylinder holds as many segments as fit at one diameter (two radii) each; the two
        // share the middle segment across the gap, hence 2n − 1.
        const int perCylinder = static_cast<int>(std::floor(Lc / (2 * radius)));
        EXPECT_EQ(deck.segments(), 2 * perCylinder - 1);
        if (row.Lc_over_Dc_floor > 0) {
            EXPECT_EQ(perCylinder, row.Lc_over_Dc_floor);
        }
        // The whole wire over its segments must be at least two radii long and at most 0.05
        // wavelength (about 2.11 m at 7.1 MHz), and the gap may span no more than three segments.
        const double segment = (2 * Lc + g) / deck.segments();
        EXPECT_GE(segment, 2 * radius);
        EXPECT_LE(segment, 0.05 * 299792458.0 / (in.frequencyMHz * 1e6));
        EXPECT_LE(g, 3 * segment);

        // Both the plain design deck and a three-point sweep around the design frequency with a 50
        // uH load must pass through nec2c.
        for (const auto& [what, text] :
             {std::pair<const char*, std::string>{"design", deck.designDeck()},
              {"loaded sweep", deck.text({in.frequencyMHz * 0.99, in.frequencyMHz * 0.01, 3},
                                         NecDeck::Load{0.6, 50e-6}, NecDeck::Pattern::none)}}) {
            SCOPED_TRACE(what);
            // When no output comes back, the run carries a failure message, printed on the
            // assertion.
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
            // parse returns either the output or a Message, so a failed check prints the parser's
            // reason.
            const auto parsed = NecOutput::parse(*run.output);
            ASSERT_TRUE(std::holds_alternative<NecOutput>(parsed))
                << std::get<Message>(parsed).english();
        }
    }
}

// A wide gap is the coil's leads, a thin wire fed at its middle, between
// two cages; nec2c reads every wire, feeds the lead, and in free space the
// lossless model radiates what it takes.
TEST(NecDeck, WideGapIsTheLeadsBetweenTwoCages) {
    const struct {
        const char* name;
        double gapMm;
        const char* ground;
        double heightM;
        bool leadsCapped; // more segments than the leads may have
    } rows[] = {
        {"200mm-free", 200, "free", 1, false},
        {"1m-free", 1000, "free", 1, false},
        {"10m-free", 10000, "free", 1, true},
        {"200mm-over-average-1m", 200, "average", 1, false},
        {"3m-over-sea-10m", 3000, "sea", 10, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CrosscheckInputs in = inputsFor({}, row.gapMm);
        const NecGround ground = std::get<NecGround>(NecGround::parse(row.ground));
        // The height in metres goes with the ground; the free-space rows pass it too, and their
        // wires are not checked against it.
        const NecDeck deck(in, ground, row.heightM);
        ASSERT_FALSE(deck.reason()) << deck.reason()->english();
        // Every row here expects leads, so 200 mm and up counts as a wide gap for the default
        // design.
        ASSERT_TRUE(deck.leadsAcrossGap());
        // Wire tags count from 1, so feedTag − 1 indexes wires().
        const auto& lead = deck.wires()[static_cast<std::size_t>(deck.feedTag() - 1)];
        const double radius = in.cylinderDiameterMm / 2000;
        // The leads take the winding wire's radius, not the cylinder's.
        EXPECT_DOUBLE_EQ(lead.radiusM, in.wireDiameterMm / 2000);
        EXPECT_NEAR(lead.length(), row.gapMm / 1000, 1e-9);
        // An odd count leaves a middle segment to feed: 5 segments feed at 5/2 + 1 = 3.
        EXPECT_EQ(lead.segments % 2, 1);
        EXPECT_EQ(deck.feedSegment(), lead.segments / 2 + 1);
        const double leadSegment = lead.length() / lead.segments;
        // A lead that would need more than maxLeadSegments is held at that count, as the 10 m gap
        // is, and the length bounds no longer apply to it.
        if (row.leadsCapped) {
            EXPECT_EQ(lead.segments, NecDeck::maxLeadSegments);
        } else {
            // as long as the spokes it meets, within the factor NEC-2 tolerates
            EXPECT_GE(leadSegment, radius / 2);
            EXPECT_LE(leadSegment, radius * 2);
        }
        // Starts far above any wire, so the first min replaces it.
        double lowest = 1e9;
        for (const auto& w : deck.wires()) {
            lowest = std::min({lowest, w.z1M, w.z2M});
            // Every wire, lead or not, must keep segments of at least two of its own radii.
            EXPECT_GE(w.length() / w.segments, 2 * w.radiusM);
        }
        // Over ground the lowest end of any wire stands exactly at the given height.
        if (ground.kind != NecGround::Kind::freeSpace) {
            EXPECT_NEAR(lowest, row.heightM, 1e-9);
        }

        const NecRun run = NecProcess::run(deck.designDeck());
        ASSERT_TRUE(run.output) << run.failure.english();
        EXPECT_EQ(run.output->find("ERROR"), std::string::npos);
        EXPECT_EQ(run.output->find("WARNING"), std::string::npos);
        // The trailing space stops a count such as 23 from matching 230.
        EXPECT_NE(run.output->find("TOTAL SEGMENTS USED: " + std::to_string(deck.segments()) + " "),
                  std::string::npos);
        const auto parsed = NecOutput::parse(*run.output);
        ASSERT_TRUE(std::holds_alternative<NecOutput>(parsed))
            << std::get<Message>(parsed).english();
        const auto& out = std::get<NecOutput>(parsed);
        // The first frequency's reactance must stay negative with the leads added.
        EXPECT_LT(out.frequencies.front().impedanceOhm.imag(), 0); // still a capacitor
        // In free space a lossless model radiates all the power it takes, so the pattern's average
        // gain comes out at 1 within 5 %.
        if (ground.kind == NecGround::Kind::freeSpace) {
            ASSERT_TRUE(out.averageGain);
            EXPECT_NEAR(*out.averageGain, 1, 0.05);
        }
    }
}

// The ground cards: free space has none; a ground is Sommerfeld-Norton with
// its permittivity and conductivity, and the wire stands from the height.
TEST(NecDeck, GroundCardsAndHeight) {
    const struct {
        const char* name;
        NecGround ground;
        std::vector<std::string> cards;
        // The first card after the comments; over ground it is followed by GE -1 and a GN card
        // with permittivity then conductivity, so "0,012:7.5" with its comma as decimal point
        // gives 7.5 and 0.012.
        const char* firstWire;
    } rows[] = {
        {"free", NecGround::freeSpace(), {"GE 0"}, "GW 1 23 0 0 -0.67818 0 0 0.67818 0.0254"},
        {"average",
         std::get<NecGround>(NecGround::parse("average")),
         {"GE -1", "GN 2 0 0 0 13 0.005"},
         "GW 1 23 0 0 2.5 0 0 3.85636 0.0254"},
        {"sea",
         std::get<NecGround>(NecGround::parse("sea")),
         {"GE -1", "GN 2 0 0 0 81 5"},
         "GW 1 23 0 0 2.5 0 0 3.85636 0.0254"},
        {"own",
         std::get<NecGround>(NecGround::parse("0,012:7.5")),
         {"GE -1", "GN 2 0 0 0 7.5 0.012"},
         "GW 1 23 0 0 2.5 0 0 3.85636 0.0254"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row stands the wire at 2.5 m. Free space ignores it and stays centred on zero;
        // over ground the lower end is at 2.5 m and the upper at 2.5 + 2·0.67818 = 3.85636 m.
        const auto lines = linesOf(NecDeck(inputsFor({}), row.ground, 2.5).designDeck());
        const auto gw = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.starts_with("GW"); });
        ASSERT_NE(gw, lines.end());
        EXPECT_EQ(*gw, row.firstWire);
        // The ground cards follow directly after the single GW card.
        const std::vector<std::string> cards(gw + 1, gw + 1 + static_cast<long>(row.cards.size()));
        EXPECT_EQ(cards, row.cards);
        // The next-to-last line is the pattern card: free space gets the full sphere at 10 degree
        // steps, a ground 91 elevation angles at 1 degree in one azimuth.
        EXPECT_EQ(lines[lines.size() - 2], row.ground.kind == NecGround::Kind::freeSpace
                                               ? "RP 0 19 37 0001 0 0 10 10"
                                               : "RP 0 91 1 1000 0 0 1 0");
    }
}

TEST(NecGround, ReadsNamesAndOwnValuesAndRefusesTheRest) {
    const struct {
        const char* text;
        // Conductivity in S/m and relative permittivity expected once the text parses.
        double sigma, epsr; // when read
    } read[] = {
        {"free", 0, 1},       {"city", 0.001, 3},      {"poor", 0.002, 10}, {"average", 0.005, 13},
        {"good", 0.0303, 20}, {"fresh", 0.001, 80},    {"sea", 5, 81},      {"0.01:15", 0.01, 15},
        {"0:1", 0, 1},        {"100:1000", 100, 1000},
    };
    // Names map to fixed conductivity and permittivity pairs; SIGMA:EPSR accepts both ends of its
    // ranges, 0:1 and 100:1000.
    for (const auto& row : read) {
        SCOPED_TRACE(row.text);
        const auto parsed = NecGround::parse(row.text);
        ASSERT_TRUE(std::holds_alternative<NecGround>(parsed));
        EXPECT_EQ(std::get<NecGround>(parsed).conductivitySPerM, row.sigma);
        EXPECT_EQ(std::get<NecGround>(parsed).permittivity, row.epsr);
    }
    // Refused: names are case-sensitive, both parts and exactly one colon are needed, exponent
    // notation and nan are not read, and values just outside 0 to 100 S/m or 1 to 1000 fail, each
    // with the same message.
    for (const char* bad : {"", "mud", "Average", "0.01", "0.01:", ":15", "-0.01:15", "0.01:0.5",
                            "101:15", "0.01:1001", "0.01:15:3", "1e-3:15", "nan:15"}) {
        SCOPED_TRACE(bad);
        const auto parsed = NecGround::parse(bad);
        ASSERT_TRUE(std::holds_alternative<Message>(parsed));
        EXPECT_EQ(std::get<Message>(parsed).english(),
                  "the ground must be free, city, poor, average, good, fresh or sea, or "
                  "SIGMA:EPSR with a conductivity of 0 to 100 S/m and a permittivity of 1 to 1000");
    }
    // checkHeight returns no message inside 0.1 to 100 m, ends included.
    for (double ok : {0.1, 1.0, 100.0})
        EXPECT_FALSE(NecGround::checkHeight(ok)) << ok;
    // NaN fails as well as values just past either end.
    for (double bad : {0.0999, 0.0, -1.0, 100.01, double(NAN)}) {
        ASSERT_TRUE(NecGround::checkHeight(bad)) << bad;
        EXPECT_EQ(NecGround::checkHeight(bad)->english(), "the height must be 0.1 to 100 m");
    }
}

// Segments depend on cylinder length and radius alone, so 23 holds for both gaps; only the ends
// move, ±(652.78 + 5) = ±657.78 mm for 10 mm and ±(652.78 + 40) = ±692.78 mm for 80 mm.
TEST(NecDeck, GapMovesOnlyTheWireEndsAndItsComment) {
    const auto narrow = linesOf(NecDeck(inputsFor({}, 10)).designDeck());
    const auto wide = linesOf(NecDeck(inputsFor({}, 80)).designDeck());
    // Equal line counts let the decks be compared line by line.
    ASSERT_EQ(narrow.size(), wide.size());
    std::vector<std::pair<std::string, std::string>> changed;
    for (std::size_t i = 0; i < narrow.size(); ++i)
        if (narrow[i] != wide[i])
            changed.emplace_back(narrow[i], wide[i]);
    EXPECT_EQ(changed,
              (std::vector<std::pair<std::string, std::string>>{
                  {"CM cylinder length 652.8 mm each, gap 10.00 mm",
                   "CM cylinder length 652.8 mm each, gap 80.00 mm"},
                  {"CM 2.000&nioMeasBW=50.000&gap=10.00", "CM 2.000&nioMeasBW=50.000&gap=80.00"},
                  {"GW 1 23 0 0 -0.65778 0 0 0.65778 0.0254",
                   "GW 1 23 0 0 -0.69278 0 0 0.69278 0.0254"}}));
}

TEST(NecDeck, DesignsAWireCannotHoldGetReasons) {
    const struct {
        const char* name;
        std::vector<std::pair<Field, const char*>> fields;
        std::optional<double> gapMm;
        // Null asks only that some reason is given; a reason ending in ": " is compared as a
        // prefix, since the fault text after it varies.
        const char* reason;
    } rows[] = {
        {"faulted-sheet",
         {{Field::nioFreq, "0"}},
         std::nullopt,
         // the fault's kind differs where extended precision is not
         "the sheet faulted: "},
        {"gap-over-10m", {}, 10000.5, "the gap must be 0 to 10000 mm"},
        {"negative-gap", {}, -1, "the gap must be 0 to 10000 mm"},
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
        // A design with a reason writes no deck at all, not even comments.
        EXPECT_EQ(deck.designDeck(), "");
    }
}

TEST(NecDeck, ReasonsForInputsTheSheetCannotMake) {
    const struct {
        const char* name;
        // Each row sets the inputs directly, bypassing the sheet, to reach values the sheet would
        // not produce.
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
        // the leads across a wide gap need a wire thinner than the cylinders
        {"leads-of-no-wire",
         [](CrosscheckInputs& in) {
             in.gapMm = 200;
             in.wireDiameterMm = 0;
         },
         "the wire diameter is not above 0: the coil's leads across the gap need a radius"},
        {"leads-as-fat-as-the-cylinders",
         [](CrosscheckInputs& in) {
             in.gapMm = 200;
             in.wireDiameterMm = 50.8;
         },
         "the wire is not thinner than the cylinders: the coil's leads across the gap cannot "
         "be modelled"},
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
    // Zero, negatives, overflow and underflow sizes, non-numbers and empty text sit beside plain
    // values.
    const char* texts[] = {"0",     "-1",   "1e300", "-1e300", "1e-300", "abc",
                           "12.85", "50.8", "7.1",   "0.001",  "1e18",   ""};
    const Field fields[] = {Field::nioFaktor, Field::nioCylDia, Field::nioFreq, Field::nioMeasBW};
    const double gaps[] = {0, 0.001, 50.8, 10000};
    // 4 fields × 12 texts × 4 gaps make 192 designs; only those that get a deck are counted.
    int decks = 0;
    for (Field field : fields)
        for (const char* text : texts)
            for (double gap : gaps) {
                const NecDeck deck(inputsFor({{field, text}}, gap));
                const std::string d = deck.designDeck();
                SCOPED_TRACE(std::string(entry(field).name) + "=" + text);
                // A deck is empty exactly when a reason is given.
                EXPECT_EQ(d.empty(), deck.reason().has_value());
                // Any spelling of NaN or infinity, in either case, counts as a number a NEC-2
                // program cannot read.
                for (const char* bad : {"nan", "inf", "NAN", "INF"})
                    EXPECT_EQ(d.find(bad), std::string::npos) << d;
                decks += !d.empty();
            }
    // the table must reach designs that do get a deck
    EXPECT_GT(decks, 20);
}

TEST(NecDeck, CommentsArePlainShortLines) {
    CrosscheckInputs in = inputsFor({});
    // The first field's text carries a newline that would open a new card, a DEL byte and 200 more
    // characters.
    in.fieldTexts[0] = "12.85\nGW 1 1 0 0 0 0 0 1 1\x7f" + std::string(200, 'x');
    const auto lines = linesOf(NecDeck(in).designDeck());
    // Each control character becomes '?', and the line is cut at 75 characters: 19 of "CM
    // length/diameter ", 27 of text through the second '?', then 29 x's.
    EXPECT_EQ(lines[2], "CM length/diameter 12.85?GW 1 1 0 0 0 0 0 1 1?" + std::string(29, 'x'));
    // Every line, its "CM " prefix included, stays within maxCommentLength plus three.
    for (const auto& line : lines)
        EXPECT_LE(line.size(), 3 + NecDeck::maxCommentLength);
}

} // namespace
