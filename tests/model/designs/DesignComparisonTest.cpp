// Two designs side by side: each computed as the page opens it, every field,
// result and entry of both, and only those whose texts differ marked.
#include "model/designs/DesignComparison.h"

#include "model/session/Session.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/SheetEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace dorvane;

namespace {

// The same design computed the report tool's way, apart from the comparison.
void compute(Session& session, const DesignFile::Texts& fields) {
    // Each text is set by field name before the one startUp, so the sheet computes once from all
    // of them; the dereference needs every name in the texts to name a field, as each one these
    // tests pass does.
    for (const auto& [name, text] : fields)
        session.setText(*fieldByName(name), text);
    // Computing only after every text is in reproduces how the page opens a design, which is what
    // the comparison's rows are checked against.
    session.startUp();
}

// A set of the marked row names, so the checks below can ask for a name with contains whatever
// order the rows come in.
std::set<std::string> differing(const DesignComparison& comparison) {
    std::set<std::string> names;
    for (const auto& row : comparison.rows())
        if (row.differs)
            names.insert(row.name);
    return names;
}

TEST(DesignComparison, EachSideHoldsItsOwnDesignsFiguresAndOnlyDifferencesAreMarked) {
    // The two designs differ in frequency, and the second also in cylinder diameter; their entries
    // differ in power, and only the second holds a gap.
    const DesignFile::Texts forty = {{"nioFreq", "7.100"}};
    const DesignFile::Texts twenty = {{"nioFreq", "14.200"}, {"nioCylDia", "40"}};
    const DesignComparison comparison(
        DesignFile("40 m", forty, {{"power", "100"}}),
        DesignFile("20 m", twenty, {{"power", "400"}, {"gap", "30"}}));
    EXPECT_EQ(comparison.name(0), "40 m");
    EXPECT_EQ(comparison.name(1), "20 m");
    // Each side is computed apart from the comparison, in its own session, to give the texts its
    // rows must show.
    Session sides[2];
    compute(sides[0], forty);
    compute(sides[1], twenty);
    // One row for each field and each label, plus the two entry names the files hold between them,
    // power and gap.
    ASSERT_EQ(comparison.rows().size(), fieldCount + labelCount + 2);
    for (const auto& row : comparison.rows()) {
        // Entry rows have no sheet text to compare, so they are skipped here; the gap row's texts
        // are checked at the end.
        for (std::size_t s = 0; s < DesignComparison::sides; ++s) {
            std::string expected;
            if (row.kind == DesignComparison::Kind::field)
                expected = sides[s].sheet().text(*fieldByName(row.name));
            else if (row.kind == DesignComparison::Kind::label)
                expected = sides[s].sheet().text(*labelByName(row.name));
            else
                continue;
            EXPECT_EQ(row.texts[s], expected) << row.name << " side " << s;
        }
        // The mark must match exactly whether the two texts differ, neither more nor less.
        EXPECT_EQ(row.differs, row.texts[0] != row.texts[1]) << row.name;
    }
    const auto marked = differing(comparison);
    // nlblCoilL and nTurns are labels, marked only because the changed frequency and diameter give
    // them different results.
    for (const char* name : {"nioFreq", "nioCylDia", "nlblCoilL", "nTurns", "power", "gap"})
        EXPECT_TRUE(marked.contains(name)) << name;
    // typed as given, the cylinder's 40 mm does not reach its inch partner
    for (const char* name : {"nioCylDiaIn", "nioFaktor", "nWireDia", "nioMeasBW"})
        EXPECT_FALSE(marked.contains(name)) << name;
    const auto gap =
        std::ranges::find_if(comparison.rows(), [](const auto& r) { return r.name == "gap"; });
    // The side whose file holds no gap entry shows an empty text for it, not a default.
    EXPECT_EQ(gap->texts[0], "");
    EXPECT_EQ(gap->texts[1], "30");
}

TEST(DesignComparison, ADesignBesideItselfDiffersNowhere) {
    const DesignFile file("same", {{"nioFreq", "3.650"}, {"nioMeasBW", "40"}}, {});
    // The same file on both sides must compute identically, so not one row may be marked.
    const DesignComparison comparison(file, file);
    EXPECT_TRUE(differing(comparison).empty());
}

TEST(DesignComparison, AFaultedSideSaysWhyAndWhatItsFileHeldThatNoFieldTook) {
    // a bandwidth of 0 divides by zero in double precision too (valgrind),
    // where a frequency of 0 overflows instead
    const DesignComparison comparison(DesignFile("zero", {{"nioMeasBW", "0"}, {"nope", "1"}}, {}),
                                      DesignFile("fine", {}, {}));
    // Only the side whose file asks for a bandwidth of 0 carries a fault; the other side's fault
    // stays empty.
    EXPECT_EQ(comparison.fault(0), "Floating point division by zero.");
    EXPECT_EQ(comparison.fault(1), std::nullopt);
    // Side 0's notice is not empty because its file holds "nope", a name that no field takes.
    ASSERT_FALSE(comparison.notice(0).empty());
    EXPECT_TRUE(comparison.notice(1).empty());
    // The JSON keeps the same split: each design's name and a null fault when it has none, and for
    // each row its kind and a "said" member.
    const Json json = comparison.json();
    EXPECT_EQ(json["designs"][0]["name"], "zero");
    EXPECT_FALSE(json["designs"][0]["fault"].is_null());
    EXPECT_TRUE(json["designs"][1]["fault"].is_null());
    EXPECT_EQ(json["rows"][0]["kind"], "field");
    EXPECT_TRUE(json["rows"][0].contains("said"));
}

} // namespace
