// The wiring diagram: a document a strict page can show inline, every word a
// whole message the catalogs hold, and each part wired where the tuning
// steps say.
#include "model/builder/WiringDiagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

// The texts of every <title>, <desc> and <text>, in order.
std::vector<std::string> wordsOf(const std::string& svg) {
    static const std::regex element(R"(<(title|desc|text)\b[^>]*>([^<]*)</\1>)");
    std::vector<std::string> words;
    for (std::sregex_iterator m(svg.begin(), svg.end(), element), end; m != end; ++m)
        words.push_back((*m)[2]);
    return words;
}

struct Point {
    double x, y;
};

double attribute(const std::string& tag, const char* name) {
    const std::regex value(std::string(" ") + name + R"re(="([-0-9.]+)")re");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(tag, m, value)) << name << " in " << tag;
    return std::stod(m[1]);
}

// The two ends of every wire (a line), and of every coil (a path of arcs,
// each ending its step on from the last).
std::vector<std::pair<Point, Point>> wires(const std::string& svg) {
    std::vector<std::pair<Point, Point>> ends;
    static const std::regex line(R"(<line [^>]*/>)");
    for (std::sregex_iterator m(svg.begin(), svg.end(), line), end; m != end; ++m) {
        const std::string tag = m->str();
        ends.push_back({{attribute(tag, "x1"), attribute(tag, "y1")},
                        {attribute(tag, "x2"), attribute(tag, "y2")}});
    }
    return ends;
}

std::map<std::string, std::pair<Point, Point>> coils(const std::string& svg) {
    std::map<std::string, std::pair<Point, Point>> ends;
    static const std::regex path(R"re(<path id="([^"]+)" d="M([-0-9.]+) ([-0-9.]+)([^"]*)")re");
    static const std::regex arc(R"(a[-0-9.]+ [-0-9.]+ 0 0 1 ([-0-9.]+) ([-0-9.]+))");
    for (std::sregex_iterator m(svg.begin(), svg.end(), path), end; m != end; ++m) {
        Point start{std::stod((*m)[2]), std::stod((*m)[3])}, at = start;
        const std::string arcs = (*m)[4];
        for (std::sregex_iterator a(arcs.begin(), arcs.end(), arc); a != end; ++a)
            at = {at.x + std::stod((*a)[1]), at.y + std::stod((*a)[2])};
        ends[(*m)[1]] = {start, at};
    }
    return ends;
}

bool near(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y) < 0.5;
}

// Whether the wires join `from` to `to`, walking from wire end to wire end;
// the free end of a wire that stops on a cylinder or the coax is reported.
bool joined(const std::vector<std::pair<Point, Point>>& all, Point from, Point to) {
    std::vector<Point> reached{from};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [a, b] : all)
            for (const auto& ends : {std::pair{a, b}, std::pair{b, a}}) {
                // named copies: a lambda may not capture a structured binding (clang 14)
                const Point p = ends.first, q = ends.second;
                if (std::ranges::any_of(reached, [&](Point r) { return near(r, p); }) &&
                    std::ranges::none_of(reached, [&](Point r) { return near(r, q); })) {
                    reached.push_back(q);
                    grew = true;
                }
            }
    }
    return std::ranges::any_of(reached, [&](Point r) { return near(r, to); });
}

} // namespace

TEST(WiringDiagram, HoldsNoStyleScriptOrReference) {
    const std::string svg = WiringDiagram::svg();
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"", 0), 0u);
    for (const char* banned : {"style", "<script", "href", "<image", "<use", "<foreign"})
        EXPECT_EQ(svg.find(banned), std::string::npos) << banned;
    EXPECT_FALSE(std::regex_search(svg, std::regex(R"(<[^>]*\son[a-z]+=)"))) << "an event handler";
}

// A front end words each text by its English as a whole: one text cut or
// joined differently would stay English in every language.
TEST(WiringDiagram, EveryWordIsOneWholeMessage) {
    const auto words = wordsOf(WiringDiagram::svg());
    const auto texts = WiringDiagram::texts();
    for (const auto& w : words)
        EXPECT_NE(std::ranges::find(texts, w), texts.end()) << w;
    for (const auto& t : texts)
        EXPECT_NE(std::ranges::find(words, t), words.end()) << t;
    for (const auto& t : texts)
        EXPECT_EQ(std::string(t).find_first_of("<>&"), std::string::npos) << t;
}

// The tap through the source coil to the coax centre, the shield through
// the phasing coil to the lower cylinder, the upper cylinder to the tuning
// coil's top; no wire joins the centre to the shield.
TEST(WiringDiagram, EachCoilSitsWhereTheStepsSay) {
    const std::string svg = WiringDiagram::svg();
    auto all = wires(svg);
    const auto coil = coils(svg);
    ASSERT_EQ(coil.size(), 4u);
    const auto& tuning = coil.at("tuning-coil-turns");
    const auto& spare = coil.at("tuning-coil-free-turns");
    const auto& source = coil.at("source-coil-turns");
    const auto& phasing = coil.at("phasing-coil-turns");
    EXPECT_TRUE(near(tuning.second, spare.first)) << "the spare turns follow the tap";

    const auto rect = [&](const char* id) {
        const std::regex r(std::string("<rect id=\"") + id + "\"[^>]*/>");
        std::smatch m;
        EXPECT_TRUE(std::regex_search(svg, m, r)) << id;
        const std::string tag = m.str();
        return std::array{attribute(tag, "x"), attribute(tag, "y"), attribute(tag, "width"),
                          attribute(tag, "height")};
    };
    const auto upper = rect("upper-cylinder-body");
    const auto lower = rect("lower-cylinder-body");
    const auto coax = rect("feed-line-shield");
    // the coax's centre conductor: the wire running along its whole length
    const auto centre = std::ranges::find_if(all, [&](const auto& w) {
        return near(w.first, {coax[0], w.first.y}) &&
               near(w.second, {coax[0] + coax[2], w.first.y});
    });
    ASSERT_NE(centre, all.end());
    const Point centreEnd = centre->first;
    all.erase(centre);
    // where the shield wire ends: on the coax's left edge, off the centre
    const auto shieldWire = std::ranges::find_if(all, [&](const auto& w) {
        return near(w.second, {coax[0], w.second.y}) && !near(w.second, centreEnd) &&
               w.second.y > coax[1] && w.second.y < coax[1] + coax[3];
    });
    ASSERT_NE(shieldWire, all.end());
    const Point shieldEnd = shieldWire->second;

    const Point upperFoot{upper[0] + upper[2] / 2, upper[1] + upper[3]};
    EXPECT_TRUE(joined(all, upperFoot, tuning.first)) << "upper cylinder to the coil's top";
    // the tap is where the counted turns end
    const Point tap = tuning.second;
    EXPECT_TRUE(joined(all, tap, source.first)) << "tap to the source coil";
    EXPECT_TRUE(joined(all, source.second, centreEnd)) << "source coil to the centre";
    EXPECT_TRUE(joined(all, shieldEnd, phasing.second)) << "shield to the phasing coil";
    EXPECT_TRUE(joined(all, phasing.first, {lower[0] + lower[2], phasing.first.y}))
        << "phasing coil to the lower cylinder";
    EXPECT_FALSE(joined(all, centreEnd, shieldEnd)) << "centre and shield apart";
    EXPECT_FALSE(joined(all, tap, phasing.first)) << "the tap reaches the shield side";
}

// Nothing is cut off at the paper's edge: every box and wire inside it.
TEST(WiringDiagram, EveryPartLiesOnThePaper) {
    const std::string svg = WiringDiagram::svg();
    const std::string head = svg.substr(0, svg.find('>'));
    const double width = attribute(head, "width"), height = attribute(head, "height");
    static const std::regex rect(R"(<rect [^>]*/>)");
    for (std::sregex_iterator m(svg.begin(), svg.end(), rect), end; m != end; ++m) {
        const std::string tag = m->str();
        EXPECT_LE(attribute(tag, "x") + attribute(tag, "width"), width) << tag;
        EXPECT_LE(attribute(tag, "y") + attribute(tag, "height"), height) << tag;
    }
    for (const auto& [a, b] : wires(svg))
        for (const Point p : {a, b})
            EXPECT_TRUE(p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height) << p.x << " " << p.y;
}
