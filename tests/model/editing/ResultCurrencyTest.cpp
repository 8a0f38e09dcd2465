// Which results the page marks as not following the fields: after a fault,
// while a pitch waits for its exit, and for the efficiency figures once the
// design has moved on. Driven through the session every front end runs and
// the real handlers.
#include "model/editing/ResultCurrency.h"

#include "model/numbers/TextRules.h"
#include "model/session/Session.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/Efficiency.h"
#include "model/sheet/FieldCoupling.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/SheetListener.h"
#include "model/sheet/StartUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace dorvane;

namespace {

struct StoreLog : SheetListener {
    void fieldWritten(Field) override {}
    void labelChanged(Label) override {}
    void labelStored(Label l) override { stored.push_back(l); }
    std::vector<Label> stored;
};

// The session, driven as the page drives it.
struct Sheet {
    Sheet& startUp(std::vector<std::pair<Field, std::string>> texts = {}) {
        for (auto& [f, t] : texts)
            session.setText(f, t);
        session.startUp();
        return *this;
    }
    Sheet& type(Field f, const std::string& text) {
        session.edit(f, [&](FieldEditor& editor) {
            editor.setSelection(0, static_cast<int>(editor.text().size()));
            return text.empty() ? editor.backspace() : editor.type(text);
        });
        return *this;
    }
    Sheet& leave(Field f) {
        session.exit(f);
        return *this;
    }
    // Every label not in `current`, with its state, as the page asks for
    // them all at once; asked one by one, each must say the same.
    std::vector<std::pair<Label, ResultState>> marked() const {
        std::vector<std::pair<Label, ResultState>> out;
        const auto all = currency().states();
        for (const auto& e : labelEntries) {
            const ResultState s = all[static_cast<std::size_t>(e.label)];
            EXPECT_EQ(s, currency().state(e.label)) << entry(e.label).name;
            if (s != ResultState::current)
                out.emplace_back(e.label, s);
        }
        return out;
    }
    const ResultCurrency& currency() const { return session.currency(); }

    Session session;
};

using Marks = std::vector<std::pair<Label, ResultState>>;
constexpr auto notWritten = ResultState::notWritten, pending = ResultState::pending,
               earlier = ResultState::earlierDesign;

Marks fromOn(Label first, Label last, ResultState s) {
    Marks m;
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i)
        m.emplace_back(static_cast<Label>(i), s);
    return m;
}
Marks operator+(Marks a, const Marks& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
}
const Marks efficiencyEarlier = fromOn(Label::nRR, Label::nCalcEffdB, earlier);
const Marks pitchPending = {{Label::nTurnsPerCm, pending},   {Label::nTurnsPerIn, pending},
                            {Label::nTurns, pending},        {Label::nCoilLength, pending},
                            {Label::nCoilLengthIn, pending}, {Label::nWireLength, pending},
                            {Label::nWireLengthIn, pending}, {Label::nRFRes, pending}};

} // namespace

// "The first result the pass did not write" is the next label in sheet
// order only because both passes store their results in that order.
TEST(ResultCurrency, PassesStoreTheirResultsInSheetOrder) {
    DesignSheet sheet;
    StoreLog log;
    sheet.setListener(&log);
    RecordingNotifier notes;
    runStartUp(sheet, notes);
    ASSERT_EQ(log.stored.size(), static_cast<std::size_t>(labelCount));
    for (int i = 0; i < labelCount; ++i)
        EXPECT_EQ(log.stored[static_cast<std::size_t>(i)], static_cast<Label>(i)) << i;
    for (Label l : log.stored)
        EXPECT_EQ((ResultCurrency::efficiencyResults & ResultCurrency::bit(l)) != 0,
                  l >= Label::nRR);
}

// The pitch marks cover exactly what a pitch change moves.
TEST(ResultCurrency, PitchResultsAreThoseAPitchChangeMoves) {
    DesignSheet before, after;
    RecordingNotifier notes;
    after.setText(Field::nSpacing, "3");
    after.setText(Field::nioSpacingIn, "0.1181");
    CalcClick(before, notes);
    CalcClick(after, notes);
    std::uint32_t moved = 0;
    for (const auto& e : labelEntries)
        if (before.value(e.label) != after.value(e.label))
            moved |= ResultCurrency::bit(e.label);
    EXPECT_EQ(moved, ResultCurrency::pitchResults);
}

// The efficiency figures are for an earlier design, all three together,
// exactly when evaluating them again would change one: each field that runs
// the design pass typed a tenth larger, alone, from the default design.
TEST(ResultCurrency, EfficiencyIsEarlierExactlyWhenEvaluatingAgainWouldMoveIt) {
    for (const auto& e : fieldEntries) {
        if (FieldCoupling::changeRuns(e.field) != FieldCoupling::Runs::designPass)
            continue;
        SCOPED_TRACE(std::string(e.name));
        Sheet s;
        s.startUp().type(e.field, fieldText(s.session.sheet().value(e.field) * 1.1, e.decimals));
        DesignSheet again = s.session.sheet();
        nioMeasBWChange(again);
        bool moved = false;
        for (const auto& l : labelEntries)
            moved = moved || ((ResultCurrency::efficiencyResults & bitOf(l.label)) &&
                              again.value(l.label) != s.session.sheet().value(l.label));
        for (const auto& l : labelEntries) {
            if (ResultCurrency::efficiencyResults & bitOf(l.label)) {
                EXPECT_EQ(s.currency().state(l.label),
                          moved ? ResultState::earlierDesign : ResultState::current)
                    << l.name;
            }
        }
    }
}

TEST(ResultCurrency, MarksFollowTheActions) {
    struct Row {
        const char* name;
        Sheet& (*act)(Sheet&);
        Marks marks;
        std::optional<Field> invalid;
        std::optional<Label> firstNotWritten;
    };
    const Row rows[] = {
        {"defaults", [](Sheet& s) -> Sheet& { return s.startUp(); }, {}, {}, {}},
        {"frequency-zero", [](Sheet& s) -> Sheet& { return s.startUp().type(Field::nioFreq, "0"); },
         fromOn(Label::nlblXc, Label::nRFRes, notWritten) + efficiencyEarlier, Field::nioFreq,
         Label::nlblXc},
        // a clean pass writes every result again and ends the report
        {"frequency-retyped",
         [](Sheet& s) -> Sheet& {
             return s.startUp().type(Field::nioFreq, "0").type(Field::nioFreq, "28.5");
         },
         efficiencyEarlier,
         {},
         {}},
        {"pitch-typed",
         [](Sheet& s) -> Sheet& { return s.startUp().type(Field::nSpacing, "3"); },
         pitchPending + efficiencyEarlier,
         {},
         {}},
        {"pitch-left",
         [](Sheet& s) -> Sheet& {
             return s.startUp().type(Field::nSpacing, "3").leave(Field::nSpacing);
         },
         efficiencyEarlier,
         {},
         {}},
        // a failed exit check recalculates nothing: the pitch stays pending
        {"pitch-refused",
         [](Sheet& s) -> Sheet& {
             return s.startUp().type(Field::nSpacing, "0,5").leave(Field::nSpacing);
         },
         pitchPending + efficiencyEarlier,
         Field::nSpacing,
         {}},
        // back to the value the results were made with: nothing waits
        {"pitch-typed-back",
         [](Sheet& s) -> Sheet& {
             return s.startUp()
                 .type(Field::nioSpacingIn, "0.1")
                 .type(Field::nioSpacingIn, "0.0787");
         },
         {},
         {},
         {}},
        // an edit that leaves the reactance, resistance and frequency alone
        {"source-coil-edit",
         [](Sheet& s) -> Sheet& { return s.startUp().type(Field::nioSourceCoilC, "80"); },
         {},
         {},
         {}},
        {"bandwidth-re-entered",
         [](Sheet& s) -> Sheet& {
             return s.startUp().type(Field::nioFreq, "28.5").type(Field::nioMeasBW, "50");
         },
         {},
         {},
         {}},
        {"bandwidth-zero",
         [](Sheet& s) -> Sheet& { return s.startUp().type(Field::nioMeasBW, "0"); },
         {{Label::nCalcEffdB, notWritten}},
         Field::nioMeasBW,
         Label::nCalcEffdB},
        // the efficiency evaluation never ran: its labels stay unwritten
        // after a later clean design pass
        {"start-up-fault",
         [](Sheet& s) -> Sheet& {
             return s.startUp({{Field::nioFreq, "0"}}).type(Field::nioFreq, "7");
         },
         fromOn(Label::nRR, Label::nCalcEffdB, notWritten),
         {},
         {}},
        // the partner write overflows before the pass runs: the reactance and
        // resistance keep their values but belong to the design before, and
        // so does the efficiency made from them
        {"partner-overflow",
         [](Sheet& s) -> Sheet& {
             return s.startUp().type(Field::nioCylDiaIn, std::string(308, '9'));
         },
         fromOn(Label::nlblCylLen, Label::nRFRes, notWritten) + efficiencyEarlier,
         Field::nioCylDiaIn, Label::nlblCylLen},
        // the same with a fault inside the pass, at the reactance: the
        // efficiency's inputs keep their values, unwritten
        {"cylinder-zero",
         [](Sheet& s) -> Sheet& { return s.startUp().type(Field::nioCylDia, "0"); },
         fromOn(Label::nlblXc, Label::nRFRes, notWritten) + efficiencyEarlier, Field::nioCylDia,
         Label::nlblXc},
    };
    for (const auto& row : rows) {
        Sheet s;
        row.act(s);
        EXPECT_EQ(s.marked(), row.marks) << row.name;
        EXPECT_EQ(s.currency().invalidField(), row.invalid) << row.name;
        EXPECT_EQ(s.currency().firstNotWritten(), row.firstNotWritten) << row.name;
    }
}
