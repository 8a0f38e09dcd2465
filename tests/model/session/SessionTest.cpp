// One design as every front end runs it: each report with where it arose,
// undo and redo of whole designs through edits, exits, a rerun and a reset,
// what makes a step, and the bound on the steps kept.
#include "model/session/Session.h"

#include "model/sheet/DesignCalculation.h"
#include "model/sheet/FieldCoupling.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/SheetEntries.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

using Where = Session::Where;
using Report = Session::Report;

// A text typed over the field's whole text at once, as a paste over a full
// selection is.
bool typeOver(Session& session, Field field, std::string_view text) {
    // typeOver returns whatever session.edit gives back for this editing function, and the tests
    // read false as a refused text. The selection is set over the whole current text first, so the
    // typed text replaces every character rather than joining what is there.
    return session.edit(field, [&](FieldEditor& editor) {
        editor.setSelection(0, static_cast<int>(editor.text().size()));
        return editor.type(text);
    });
}

// Everything a person sees of a design.
struct Seen {
    // One text per entry of fieldEntries, in that order, so two Seen values compare field by
    // field.
    std::vector<std::string> texts;
    // The raw doubles of every label, compared exactly, so a result that moves only in a digit its
    // label's text hides still counts as a difference.
    std::vector<double> values;
    std::array<ResultState, labelCount> states;
    // The field the currency marks invalid, empty when no field is marked.
    std::optional<Field> invalid;
    Session::Entries entries;
    // The standing reports are part of what is seen, so an undo back to a faulted design must
    // bring its report back as well as its texts.
    std::vector<Report> standing;
    // The defaulted comparison lets ASSERT_NE and EXPECT_EQ compare whole designs member by
    // member.
    bool operator==(const Seen&) const = default;
};

// The aggregate takes the currency, entries and standing reports in declaration order, and the two
// loops then fill texts and values in entry order, which keeps == aligned between any two calls.
Seen seen(const Session& s) {
    Seen v{{},
           {},
           s.currency().states(),
           s.currency().invalidField(),
           s.entries(),
           s.standingReports()};
    for (const auto& e : fieldEntries)
        v.texts.push_back(s.sheet().text(e.field));
    for (const auto& e : labelEntries)
        v.values.push_back(s.sheet().value(e.label));
    return v;
}

// The efficiency evaluation's fault at a band width of 0: the same in
// double precision (valgrind), where a frequency of 0 overflows instead.
constexpr const char* divisionByZero = "Floating point division by zero.";

} // namespace

namespace dorvane {
// gtest finds PrintTo by argument-dependent lookup, so it has to live in the Report's namespace.
// It prints the place as its enumerator's number and "-" for a report with no field, as start-up
// reports have.
void PrintTo(const Session::Report& r, std::ostream* os) {
    *os << (r.isFault ? "fault " : "message ") << '"' << r.text << "\" at "
        << static_cast<int>(r.where) << " of "
        << (r.field ? std::string(entry(*r.field).name) : std::string("-"));
}
} // namespace dorvane

// Each row runs on a fresh session with a recording notifier. The expected reports are checked
// twice: whole against session.reports(), and reduced to fault flag and text against what the
// notifier recorded, so the notifier must see them in the same order they are reported.
TEST(Session, EachReportSaysWhereItAroseAndGoesToTheNotifierAsItArises) {
    const struct {
        const char* row;
        std::function<void(Session&)> act;
        std::vector<Report> reports;
    } rows[] = {
        {"a quiet start-up", [](Session& s) { s.startUp(); }, {}},
        {"a start-up that faults",
         [](Session& s) {
             // The text is set before start-up, so the start-up pass itself meets a band width of
             // 0, and its report carries no field because no edit caused it.
             s.setText(Field::nioMeasBW, "0");
             s.startUp();
         },
         {{true, divisionByZero, Where::startUp, std::nullopt}}},
        {"a change that faults",
         [](Session& s) {
             s.startUp();
             typeOver(s, Field::nioMeasBW, "0");
         },
         {{true, divisionByZero, Where::change, Field::nioMeasBW}}},
        {"an exit check that fails",
         [](Session& s) {
             s.startUp();
             // A wire of 3 is thicker than the default pitch of 2, so the change shows the
             // wire-over-pitch message. Leaving the field then adds the exit message; both are
             // messages, not faults, and the change's comes first.
             typeOver(s, Field::nWireDia, "3");
             s.exit(Field::nWireDia);
         },
         {{false, wireOverPitchMessage, Where::change, Field::nWireDia},
          {false, wireExitMessage, Where::exit, Field::nWireDia}}},
        {"a quiet change reports nothing",
         [](Session& s) {
             s.startUp();
             // The frequency 0 faults (see the next test), yet a change made with true as its
             // second argument is expected to report nothing.
             s.setText(Field::nioFreq, "0");
             s.change(Field::nioFreq, true);
         },
         {}},
        {"the keys on the way to a typed text report nothing",
         [](Session& s) {
             s.startUp();
             // This is the session's own typeOver, which goes key by key. The intermediate text
             // "0" would fault on its own, yet no key on the way produces a report.
             s.typeOver(Field::nioFreq, "0.5");
         },
         {}},
        {"the finished typed text reports",
         [](Session& s) {
             s.startUp();
             s.typeOver(Field::nioMeasBW, "10");
             // Only the finished "0" faults, so exactly one report is expected; the keys of the
             // earlier "10" add none.
             s.typeOver(Field::nioMeasBW, "0");
         },
         {{true, divisionByZero, Where::change, Field::nioMeasBW}}},
    };
    for (const auto& r : rows) {
        Session session;
        RecordingNotifier boxes;
        session.setNotifier(&boxes);
        r.act(session);
        EXPECT_EQ(session.reports(), r.reports) << r.row;
        std::vector<RecordingNotifier::Event> shown;
        for (const Report& report : r.reports)
            shown.push_back({report.isFault, report.text});
        EXPECT_EQ(boxes.events, shown) << r.row;
    }
}

// A change made with true reports nothing yet still returns true and marks the faulting field
// invalid, so that flag silences reports without hiding the mark.
TEST(Session, AQuietChangeThatFaultsStillMarksItsField) {
    Session session;
    session.startUp();
    session.setText(Field::nioFreq, "0");
    EXPECT_TRUE(session.change(Field::nioFreq, true));
    EXPECT_TRUE(session.reports().empty());
    EXPECT_EQ(session.currency().invalidField(), Field::nioFreq);
}

// clearReports leaves both the standing reports and lastFault as they were. Only the next action
// that reports nothing, here typing 50, empties the standing reports, and lastFault still keeps
// the old fault's text after that.
TEST(Session, TheStandingReportsLastUntilAnActionReportsNothing) {
    Session session;
    session.startUp();
    typeOver(session, Field::nioMeasBW, "0");
    const std::vector<Report> fault = {{true, divisionByZero, Where::change, Field::nioMeasBW}};
    EXPECT_EQ(session.standingReports(), fault);
    session.clearReports();
    EXPECT_EQ(session.standingReports(), fault);
    EXPECT_EQ(session.lastFault(), divisionByZero);
    typeOver(session, Field::nioMeasBW, "50");
    EXPECT_TRUE(session.standingReports().empty());
    EXPECT_EQ(session.lastFault(), divisionByZero);
}

// Each kind of step, undone, brings back the design before it whole, and
// redone the design after it.
TEST(Session, UndoBringsBackTheDesignBeforeEachKindOfStepWhole) {
    // Each row's before is closed as its own step, so the step under test must add exactly one to
    // undoCount. Undo must then restore everything Seen captured before it, and redo everything
    // captured after it.
    const struct {
        const char* row;
        std::function<void(Session&)> before, step;
    } rows[] = {
        {"typing a field", [](Session&) {},
         [](Session& s) { typeOver(s, Field::nioCylDia, "60"); }},
        {"typing that faulted", [](Session&) {},
         [](Session& s) { typeOver(s, Field::nioFreq, "0"); }},
        {"typing over a fault", [](Session& s) { typeOver(s, Field::nioFreq, "0"); },
         [](Session& s) { typeOver(s, Field::nioFreq, "7"); }},
        {"a pitch typed and its field left", [](Session&) {},
         [](Session& s) {
             typeOver(s, Field::nSpacing, "3");
             s.exit(Field::nSpacing);
         }},
        {"a pitch typed, not yet left", [](Session&) {},
         [](Session& s) { typeOver(s, Field::nSpacing, "3"); }},
        {"an exit check that failed", [](Session&) {},
         [](Session& s) {
             typeOver(s, Field::nWireDia, "3");
             s.exit(Field::nWireDia);
         }},
        {"the band width's evaluation run again",
         [](Session& s) {
             typeOver(s, Field::nioFreq, "3.6");
             // Typing the frequency leaves the band width's figures out of date; the closeStep
             // keeps the rerun from joining the typing's step. A rerun that finds the figures
             // current opens no step at all, as a later test checks.
             s.closeStep();
         },
         [](Session& s) { s.rerun(Field::nioMeasBW); }},
        {"a reset",
         [](Session& s) {
             // The design before the reset carries a fault and a power entry, so undoing the reset
             // has to bring back the mark, the standing report and the entry together.
             typeOver(s, Field::nioFreq, "0");
             s.typeEntry("power", "400");
         },
         [](Session& s) {
             // renew and startUp are closed together by the loop's closeStep, so the two count as
             // one step.
             s.renew(true);
             s.startUp();
         }},
        {"an entry typed", [](Session&) {}, [](Session& s) { s.typeEntry("power", "400"); }},
    };
    for (const auto& r : rows) {
        Session session;
        session.startUp();
        r.before(session);
        session.closeStep();
        const Seen before = seen(session);
        const std::size_t steps = session.undoCount();
        r.step(session);
        session.closeStep();
        const Seen after = seen(session);
        // If the step changed nothing, the undo and redo checks below would pass without testing
        // anything, so the test stops here.
        ASSERT_NE(after, before) << r.row;
        EXPECT_EQ(session.undoCount(), steps + 1) << r.row;

        ASSERT_TRUE(session.undo()) << r.row;
        EXPECT_EQ(seen(session), before) << r.row;
        ASSERT_TRUE(session.redo()) << r.row;
        EXPECT_EQ(seen(session), after) << r.row;
        // and the design brought back edits on
        ASSERT_TRUE(session.undo()) << r.row;
        ASSERT_TRUE(typeOver(session, Field::nioCylDia, "70")) << r.row;
        // The tuning coil diameter follows a typed cylinder diameter, so seeing 70.00 there shows
        // that field coupling still works on the design the undo brought back.
        EXPECT_EQ(session.sheet().text(Field::nioTuneCoilDia), "70.00") << r.row;
    }
}

// The listener is attached only after the typing, so the log holds just what the undo reports. It
// is detached before the end so the session keeps no pointer to log.
TEST(Session, UndoTellsTheListenerWhatDiffers) {
    struct Log : SheetListener {
        void fieldWritten(Field f) override { fields.push_back(f); }
        void labelChanged(Label) override { ++labels; }
        std::vector<Field> fields;
        int labels = 0;
    } log;
    Session session;
    session.startUp();
    typeOver(session, Field::nioFreq, "8");
    session.setListener(&log);
    session.undo();
    // the field typed into, not its untouched neighbours; the results it moved
    EXPECT_EQ(log.fields, std::vector<Field>{Field::nioFreq});
    EXPECT_GT(log.labels, 0);
    session.setListener(nullptr);
}

// Typing the same field twice without a closeStep stays one step, and typing another field opens a
// second. Leaving a field ends its step, so typing 61 into the cylinder after its exit opens a
// third even though the field is the same. The undo walk then goes 61 to 60, then 60 to 50.80 with
// frequency 14, then frequency 14 back to the default 7.100.
TEST(Session, AFieldsTypingIsOneStepUntilAnotherIsTypedOrItIsLeft) {
    Session session;
    session.startUp();
    typeOver(session, Field::nioFreq, "1");
    typeOver(session, Field::nioFreq, "14");
    EXPECT_EQ(session.undoCount(), 1u);
    typeOver(session, Field::nioCylDia, "60");
    EXPECT_EQ(session.undoCount(), 2u);
    session.exit(Field::nioCylDia);
    typeOver(session, Field::nioCylDia, "61");
    EXPECT_EQ(session.undoCount(), 3u);

    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.sheet().text(Field::nioCylDia), "60");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.sheet().text(Field::nioCylDia), "50.80");
    EXPECT_EQ(session.sheet().text(Field::nioFreq), "14");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.sheet().text(Field::nioFreq), "7.100");
    EXPECT_FALSE(session.undo());
}

// Typing 8 and then the default text 7.100 again leaves the design as it was, so closing the step
// records nothing.
TEST(Session, AStepThatLeavesTheDesignAsItWasIsNone) {
    Session session;
    session.startUp();
    typeOver(session, Field::nioFreq, "8");
    typeOver(session, Field::nioFreq, "7.100");
    session.closeStep();
    EXPECT_EQ(session.undoCount(), 0u);
    // a refused key opens none
    EXPECT_FALSE(typeOver(session, Field::nioFreq, "x"));
    // nor does an update that finds the figures current
    session.rerun(Field::nioMeasBW);
    EXPECT_EQ(session.undoCount(), 0u);
}

// After three closed steps and two undos the frequency reads 8 and two redos wait. Any new edit,
// even of another field, drops both.
TEST(Session, ANewEditClearsWhatRedoCouldBring) {
    Session session;
    session.startUp();
    for (const char* text : {"8", "9", "10"}) {
        typeOver(session, Field::nioFreq, text);
        session.closeStep();
    }
    session.undo();
    session.undo();
    EXPECT_EQ(session.redoCount(), 2u);
    typeOver(session, Field::nioCylDia, "60");
    EXPECT_EQ(session.redoCount(), 0u);
    EXPECT_FALSE(session.redo());
    EXPECT_EQ(session.sheet().text(Field::nioFreq), "8");
    EXPECT_EQ(session.sheet().text(Field::nioCylDia), "60");
}

// Take the bound as B and type 1 through B+50, each as a closed step. Only the last B steps, 51
// through B+50, are kept, so undoing all of them leaves the text of step 50, which is steps minus
// undoBound.
TEST(Session, BeyondTheBoundTheOldestStepIsDropped) {
    Session session;
    session.startUp();
    const std::size_t steps = Session::undoBound + 50;
    for (std::size_t k = 1; k <= steps; ++k) {
        typeOver(session, Field::nioFreq, std::to_string(k));
        session.closeStep();
        // what the session keeps never grows past the bound
        EXPECT_LE(session.undoCount() + session.redoCount(), Session::undoBound);
    }
    EXPECT_EQ(session.undoCount(), Session::undoBound);
    for (std::size_t k = 0; k < Session::undoBound; ++k) {
        ASSERT_TRUE(session.undo()) << k;
        EXPECT_LE(session.undoCount() + session.redoCount(), Session::undoBound);
    }
    // back to the design after the step the bound's first kept one followed
    EXPECT_EQ(session.sheet().text(Field::nioFreq), std::to_string(steps - Session::undoBound));
    EXPECT_FALSE(session.undo());
    // Every step undone is now a redo, so the redo side holds exactly the bound.
    EXPECT_EQ(session.redoCount(), Session::undoBound);
}

// Typing 60 into the cylinder diameter also writes its inch partner: 60 / 25.4 = 2.3622, shown as
// "2.362". All the keys make one step.
TEST(Session, TypingKeyByKeyIsOneStepAndEndsAsTheWholeTextTyped) {
    Session session;
    session.startUp();
    session.typeOver(Field::nioCylDia, "60");
    EXPECT_EQ(session.sheet().text(Field::nioCylDia), "60");
    EXPECT_EQ(session.sheet().text(Field::nioCylDiaIn), "2.362");
    EXPECT_EQ(session.undoCount(), 1u);
    // an empty text empties the field, which then shows its zero
    session.typeOver(Field::nioFreq, "");
    // An empty typed text leaves the field showing zero in the field's three-decimal form, like
    // the default "7.100", and counts as the second step.
    EXPECT_EQ(session.sheet().text(Field::nioFreq), "0.000");
    EXPECT_EQ(session.undoCount(), 2u);
    session.undo();
    session.undo();
    EXPECT_EQ(session.sheet().text(Field::nioCylDia), "50.80");
}
