// The window's handlers without the window: which partner each edit writes and
// in which direction, which edits recalculate, and the four exit checks with
// their equal and larger cases.
#include "model/sheet/FieldCoupling.h"

#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/ReportingFaults.h"
#include "model/sheet/StartUp.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

constexpr double sentinel = -424242.0;
// Positive, so an efficiency evaluation reading it stays in range.
constexpr double resistanceSentinel = 424242.0;

// A field's change handler, or its exit handler.
struct Handler {
    Field field;
    bool onExit;
};
constexpr Handler change(Field f) {
    return {f, false};
}
constexpr Handler leave(Field f) {
    return {f, true};
}
using Texts = std::map<Field, std::string>;

struct Row {
    const char* name;
    Handler handler;
    Texts typed;     // set as typed before the handler runs
    Texts partners;  // every field text the handler must change
    bool designPass; // CalcClick ran
    bool efficiency; // the efficiency evaluation ran
    std::vector<std::string> messages;
};

const std::string wirePitch = wireOverPitchMessage;
const std::string wireExit = wireExitMessage;
const std::string spacingExit = spacingExitMessage;

// The millimetre exit checks are given an inch pair that would decide the
// other way, and the inch checks a millimetre pair, so comparing the wrong
// pair shows.
const Row rows[] = {
    {"faktor", change(Field::nioFaktor), {{Field::nioFaktor, "10"}}, {}, true, false, {}},
    {"cylinder-mm-drives-every-coil",
     change(Field::nioCylDia),
     {{Field::nioCylDia, "60"}},
     {{Field::nioCylDiaIn, "2.362"},
      {Field::nioTuneCoilDia, "60.00"},
      {Field::nioTuneCoilDiaIn, "2.362"},
      {Field::nioPhasingCoilDia, "60.00"},
      {Field::nioPhasingCoilDiaIn, "2.362"},
      {Field::nioSourceCoilDia, "60.00"},
      {Field::nioSourceCoilDiaIn, "2.362"}},
     true,
     false,
     {}},
    // coils do not follow an edit in inches
    {"cylinder-inch",
     change(Field::nioCylDiaIn),
     {{Field::nioCylDiaIn, "3"}},
     {{Field::nioCylDia, "76.20"}},
     true,
     false,
     {}},
    {"frequency", change(Field::nioFreq), {{Field::nioFreq, "14.2"}}, {}, true, false, {}},
    {"wire-mm",
     change(Field::nWireDia),
     {{Field::nWireDia, "1.5"}},
     {{Field::nioWireDiaIn, "0.0591"}},
     true,
     false,
     {}},
    // an oversized wire is reported while typing by the pass itself
    {"wire-mm-over-pitch",
     change(Field::nWireDia),
     {{Field::nWireDia, "3"}},
     {{Field::nioWireDiaIn, "0.1181"}},
     true,
     false,
     {wirePitch}},
    // pitch edits wait for the exit
    {"spacing-mm",
     change(Field::nSpacing),
     {{Field::nSpacing, "3"}},
     {{Field::nioSpacingIn, "0.1181"}},
     false,
     false,
     {}},
    {"tuning-coil-mm",
     change(Field::nioTuneCoilDia),
     {{Field::nioTuneCoilDia, "40"}},
     {{Field::nioTuneCoilDiaIn, "1.575"}},
     true,
     false,
     {}},
    {"tuning-coil-inch",
     change(Field::nioTuneCoilDiaIn),
     {{Field::nioTuneCoilDiaIn, "1.5"}},
     {{Field::nioTuneCoilDia, "38.10"}},
     true,
     false,
     {}},
    // 0.05 inch is 1.27 mm, rounded by the one-decimal field
    {"wire-inch",
     change(Field::nioWireDiaIn),
     {{Field::nioWireDiaIn, "0.05"}},
     {{Field::nWireDia, "1.3"}},
     true,
     false,
     {}},
    {"spacing-inch",
     change(Field::nioSpacingIn),
     {{Field::nioSpacingIn, "0.1"}},
     {{Field::nSpacing, "2.5"}},
     false,
     false,
     {}},
    {"phasing-coil-mm",
     change(Field::nioPhasingCoilDia),
     {{Field::nioPhasingCoilDia, "40"}},
     {{Field::nioPhasingCoilDiaIn, "1.575"}},
     true,
     false,
     {}},
    {"phasing-coil-inch",
     change(Field::nioPhasingCoilDiaIn),
     {{Field::nioPhasingCoilDiaIn, "1"}},
     {{Field::nioPhasingCoilDia, "25.40"}},
     true,
     false,
     {}},
    {"source-reactance",
     change(Field::nioSourceCoilC),
     {{Field::nioSourceCoilC, "80"}},
     {},
     true,
     false,
     {}},
    {"source-coil-mm",
     change(Field::nioSourceCoilDia),
     {{Field::nioSourceCoilDia, "30"}},
     {{Field::nioSourceCoilDiaIn, "1.181"}},
     true,
     false,
     {}},
    {"source-coil-inch",
     change(Field::nioSourceCoilDiaIn),
     {{Field::nioSourceCoilDiaIn, "1.25"}},
     {{Field::nioSourceCoilDia, "31.75"}},
     true,
     false,
     {}},
    {"measured-bandwidth",
     change(Field::nioMeasBW),
     {{Field::nioMeasBW, "40"}},
     {},
     false,
     true,
     {}},

    {"wire-exit-thinner",
     leave(Field::nWireDia),
     {{Field::nioWireDiaIn, "0.0800"}},
     {},
     true,
     false,
     {}},
    {"wire-exit-equal",
     leave(Field::nWireDia),
     {{Field::nWireDia, "2.0"}, {Field::nioWireDiaIn, "0.0800"}},
     {},
     true,
     false,
     {}},
    {"wire-exit-larger",
     leave(Field::nWireDia),
     {{Field::nWireDia, "2.5"}, {Field::nioWireDiaIn, "0.0787"}},
     {},
     false,
     false,
     {wireExit}},
    {"spacing-exit-equal",
     leave(Field::nSpacing),
     {{Field::nSpacing, "1"}, {Field::nioSpacingIn, "0.0300"}},
     {},
     true,
     false,
     {}},
    {"spacing-exit-wire-larger",
     leave(Field::nSpacing),
     {{Field::nSpacing, "0.5"}, {Field::nioSpacingIn, "0.0787"}},
     {},
     false,
     false,
     {spacingExit}},
    {"wire-inch-exit-equal",
     leave(Field::nioWireDiaIn),
     {{Field::nioWireDiaIn, "0.0787"}, {Field::nWireDia, "2.5"}},
     {},
     true,
     false,
     {wirePitch}},
    {"wire-inch-exit-larger",
     leave(Field::nioWireDiaIn),
     {{Field::nioWireDiaIn, "0.0800"}},
     {},
     false,
     false,
     {wireExit}},
    {"spacing-inch-exit-equal",
     leave(Field::nioSpacingIn),
     {{Field::nioSpacingIn, "0.0394"}, {Field::nSpacing, "0.5"}},
     {},
     true,
     false,
     {wirePitch}},
    {"spacing-inch-exit-wire-larger",
     leave(Field::nioSpacingIn),
     {{Field::nioSpacingIn, "0.0300"}},
     {},
     false,
     false,
     {spacingExit}},
};

TEST(FieldCoupling, EachHandlerWritesItsPartnersAndRunsItsCalculation) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DesignSheet sheet;
        RecordingNotifier notes;
        ASSERT_FALSE(runStartUp(sheet, notes));
        for (const auto& [field, text] : row.typed)
            sheet.setText(field, text);
        Texts before;
        for (const auto& e : fieldEntries)
            before[e.field] = sheet.text(e.field);
        sheet.write(Label::nlblCylLen, sentinel);
        sheet.write(Label::nRFRes, resistanceSentinel);
        sheet.write(Label::nRR, sentinel);

        FieldCoupling coupling(sheet, notes);
        if (row.handler.onExit)
            coupling.exited(row.handler.field);
        else
            coupling.changed(row.handler.field);

        for (const auto& e : fieldEntries) {
            SCOPED_TRACE(std::string(e.name));
            const auto partner = row.partners.find(e.field);
            EXPECT_EQ(sheet.text(e.field),
                      partner != row.partners.end() ? partner->second : before[e.field]);
        }
        EXPECT_EQ(sheet.value(Label::nlblCylLen) != sentinel, row.designPass) << "first result";
        EXPECT_EQ(sheet.value(Label::nRFRes) != resistanceSentinel, row.designPass)
            << "last result";
        EXPECT_EQ(sheet.value(Label::nRR) != sentinel, row.efficiency);
        EXPECT_EQ(notes.messages(), row.messages);
    }
}

// The wire and pitch fields, and only they, check on exit: an exit of any
// other field changes nothing, and the one list the front ends wire from
// names the same four.
TEST(FieldCoupling, OnlyTheWireAndPitchFieldsCheckOnExit) {
    const struct {
        Field field;
        bool exitCheck;
        const char* text = "3"; // a wire thicker than the pitch fails its check
    } rows[] = {
        {Field::nioFaktor, false},
        {Field::nioCylDia, false},
        {Field::nioCylDiaIn, false},
        {Field::nioFreq, false},
        {Field::nioTuneCoilDia, false},
        {Field::nioTuneCoilDiaIn, false},
        {Field::nWireDia, true},
        {Field::nioWireDiaIn, true},
        // a pitch thinner than the wire fails its check
        {Field::nSpacing, true, "0.01"},
        {Field::nioSpacingIn, true, "0.001"},
        {Field::nioPhasingCoilDia, false},
        {Field::nioPhasingCoilDiaIn, false},
        {Field::nioSourceCoilC, false},
        {Field::nioSourceCoilDia, false},
        {Field::nioSourceCoilDiaIn, false},
        {Field::nioMeasBW, false},
    };
    // Runs one event, as the front ends do, on a started sheet with the
    // field's text typed.
    auto run = [](Field field, const char* text, auto&& event) {
        auto sheet = std::make_unique<DesignSheet>();
        RecordingNotifier notes;
        runStartUp(*sheet, notes);
        sheet->setText(field, text);
        notes.events.clear();
        FieldCoupling coupling(*sheet, notes);
        reportingFaults(notes, [&] { event(coupling); });
        std::vector<std::string> state;
        for (const auto& e : notes.events)
            state.push_back(e.text);
        for (const auto& e : fieldEntries)
            state.push_back(sheet->text(e.field));
        for (const auto& e : labelEntries)
            state.push_back(std::to_string(sheet->value(e.label)));
        return state;
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(entry(r.field).name));
        EXPECT_EQ(FieldCoupling::hasExitCheck(r.field), r.exitCheck);
        const auto exited = run(r.field, r.text, [&](FieldCoupling& c) { c.exited(r.field); });
        const auto nothing = run(r.field, r.text, [](FieldCoupling&) {});
        EXPECT_EQ(exited != nothing, r.exitCheck);
    }
}

// The pass reads every input afresh, so results follow the partner writes.
TEST(FieldCoupling, CylinderEditGivesTheResultsOfAnAllSixtyDesign) {
    DesignSheet typed, direct;
    RecordingNotifier notes;
    typed.setText(Field::nioCylDia, "60");
    FieldCoupling(typed, notes).changed(Field::nioCylDia);
    for (Field f : {Field::nioCylDia, Field::nioTuneCoilDia, Field::nioPhasingCoilDia,
                    Field::nioSourceCoilDia})
        direct.setText(f, "60");
    FieldCoupling(direct, notes).changed(Field::nioFaktor);
    for (const auto& e : labelEntries) {
        SCOPED_TRACE(std::string(e.name));
        EXPECT_EQ(typed.value(e.label), direct.value(e.label));
    }
}

} // namespace
