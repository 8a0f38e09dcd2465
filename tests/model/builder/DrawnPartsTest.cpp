// The drawing's list of the results each part shows, against the drawing:
// a result changed under the sheet changes the texts of exactly the parts
// that list it.
#include "model/builder/ScaleDrawing.h"

#include "model/sheet/DesignSheet.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/StartUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

// The contents of every text element in one part's group, in order: the
// group runs from its opening to the next part's, or to the document's end.
std::vector<std::string> partTexts(const std::string& svg, std::string_view group) {
    const std::size_t begin = svg.find("<g id=\"" + std::string(group) + "\">");
    EXPECT_NE(begin, std::string::npos) << group;
    std::size_t end = svg.size();
    for (const DrawnPart& other : drawnParts()) {
        const std::size_t at = svg.find("<g id=\"" + std::string(other.group) + "\">");
        if (at > begin && at < end)
            end = at;
    }
    std::vector<std::string> texts;
    for (std::size_t at = svg.find("<text", begin); at < end; at = svg.find("<text", at + 1)) {
        const std::size_t open = svg.find('>', at) + 1;
        texts.push_back(svg.substr(open, svg.find("</text>", open) - open));
    }
    return texts;
}

TEST(DrawnParts, EachPartListsExactlyTheResultsItShows) {
    DesignSheet sheet;
    RecordingNotifier notes;
    ASSERT_FALSE(runStartUp(sheet, notes));
    const std::string before = scaleDrawingSvg(sheet);
    for (const auto& e : labelEntries) {
        SCOPED_TRACE(std::string(e.name));
        DesignSheet changed = sheet;
        // another value in every decimal the label shows
        changed.write(e.label, sheet.value(e.label) * 1.5 + 1.11);
        const std::string after = scaleDrawingSvg(changed);
        for (const DrawnPart& part : drawnParts()) {
            const bool listed = std::ranges::find(part.results, e.label) != part.results.end();
            EXPECT_EQ(partTexts(before, part.group) != partTexts(after, part.group), listed)
                << part.name;
        }
    }
}

} // namespace

// A text that is no markup stays text: markup characters escaped, bytes that
// are no UTF-8 and control characters, which XML cannot hold, as U+FFFD. The
// report tool refuses such a field text, so the drawing is asked directly.
TEST(ScaleDrawing, TextsThatAreNoMarkupStayText) {
    DesignSheet sheet;
    sheet.setText(Field::nioCylDia, "5<&>\"'\x01\xff");
    RecordingNotifier notes;
    runStartUp(sheet, notes);
    const std::string svg = scaleDrawingSvg(sheet);
    EXPECT_NE(svg.find(">5&lt;&amp;&gt;&quot;&apos;\xEF\xBF\xBD\xEF\xBF\xBD mm / "),
              std::string::npos);
}
