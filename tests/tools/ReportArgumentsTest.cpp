// The report tool's answer to every kind of bad argument: status 2, nothing on
// standard output and one line on standard error that names the tool and
// says what was wrong.
#include "tools/SheetReport.h"

#include "ReportRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dorvane;

namespace {

// How a row's text is held against the line: the whole message after the
// tool's name, or a part of it.
enum class Said { exactly, within };

// Every row is run alone and must be refused with status 2. The --as-typed rows stop at the
// opening quote, so how the text is then quoted is not checked. The trailing-text row spells out
// the whole rule: a sign, digits and one decimal mark, at most 4096 characters. In the line-break
// row the newline comes back as '?', so the message stays one line.
TEST(ReportArguments, BadArgumentsExitWithTwoAndOneLine) {
    // A row names the case, gives the arguments, and says how its text is held against the error
    // line.
    const struct {
        const char* name;
        std::vector<std::string> args;
        Said match;
        const char* says;
    } rows[] = {
        // fields
        {"unknown-field", {"nioFrequency=7"}, Said::within, "unknown field 'nioFrequency'"},
        {"label-as-input", {"nRR=1"}, Said::within, "'nRR' is a result label"},
        {"missing-equals", {"nioFreq"}, Said::within, "expected NAME=TEXT"},
        {"unknown-option", {"--verbose"}, Said::within, "unknown option '--verbose'"},
        {"bad-after-good", {"nioFreq=7", "x"}, Said::within, "expected NAME=TEXT"},
        // the window's fields take no other text: a script learns it at once
        {"as-typed-with-unit",
         {"--as-typed", "nioFreq=14.2 MHz"},
         Said::within,
         "--as-typed: nioFreq cannot take '"},
        {"as-typed-exponent",
         {"--as-typed", "nioFreq=1e3"},
         Said::within,
         "--as-typed: nioFreq cannot take '"},
        {"as-typed-two-points",
         {"--as-typed", "nioCylDia=4..0"},
         Said::within,
         "--as-typed: nioCylDia cannot take '"},
        // set as given too: what no field could hold is not quietly read as its number
        {"trailing-text",
         {"nioFreq=14.2abc"},
         Said::exactly,
         "nioFreq cannot take '14.2abc': a field holds a sign, digits and one decimal mark, at "
         "most 4096 characters"},
        {"unit-after-number", {"nioCylDia=40 mm"}, Said::within, "nioCylDia cannot take '40 mm'"},
        {"exponent-as-given", {"nioMeasBW=5e1"}, Said::within, "nioMeasBW cannot take '5e1'"},
        {"later-text-refused",
         {"nioFreq=7", "nWireDia=1..5"},
         Said::within,
         "nWireDia cannot take '1..5'"},
        // --sweep
        {"from-equals-to",
         {"--sweep", "7:7:10"},
         Said::within,
         "--sweep: the lower frequency must be below"},
        {"from-above-to", {"--sweep", "54:1.8:10"}, Said::within, "must be below the upper one"},
        {"zero-bound",
         {"--sweep", "0:54:10"},
         Said::within,
         "the lower frequency must be above 0 MHz"},
        {"negative-to",
         {"--sweep", "1:-54:10"},
         Said::within,
         "the upper frequency must be above 0 MHz"},
        {"bound-not-a-number",
         {"--sweep", "abc:54:10"},
         Said::within,
         "--sweep: FROM is not a number"},
        {"empty-to", {"--sweep", "1::10"}, Said::within, "--sweep: TO is not a number"},
        {"exponent-is-no-field-text",
         {"--sweep", "1e1:54:10"},
         Said::within,
         "FROM is not a number"},
        {"one-point",
         {"--sweep", "1:2:1"},
         Said::within,
         "the number of points must be 2 to 1000000"},
        {"too-many-points",
         {"--sweep", "1:2:1000001"},
         Said::within,
         "the number of points must be 2"},
        // 2^64 + 5: a count that wrapped would read as 5
        {"huge-count",
         {"--sweep", "1:2:18446744073709551621"},
         Said::within,
         "the number of points must"},
        {"signed-count", {"--sweep", "1:2:+5"}, Said::within, "POINTS is not a whole number"},
        {"two-parts",
         {"--sweep", "1:2"},
         Said::within,
         "--sweep: expected FROM:TO:POINTS, got '1:2'"},
        {"four-parts", {"--sweep", "1:2:3:4"}, Said::within, "--sweep: expected FROM:TO:POINTS"},
        {"sweep-without-range", {"--sweep"}, Said::within, "--sweep needs FROM:TO:POINTS"},
        // a line break in an argument must not make a second line
        {"line-break-in-range", {"--sweep", "1:2\n"}, Said::within, "got '1:2?'"},
        // --power
        {"power-too-low",
         {"--power", "0.5"},
         Said::within,
         "--power: the power must be 1 to 10000 W"},
        {"power-too-high", {"--power", "10001"}, Said::within, "the power must be 1 to 10000 W"},
        {"power-not-a-number",
         {"--power", "lots"},
         Said::within,
         "--power: 'lots' is not a number"},
        {"power-without-value", {"--power"}, Said::within, "--power needs a power in W"},
        {"power-twice", {"--power", "10", "--power", "20"}, Said::within, "--power given twice"},
        {"power-with-bands",
         {"--bands", "--power", "100"},
         Said::within,
         "--power goes with the sheet"},
        // forms given twice or together
        {"bands-twice", {"--bands", "--bands"}, Said::exactly, "--bands given twice"},
        {"svg-twice", {"--svg", "nioFreq=7", "--svg"}, Said::exactly, "--svg given twice"},
        {"sweep-twice",
         {"--sweep", "1:2:3", "--sweep", "1:2:3"},
         Said::exactly,
         "--sweep given twice"},
        {"sweep-and-bands",
         {"--sweep", "1:2:3", "--bands"},
         Said::exactly,
         "--sweep and --bands cannot be given together"},
        {"bands-and-sweep",
         {"--bands", "--sweep", "1:2:3"},
         Said::within,
         "--bands and --sweep cannot be"},
        {"svg-and-bands",
         {"--svg", "--bands"},
         Said::within,
         "--svg and --bands cannot be given together"},
        // --units
        {"units-alone",
         {"--units"},
         Said::exactly,
         "--units goes with the CSV of --bands or --sweep"},
        {"units-with-svg",
         {"--svg", "--units"},
         Said::exactly,
         "--units goes with the CSV of --bands or --sweep"},
        {"units-with-json",
         {"--bands", "--json", "--units"},
         Said::exactly,
         "--units goes with the CSV of --bands or --sweep"},
        // the second opinion and the NEC deck
        {"gap-alone", {"--gap", "5"}, Said::exactly, "--gap goes with --second-opinion or --nec"},
        {"gap-without-value",
         {"--second-opinion", "--gap"},
         Said::exactly,
         "--gap needs a gap in mm"},
        {"gap-not-a-number",
         {"--nec", "--gap", "5mm"},
         Said::exactly,
         "--gap: '5mm' is not a number"},
        {"gap-negative",
         {"--nec", "--gap", "-1"},
         Said::exactly,
         "--gap: the gap must be 0 to 10000 mm"},
        {"gap-over-10m",
         {"--nec", "--gap", "10000.1"},
         Said::exactly,
         "--gap: the gap must be 0 to 10000 mm"},
        {"gap-twice",
         {"--second-opinion", "--gap", "1", "--gap", "2"},
         Said::exactly,
         "--gap given twice"},
        {"second-opinion-with-bands",
         {"--bands", "--second-opinion"},
         Said::exactly,
         "--second-opinion goes with the sheet, not with --bands"},
        {"nec-and-svg",
         {"--nec", "--svg"},
         Said::exactly,
         "--nec and --svg cannot be given together"},
        {"nec-with-power",
         {"--nec", "--power", "5"},
         Said::exactly,
         "--power goes with the sheet, not with --nec"},
        {"nec-with-second-opinion",
         {"--nec", "--second-opinion"},
         Said::exactly,
         "--second-opinion goes with the sheet, not with --nec"},
    };
    // Every error line begins with the tool's name, a colon and a space.
    const std::string tool = "dorvane-sheet: ";
    for (const auto& row : rows) {
        // SCOPED_TRACE adds the row's name to every failure inside this iteration, not only the
        // next one.
        SCOPED_TRACE(row.name);
        const ReportRun r = report(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // rfind from position 0 is a starts-with test.
        EXPECT_EQ(r.err.rfind(tool, 0), 0u) << r.err;
        // The first newline must be the last character. For example, "x\n" has its only newline at
        // index 1, which equals size() - 1.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        // exactly compares the whole line, the tool's name and the final newline included. within
        // only looks for the text somewhere inside it.
        if (row.match == Said::exactly)
            EXPECT_EQ(r.err, tool + row.says + "\n");
        else
            EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    }
}

} // namespace

namespace {

// Every text a field can hold is still taken as given: what a key can make,
// and what the program itself writes into a field.
TEST(ReportArguments, TextsAFieldCanHoldAreSetAsGiven) {
    // Texts a field can hold: empty, a lone sign, a decimal comma, a leading plus, a trailing
    // mark, and the exponent form the program writes for the inch text of a very large length.
    const struct {
        const char* name;
        const char* field;
        const char* text;
    } rows[] = {
        {"empty", "nioFreq", ""},
        {"lone-sign", "nioMeasBW", "-"},
        {"decimal-comma", "nioFreq", "3,6"},
        {"leading-plus", "nioFreq", "+7.1"},
        {"trailing-mark", "nioCylDia", "50."},
        // a length from 1e36 up, as a carried inch text is written
        {"written-exponent-form", "nioCylDiaIn", " 1.0E+0040"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each text is given as NAME=TEXT without --as-typed. The field's line must then show it
        // exactly, even with the leading space of " 1.0E+0040", and the newlines searched for
        // around it make the whole line match.
        const ReportRun r = report({std::string(row.field) + "=" + row.text});
        // Only status 2 means refusal. The sheet may still end with another status because of what
        // it makes of the text.
        EXPECT_NE(r.status, 2) << r.err;
        EXPECT_NE(r.out.find("\n" + std::string(row.field) + " " + row.text + "\n"),
                  std::string::npos)
            << r.out;
    }
}

} // namespace
