// The sheet's state rules: fields are their text, labels their double, and
// only real changes reach the view.
#include "model/sheet/DesignSheet.h"
#include "model/sheet/SheetListener.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dorvane;

namespace {

// Log keeps every callback in the order it arrives, duplicates included, so a test can compare the
// exact sequence of notifications the sheet sends.
struct Log : SheetListener {
    std::vector<Field> fields;
    std::vector<Label> labels;
    void fieldWritten(Field f) override { fields.push_back(f); }
    void labelChanged(Label l) override { labels.push_back(l); }
};

// Each default's text pins both the value and the number of decimals its field shows, for example
// "50.80" for the millimetre cylinder and "2.000" for its inch twin.
TEST(DesignSheet, FieldsOpenWithDefaultsWrittenWithTheirDecimals) {
    DesignSheet sheet;
    const std::pair<Field, const char*> rows[] = {
        {Field::nioFaktor, "12.85"},      {Field::nioCylDia, "50.80"},
        {Field::nioCylDiaIn, "2.000"},    {Field::nioFreq, "7.100"},
        {Field::nWireDia, "1.0"},         {Field::nioWireDiaIn, "0.0394"},
        {Field::nSpacing, "2.0"},         {Field::nioSpacingIn, "0.0787"},
        {Field::nioSourceCoilC, "100.0"}, {Field::nioMeasBW, "50.000"},
    };
    for (const auto& [field, text] : rows)
        EXPECT_EQ(sheet.text(field), text) << entry(field).name;
    // Every label opens at 0, before any calculation has written it.
    for (const auto& e : labelEntries)
        EXPECT_EQ(sheet.value(e.label), 0);
}

TEST(DesignSheet, FieldValueIsReadFromItsCurrentText) {
    DesignSheet sheet;
    // A comma as the decimal separator still reads as 7.2, while the text keeps the comma.
    sheet.setText(Field::nioFreq, "7,2");
    EXPECT_EQ(sheet.value(Field::nioFreq), 7.2);
    EXPECT_EQ(sheet.text(Field::nioFreq), "7,2") << "typing is kept as typed";
    // write rounds to the field's decimals: 0.0393700787 becomes "0.039", and value then reads
    // 0.039 back from that text, not the unrounded double.
    sheet.write(Field::nioCylDiaIn, 0.0393700787);
    EXPECT_EQ(sheet.text(Field::nioCylDiaIn), "0.039");
    EXPECT_EQ(sheet.value(Field::nioCylDiaIn), 0.039);
}

TEST(DesignSheet, ViewHearsOfEveryFieldWriteButOnlyOfChangedLabels) {
    DesignSheet sheet;
    Log log;
    sheet.setListener(&log);
    // setText sends no notification, so only the two writes appear in the field log, and the
    // identical second write is still reported.
    sheet.setText(Field::nioFreq, "8");
    sheet.write(Field::nioCylDiaIn, 2);
    sheet.write(Field::nioCylDiaIn, 2);
    // Label writes are reported only when the value changes: this 0 matches the opening value and
    // the second 1.5 repeats the first, so neither is logged.
    sheet.write(Label::nRR, 0); // already 0
    sheet.write(Label::nRR, 1.5);
    sheet.write(Label::nRR, 1.5);
    EXPECT_EQ(log.fields, (std::vector<Field>{Field::nioCylDiaIn, Field::nioCylDiaIn}));
    EXPECT_EQ(log.labels, (std::vector<Label>{Label::nRR}));
    EXPECT_EQ(sheet.text(Label::nRR), "1.5");
}

TEST(DesignSheet, NamesFindTheirEntries) {
    EXPECT_EQ(fieldByName("nSpacing"), Field::nSpacing);
    EXPECT_EQ(labelByName("nCalcEffdB"), Label::nCalcEffdB);
    EXPECT_FALSE(fieldByName("nRR"));
    EXPECT_FALSE(labelByName("nioFreq"));
    // Lookup is exact and case-sensitive, and a label's name is not found among fields nor a
    // field's among labels.
    EXPECT_FALSE(fieldByName("niofreq"));
}

} // namespace
