#include "model/texts/PageTexts.h"

#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/WindowLayout.h"

#include <algorithm>
#include <iterator>

namespace dorvane {
namespace {

struct Words {
    std::string_view shown, spoken;
};

// The groups by what they hold; the unit is said with each entry.
constexpr Words groupWords[] = {
    {"GroupBox1", N_("Cylinder")},     {"GroupBox2", N_("Tuning coil")},
    {"GroupBox3", N_("Phasing coil")}, {"GroupBox4", N_("Source coil")},
    {"GroupBox6", N_("Cylinder")},     {"GroupBox7", N_("Tuning coil")},
    {"GroupBox8", N_("Antenna")},      {"GroupBox9", N_("Phasing coil")},
    {"GroupBox10", N_("Source coil")},
};

// Each caption as it is said: in lower case, and in full where the window
// abbreviates it or would repeat its group.
constexpr Words captionWords[] = {
    {"Length/Diameter", N_("length to diameter ratio")},
    {"Cylinder diameter", N_("cylinder diameter")},
    {"Frequency", N_("frequency")},
    {"Coil diameter", N_("coil diameter")},
    {"Wire diameter", N_("wire diameter")},
    {"Spacing", N_("spacing")},
    {"Xc at R=50ohm", N_("reactance at 50 ohms")},
    {"Measured Band Width", N_("measured bandwidth")},
    {"Cylinder length", N_("cylinder length")},
    {"Cylinder C", N_("cylinder capacitance")},
    {"Xc", N_("reactance")},
    {"Tuning coil", N_("inductance")},
    {"Number of turns", N_("number of turns")},
    {"Coil length", N_("coil length")},
    {"Cylinder wire C", N_("cylinder wire capacitance")},
    {"Estimated coil C", N_("estimated coil capacitance")},
    {"Total C", N_("total capacitance")},
    {"Turns per cm", N_("turns per cm")},
    {"Wire length", N_("wire length")},
    {"Phasing coil turns", N_("phasing coil turns")},
    {"Required L", N_("required inductance")},
    {"Coil turns", N_("coil turns")},
    {"Turns per inch", N_("turns per inch")},
    {"RF resistance in coil", N_("RF resistance in the coil")},
    {"Estimated Band Width", N_("estimated bandwidth")},
    {"Estimated Q", N_("estimated Q")},
    {"Calculated antenna efficiency", N_("calculated antenna efficiency")},
    {"Radiation resistance", N_("radiation resistance")},
};

constexpr Words unitWords[] = {
    {"mm", N_("millimetres")},  {"inch", N_("inches")},   {"MHz", N_("megahertz")},
    {"kHz", N_("kilohertz")},   {"ohm", N_("ohms")},      {"Ohms", N_("ohms")},
    {"uH", N_("microhenries")}, {"pF", N_("picofarads")}, {"pF d", N_("picofarads")},
    {"%", N_("per cent")},      {"dB", N_("decibels")},
};

template <std::size_t N> std::string_view lookUp(const Words (&table)[N], std::string_view shown) {
    const auto* w = std::find_if(std::begin(table), std::end(table),
                                 [&](const Words& e) { return e.shown == shown; });
    return w == std::end(table) ? shown : w->spoken;
}

Message spoken(std::string_view group, std::string_view leftText, std::string_view rightText) {
    if (rightText.empty())
        // TRANSLATORS: a name a screen reader reads: the group, then the caption.
        return Message(NC_("spoken name", "%1$s, %2$s"))
            .message(Message(std::string(lookUp(groupWords, group))))
            .message(Message(std::string(lookUp(captionWords, leftText))));
    // TRANSLATORS: a name a screen reader reads: the group, the caption, the unit.
    return Message(NC_("spoken name", "%1$s, %2$s, %3$s"))
        .message(Message(std::string(lookUp(groupWords, group))))
        .message(Message(std::string(lookUp(captionWords, leftText))))
        .message(Message(std::string(lookUp(unitWords, rightText))));
}

constexpr std::uint32_t bit(Label label) {
    return std::uint32_t{1} << static_cast<int>(label);
}

} // namespace

Message spokenName(Field field) {
    const FieldLayout& f = layoutOf(field);
    return spoken(f.group, f.leftText, f.rightText);
}

Message spokenName(Label label) {
    const LabelLayout& l = layoutOf(label);
    return spoken(l.group, l.leftText, l.rightText);
}

Message reportedMessage(const std::string& windowText) {
    using Kind = FloatingPointFault::Kind;
    for (Kind kind : {Kind::InvalidOperation, Kind::DivisionByZero, Kind::Overflow})
        if (FloatingPointFault(kind).boxText() == windowText)
            // TRANSLATORS: a fault's message as its box shows it, a sentence.
            return Message(NC_("full stop", "%s."))
                .message(Message(FloatingPointFault::message(kind)));
    return Message(windowText);
}

Message reportedClause(const std::string& windowText) {
    using Kind = FloatingPointFault::Kind;
    for (Kind kind : {Kind::InvalidOperation, Kind::DivisionByZero, Kind::Overflow})
        if (FloatingPointFault(kind).boxText() == windowText)
            return Message(FloatingPointFault::message(kind));
    if (windowText.ends_with('.'))
        return Message(windowText.substr(0, windowText.size() - 1));
    return Message(windowText);
}

Message sentences(Message first, Message second) {
    // TRANSLATORS: two sentences one after the other.
    return Message(NC_("sentences", "%1$s %2$s"))
        .message(std::move(first))
        .message(std::move(second));
}

Message statusText(Message reported, std::optional<Field> field, bool onExit,
                   std::optional<Label> firstNotWritten) {
    Message line = !field   ? Message(N_("%s On opening the design.")).message(std::move(reported))
                   : onExit ? Message(N_("%s On leaving %s."))
                                  .message(std::move(reported))
                                  .message(spokenName(*field))
                            : Message(N_("%s While editing %s."))
                                  .message(std::move(reported))
                                  .message(spokenName(*field));
    if (!firstNotWritten)
        return line;
    return Message(N_("%s Not calculated: %s, and the results after it."))
        .message(std::move(line))
        .message(spokenName(*firstNotWritten));
}

std::string_view stateWords(ResultState state) {
    switch (state) {
    case ResultState::notWritten:
        return N_("not calculated");
    case ResultState::pending:
        return N_("not current");
    case ResultState::earlierDesign:
        return N_("for an earlier design");
    case ResultState::current:
        break;
    }
    return "";
}

std::optional<Message> changeSummary(const DesignSheet& sheet, std::uint32_t labels) {
    std::optional<Message> list;
    for (const auto& e : labelEntries) {
        if (!(labels & bit(e.label)))
            continue;
        // TRANSLATORS: one result in the summary: its name, then its figure.
        Message item = Message(NC_("summary", "%1$s: %2$s"))
                           .message(spokenName(e.label))
                           .number(sheet.text(e.label));
        // TRANSLATORS: the summary's results one after the other.
        list = list ? Message(NC_("summary", "%1$s; %2$s"))
                          .message(std::move(*list))
                          .message(std::move(item))
                    : std::move(item);
    }
    if (!list)
        return std::nullopt;
    return Message(N_("Results: %s.")).message(std::move(*list));
}

Message designTitle(const DesignSheet& sheet) {
    // TRANSLATORS: the tab's title: the program, the frequency, the cylinder diameter.
    return Message(N_("Dorvane · %1$s MHz · %2$s mm"))
        .number(sheet.text(Field::nioFreq))
        .number(sheet.text(Field::nioCylDia));
}

} // namespace dorvane
