// The page's adapter over its session as the page drives it: what it hands
// over after each action and each undo, the marks and status line, a refused
// key, a paste with a unit, and links of any length that open as the design
// they were written from.
#include "model/session/PageState.h"

#include "model/sheet/SheetEntries.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

using Edit = PageState::Edit;

// The lines of a hand-over that begin with `kind`.
std::vector<std::string> linesOf(const std::string& written, char kind) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < written.size();) {
        const std::size_t end = written.find('\n', at);
        if (written[at] == kind)
            lines.push_back(written.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// A message the page's script is handed, in English.
std::string english(const nlohmann::json& message) {
    std::vector<std::string> parts;
    for (const auto& a : message.value("args", nlohmann::json::array()))
        parts.push_back(a.contains("id") ? english(a) : a.value("text", a.value("number", "")));
    return filledPattern(message["id"], parts);
}

// The status line handed over, if one was: its line in English, empty when
// the line was cleared.
std::optional<std::string> statusOf(const std::string& written) {
    const auto lines = linesOf(written, 's');
    if (lines.empty())
        return std::nullopt;
    const std::string json = lines.back().substr(3);
    return json.empty() ? json : english(nlohmann::json::parse(json)["line"]);
}

std::string noticeOf(const PageState& page) {
    std::string text;
    for (const Message& line : page.linkNotice())
        (text += text.empty() ? "" : "\n") += line.english();
    return text;
}

// Replaces a field's whole text, as a paste over a full selection does.
bool typeOver(PageState& page, Field field, std::string_view text, Edit edit = Edit::replaceAll) {
    const int n = static_cast<int>(page.editor(field).text().size());
    return page.edit(field, edit, text, n, 0, n);
}

void startUp(PageState& page) {
    page.startUp();
    page.takeWritten();
}

} // namespace

TEST(PageState, HandsOverOnlyWhatChangedSinceItWasLastAsked) {
    PageState page;
    page.startUp();
    EXPECT_EQ(linesOf(page.takeWritten(), 'l').size(), std::size_t{labelCount});
    EXPECT_EQ(page.takeWritten(), "");

    // the inch field typed: its millimetre partner is written, the field itself is not
    ASSERT_TRUE(typeOver(page, Field::nioCylDiaIn, "3"));
    const std::string written = page.takeWritten();
    EXPECT_EQ(linesOf(written, 'f'), std::vector<std::string>{"f1 76.20"});
    EXPECT_FALSE(linesOf(written, 'l').empty());
    EXPECT_EQ(page.sheet().text(Field::nioCylDiaIn), "3");
    EXPECT_EQ(page.takeWritten(), "");
}

TEST(PageState, AFaultMarksItsFieldAndStatusUntilAnActionReportsNothing) {
    PageState page;
    startUp(page);
    ASSERT_TRUE(typeOver(page, Field::nioFreq, "0"));
    std::string written = page.takeWritten();
    EXPECT_EQ(linesOf(written, 'i'), std::vector<std::string>{"i3 "});
    const auto status = statusOf(written);
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("While editing Cylinder, frequency, megahertz."), std::string::npos)
        << *status;
    EXPECT_FALSE(linesOf(written, 'm').empty());

    ASSERT_TRUE(typeOver(page, Field::nioFreq, "7"));
    written = page.takeWritten();
    EXPECT_EQ(linesOf(written, 'i'), std::vector<std::string>{"i-1 "});
    EXPECT_EQ(statusOf(written), "");
    // once cleared, the line is not cleared again
    ASSERT_TRUE(typeOver(page, Field::nioFreq, "7.1"));
    EXPECT_EQ(statusOf(page.takeWritten()), std::nullopt);
}

// The page still shows the faulted design's marks: the design a link opens
// hands over whatever differs from them, so none outlives it.
TEST(PageState, AnOpenedDesignClearsTheMarksTheLastOneLeft) {
    PageState page;
    startUp(page);
    typeOver(page, Field::nioFreq, "0");
    const auto marked = linesOf(page.takeWritten(), 'm').size();
    page.open("nioFreq=7");
    const std::string written = page.takeWritten();
    EXPECT_EQ(linesOf(written, 'm').size(), marked);
    for (const auto& line : linesOf(written, 'm'))
        EXPECT_TRUE(line.ends_with(" 0")) << line;
    EXPECT_EQ(linesOf(written, 'i'), std::vector<std::string>{"i-1 "});
    EXPECT_EQ(statusOf(written), "");
}

// The page follows its platform; the window's own field clears the selection.
TEST(PageState, ARefusedKeyLeavesTextCaretAndSelectionAsTheyWere) {
    const struct {
        const char* row;
        Edit edit;
        const char* text;
        int caret, selStart, selEnd;
    } rows[] = {
        {"letter-over-selection", Edit::type, "x", 5, 0, 5},
        {"backward-selection", Edit::type, "x", 1, 1, 4},
        {"second-decimal-mark", Edit::type, ".", 2, 0, 0},
        {"paste-of-words", Edit::paste, "abc", 3, 2, 5},
    };
    for (const auto& r : rows) {
        PageState page;
        startUp(page);
        const std::string before = page.editor(Field::nioCylDia).text(); // "50.80"
        EXPECT_FALSE(page.edit(Field::nioCylDia, r.edit, r.text, r.caret, r.selStart, r.selEnd))
            << r.row;
        const FieldEditor& e = page.editor(Field::nioCylDia);
        EXPECT_EQ(e.text(), before) << r.row;
        EXPECT_EQ(e.caret(), r.caret) << r.row;
        EXPECT_EQ(e.selectionStart(), r.selStart) << r.row;
        EXPECT_EQ(e.selectionEnd(), r.selEnd) << r.row;
    }
}

TEST(PageState, APasteWithTheFieldsOwnUnitTakesTheNumberAndSaysSo) {
    const struct {
        const char* row;
        Field field;
        const char* pasted;
        const char* text; // the field's text after, nullptr for unchanged
        std::optional<std::string> status;
    } rows[] = {
        {"megahertz", Field::nioFreq, "14.2 MHz", "14.2", "Pasted 14.2 from \u201c14.2 MHz\u201d."},
        {"megahertz-unspaced", Field::nioFreq, "14.2MHz", "14.2",
         "Pasted 14.2 from \u201c14.2MHz\u201d."},
        {"megahertz-lower-case", Field::nioFreq, "3,6 mhz", "3,6",
         "Pasted 3,6 from \u201c3,6 mhz\u201d."},
        {"millimetres", Field::nioCylDia, "40 mm", "40", "Pasted 40 from \u201c40 mm\u201d."},
        {"inch-mark", Field::nioCylDiaIn, "2\"", "2", "Pasted 2 from \u201c2\"\u201d."},
        {"in", Field::nioWireDiaIn, "0.04 in", "0.04", "Pasted 0.04 from \u201c0.04 in\u201d."},
        {"inch", Field::nioTuneCoilDiaIn, "2 inch", "2", "Pasted 2 from \u201c2 inch\u201d."},
        {"kilohertz", Field::nioMeasBW, "120 kHz", "120", "Pasted 120 from \u201c120 kHz\u201d."},
        {"ohm", Field::nioSourceCoilC, "80 ohm", "80", "Pasted 80 from \u201c80 ohm\u201d."},
        {"omega", Field::nioSourceCoilC, "80\u03a9", "80", "Pasted 80 from \u201c80\u03a9\u201d."},
        // a plain number is taken as typing takes it, with nothing to say
        {"plain-number", Field::nioFreq, "21", "21", std::nullopt},
        // another field's unit is no unit of this one
        {"other-unit", Field::nioFreq, "14.2 kHz", nullptr,
         "Not pasted: this field takes a number, with or without MHz after it."},
        {"two-spaces", Field::nioCylDia, "40  mm", nullptr,
         "Not pasted: this field takes a number, with or without mm after it."},
        {"unit-alone", Field::nioCylDia, "mm", nullptr,
         "Not pasted: this field takes a number, with or without mm after it."},
        {"no-unit-field", Field::nioFaktor, "12 mm", nullptr,
         "Not pasted: this field takes a number."},
        {"words", Field::nioMeasBW, "wide", nullptr,
         "Not pasted: this field takes a number, with or without kHz after it."},
    };
    for (const auto& r : rows) {
        PageState page;
        startUp(page);
        const std::string before = page.editor(r.field).text();
        typeOver(page, r.field, r.pasted, Edit::paste);
        EXPECT_EQ(page.editor(r.field).text(), r.text ? r.text : before) << r.row;
        EXPECT_EQ(page.sheet().text(r.field), r.text ? r.text : before) << r.row;
        EXPECT_EQ(statusOf(page.takeWritten()), r.status) << r.row;
    }
}

// A handler's own report says more than what the paste took.
TEST(PageState, AFaultAfterAPasteIsWhatTheStatusLineSays) {
    PageState page;
    startUp(page);
    typeOver(page, Field::nioFreq, "0 MHz", Edit::paste);
    const auto status = statusOf(page.takeWritten());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->find("Pasted"), std::string::npos) << *status;
    EXPECT_NE(status->find("While editing Cylinder, frequency"), std::string::npos) << *status;
}

TEST(PageState, EveryLinkItWritesOpensAsTheDesignItWasWrittenFrom) {
    const struct {
        const char* row;
        std::vector<std::pair<Field, const char*>> typed;
        std::vector<std::pair<const char*, const char*>> entries;
    } rows[] = {
        {"defaults", {}, {}},
        {"every-form-of-number",
         {{Field::nioFaktor, "+9"},
          {Field::nioCylDiaIn, "2,5"},
          {Field::nioFreq, ".5"},
          {Field::nSpacing, "3."},
          {Field::nioSourceCoilC, "-20000"},
          {Field::nioMeasBW, "120"}},
         {}},
        {"power", {{Field::nioFreq, "3.6"}}, {{"power", "400"}}},
        {"power-in-watts", {}, {{"power", "1500 W"}}},
        // another part's setting, with every character a link escapes
        {"hostile-setting", {}, {{"lang", "a&b=c%d #?+ \u00fc\u03a9\n\"'"}}},
    };
    for (const auto& r : rows) {
        PageState page;
        startUp(page);
        for (const auto& [field, text] : r.typed)
            ASSERT_TRUE(typeOver(page, field, text)) << r.row;
        for (const auto& [name, text] : r.entries)
            page.setEntry(name, text);
        const std::string link = page.link();

        PageState opened;
        opened.open(link);
        for (const auto& e : fieldEntries)
            EXPECT_EQ(opened.sheet().text(e.field), page.sheet().text(e.field))
                << r.row << ' ' << e.name;
        for (const auto& [name, text] : r.entries)
            EXPECT_EQ(opened.claim(name), text) << r.row;
        EXPECT_EQ(noticeOf(opened), "") << r.row << ": " << link;
        EXPECT_EQ(opened.link(), link) << r.row;
    }
}

TEST(PageState, APowerIsReadByItsOwnRule) {
    const struct {
        const char* row;
        const char* fragment;
        const char* power; // as claimed
        const char* notice;
    } rows[] = {
        {"watts", "power=400", "400", ""},
        {"with-unit", "power=400%20W", "400 W", ""},
        {"refused", "power=abc", "",
         "Ignored from the link: 1 entry.\npower (not a value it takes)"},
        {"out-of-range", "power=20000", "",
         "Ignored from the link: 1 entry.\npower (not a value it takes)"},
        {"no-text", "power", "", "Ignored from the link: 1 entry.\npower (no text)"},
    };
    for (const auto& r : rows) {
        PageState page;
        page.open(r.fragment);
        EXPECT_EQ(page.claim(PageState::powerEntry), r.power) << r.row;
        EXPECT_EQ(noticeOf(page), r.notice) << r.row;
    }
    // a power the rule refuses is not written, so it cannot come back as a notice
    PageState page;
    page.setEntry(PageState::powerEntry, "lots");
    EXPECT_EQ(page.link().find("power"), std::string::npos) << page.link();
}

TEST(PageState, ALinkOfAnyLengthOpensWithWhatItCanRead) {
    const std::string manyEntries = [] {
        std::string f = "nioCylDia=60";
        for (int i = 0; i < 500000; ++i)
            f += "&x=1";
        return f + "&nioFreq=7";
    }();
    const struct {
        const char* row;
        std::string fragment;
        const char* cylDia;
        const char* freq;
        const char* notice;
    } rows[] = {
        {"100-kB-text", "nioFreq=" + std::string(100000, '1'), "50.80", "7.100",
         "Ignored from the link: 1 entry.\nCylinder, frequency, megahertz (not a number the field "
         "can hold)"},
        {"2-MB-text", "nioCylDia=60&nioFreq=" + std::string(2 << 20, '1'), "60", "7.100",
         "Ignored from the link: 1 entry.\nCylinder, frequency, megahertz (not a number the field "
         "can hold)"},
        {"2-MB-name", std::string(2 << 20, 'n') + "=1&nioFreq=7", "50.80", "7",
         "Ignored from the link: 1 entry.\nnnnnnnnnnnnnnnnnnnnnnnnn\u2026 (not a field)"},
        {"half-a-million-entries", manyEntries, "60", "7",
         "Ignored from the link: 500000 entries.\nx (not a field); x (not a field); x (not a "
         "field); \u2026"},
    };
    for (const auto& r : rows) {
        PageState page;
        page.open(r.fragment);
        EXPECT_EQ(page.sheet().text(Field::nioCylDia), r.cylDia) << r.row;
        EXPECT_EQ(page.sheet().text(Field::nioFreq), r.freq) << r.row;
        EXPECT_EQ(noticeOf(page), r.notice) << r.row;
    }
}

// The rough figures' update: the measured band width's evaluation run as an
// edit of it would, and undone whole, results and marks alike.
TEST(PageState, RerunningTheBandWidthUpdatesTheEfficiencyAndUndoTakesItBack) {
    PageState page;
    startUp(page);
    ASSERT_TRUE(typeOver(page, Field::nioFreq, "3.6"));
    page.takeWritten();
    const auto earlier = ResultState::earlierDesign;
    ASSERT_EQ(page.currency().state(Label::nRR), earlier);
    const double rrBefore = page.sheet().value(Label::nRR);
    const std::string bandWidth = page.sheet().text(Field::nioMeasBW);

    page.rerun(Field::nioMeasBW);
    EXPECT_EQ(page.sheet().text(Field::nioMeasBW), bandWidth);
    EXPECT_EQ(page.currency().state(Label::nRR), ResultState::current);
    EXPECT_NE(page.sheet().value(Label::nRR), rrBefore);
    std::string written = page.takeWritten();
    EXPECT_NE(written.find("m25 0\n"), std::string::npos) << written;

    ASSERT_TRUE(page.undo());
    EXPECT_EQ(page.currency().state(Label::nRR), earlier);
    EXPECT_EQ(page.sheet().value(Label::nRR), rrBefore);
    written = page.takeWritten();
    EXPECT_NE(written.find("m25 3\n"), std::string::npos) << written;
    EXPECT_EQ(linesOf(written, 'l').size(), 3u) << written; // the efficiency figures
    EXPECT_EQ(linesOf(written, 'f').size(), 0u) << written;
    ASSERT_TRUE(page.redo());
    EXPECT_EQ(page.currency().state(Label::nRR), ResultState::current);
    // typing on works on the design brought back
    ASSERT_TRUE(page.undo());
    ASSERT_TRUE(typeOver(page, Field::nioMeasBW, "90"));
    EXPECT_EQ(page.currency().state(Label::nRR), ResultState::current);
    EXPECT_FALSE(page.canRedo());
}

// The design an undo brings back comes with the report it stood with.
TEST(PageState, AnUndoneDesignShowsTheStatusLineAndMarkItStoodWith) {
    PageState page;
    startUp(page);
    ASSERT_TRUE(typeOver(page, Field::nioFreq, "0"));
    const auto faulted = statusOf(page.takeWritten());
    ASSERT_TRUE(faulted && !faulted->empty());
    page.closeStep();
    ASSERT_TRUE(typeOver(page, Field::nioFreq, "7"));
    EXPECT_EQ(statusOf(page.takeWritten()), "");

    ASSERT_TRUE(page.undo());
    std::string written = page.takeWritten();
    EXPECT_EQ(statusOf(written), faulted);
    EXPECT_EQ(linesOf(written, 'i'), std::vector<std::string>{"i3 "});
    EXPECT_EQ(linesOf(written, 'f'), std::vector<std::string>{"f3 0"});
    ASSERT_TRUE(page.redo());
    written = page.takeWritten();
    EXPECT_EQ(statusOf(written), "");
    EXPECT_EQ(linesOf(written, 'i'), std::vector<std::string>{"i-1 "});
}

// A reset opens the defaults as a step: undone, the design comes back with
// its power, which the link then carries again.
TEST(PageState, AResetAndATypedPowerAreStepsUndoTakesBack) {
    PageState page;
    page.open("nioCylDia=60");
    page.takeWritten();
    page.typeEntry(PageState::powerEntry, "400");
    page.closeStep();
    const std::string link = page.link();
    ASSERT_NE(link.find("power=400"), std::string::npos) << link;

    page.open("", true);
    EXPECT_EQ(page.sheet().text(Field::nioCylDia), "50.80");
    EXPECT_EQ(page.claim(PageState::powerEntry), "");
    ASSERT_TRUE(page.undo());
    EXPECT_EQ(page.link(), link);
    ASSERT_TRUE(page.undo());
    EXPECT_EQ(page.claim(PageState::powerEntry), "");
    EXPECT_EQ(page.sheet().text(Field::nioCylDia), "60");
    // a link opened anew is no step
    EXPECT_FALSE(page.canUndo());
}
