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

// The caption as it is said is the entry's: in lower case, and in full where
// the window abbreviates it or would repeat its group.
Message spoken(std::string_view group, std::string_view caption, std::string_view unit) {
    if (unit.empty())
        // TRANSLATORS: a name a screen reader reads: the group, then the caption.
        return Message(NC_("spoken name", "%1$s, %2$s"))
            .message(Message(std::string(lookUp(groupWords, group))))
            .message(Message(std::string(caption)));
    // TRANSLATORS: a name a screen reader reads: the group, the caption, the unit.
    return Message(NC_("spoken name", "%1$s, %2$s, %3$s"))
        .message(Message(std::string(lookUp(groupWords, group))))
        .message(Message(std::string(caption)))
        .message(Message(std::string(lookUp(unitWords, unit))));
}

} // namespace

Message spokenName(Field field) {
    const FieldEntry& e = entry(field);
    return spoken(layoutOf(field).group, e.spoken, e.unit);
}

Message spokenName(Label label) {
    const LabelEntry& e = entry(label);
    return spoken(layoutOf(label).group, e.spoken, e.unit);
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
        if (!(labels & bitOf(e.label)))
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
