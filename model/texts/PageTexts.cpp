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
    // TRANSLATORS: how a screen reader names a group of the sheet, first in a field's spoken name
    // ("Cylinder, cylinder diameter, millimetres"): the cylinders' group. One word.
    {"GroupBox1", N_("Cylinder")},
    // TRANSLATORS: how a screen reader names a group of the sheet, first in a field's spoken name:
    // the tuning (loading) coil's group. One or two words.
    {"GroupBox2", N_("Tuning coil")},
    // TRANSLATORS: how a screen reader names a group of the sheet, first in a field's spoken name:
    // the phasing coil's group (the coil between the cylinders). One or two words.
    {"GroupBox3", N_("Phasing coil")},
    // TRANSLATORS: how a screen reader names a group of the sheet, first in a field's spoken name:
    // the source coil's group (the series matching coil at the feed). One or two words.
    {"GroupBox4", N_("Source coil")},
    {"GroupBox6", N_("Cylinder")},
    {"GroupBox7", N_("Tuning coil")},
    // TRANSLATORS: how a screen reader names a group of the sheet, first in a field's spoken name:
    // the group of the antenna's rough figures (bandwidth, Q, efficiency). One word.
    {"GroupBox8", N_("Antenna")},
    {"GroupBox9", N_("Phasing coil")},
    {"GroupBox10", N_("Source coil")},
};

constexpr Words unitWords[] = {
    // TRANSLATORS: how a screen reader says a unit, last in a field's spoken name, written out in
    // full: millimetres.
    {"mm", N_("millimetres")},
    // TRANSLATORS: how a screen reader says a unit, written out in full: inches.
    {"inch", N_("inches")},
    // TRANSLATORS: how a screen reader says a unit, written out in full: megahertz.
    {"MHz", N_("megahertz")},
    // TRANSLATORS: how a screen reader says a unit, written out in full: kilohertz.
    {"kHz", N_("kilohertz")},
    // TRANSLATORS: how a screen reader says a unit, written out in full: ohms.
    {"ohm", N_("ohms")},
    {"Ohms", N_("ohms")},
    // TRANSLATORS: how a screen reader says a unit, written out in full: microhenries.
    {"uH", N_("microhenries")},
    // TRANSLATORS: how a screen reader says a unit, written out in full: picofarads.
    {"pF", N_("picofarads")},
    {"pF d", N_("picofarads")},
    // TRANSLATORS: how a screen reader says a unit, written out in full: per cent.
    {"%", N_("per cent")},
    // TRANSLATORS: how a screen reader says a unit, written out in full: decibels.
    {"dB", N_("decibels")},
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
        // TRANSLATORS: a name a screen reader reads for a field or result: %1$s the group
        // ("Cylinder"), %2$s the caption ("length to diameter ratio").
        return Message(NC_("spoken name", "%1$s, %2$s"))
            .message(Message(std::string(lookUp(groupWords, group))))
            .message(Message(std::string(caption)));
    // TRANSLATORS: a name a screen reader reads for a field or result: %1$s the group ("Cylinder"),
    // %2$s the caption ("cylinder diameter"), %3$s the unit ("millimetres").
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
            // TRANSLATORS: a fault's message as the window's box shows it, as a sentence: %s is the
            // fault ("Floating point overflow").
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
    // TRANSLATORS: two sentences one after the other, as in the status line.
    return Message(NC_("sentences", "%1$s %2$s"))
        .message(std::move(first))
        .message(std::move(second));
}

Message statusText(Message reported, std::optional<Field> field, bool onExit,
                   std::optional<Label> firstNotWritten) {
    // TRANSLATORS: the status line after a fault: %s is the fault ("Floating point division by
    // zero."); it happened as the design opened. Short.
    Message line = !field ? Message(N_("%s On opening the design.")).message(std::move(reported))
                   // TRANSLATORS: the status line after a fault: the first %s is the fault
                   // ("Floating point division by zero."), the second the field's spoken name
                   // ("Cylinder, frequency, megahertz"); it happened on leaving that field. Short.
                   : onExit ? Message(N_("%s On leaving %s."))
                                  .message(std::move(reported))
                                  .message(spokenName(*field))
                            // TRANSLATORS: the status line after a fault: the first %s is the
                            // fault, the second the field's spoken name ("Cylinder, frequency,
                            // megahertz"); it happened while typing in that field. Short.
                            : Message(N_("%s While editing %s."))
                                  .message(std::move(reported))
                                  .message(spokenName(*field));
    if (!firstNotWritten)
        return line;
    // TRANSLATORS: the status line after a fault: the first %s is the line so far, the second the
    // spoken name of the first result the calculation did not reach; it and all later results are
    // left as they were. Short.
    return Message(N_("%s Not calculated: %s, and the results after it."))
        .message(std::move(line))
        .message(spokenName(*firstNotWritten));
}

std::string_view stateWords(ResultState state) {
    switch (state) {
    case ResultState::notWritten:
        // TRANSLATORS: said by a screen reader after a result left as it was because the
        // calculation stopped before it; shown struck through. Two or three words.
        return N_("not calculated");
    case ResultState::pending:
        // TRANSLATORS: said by a screen reader after a result that belongs to earlier values of the
        // fields (typing goes on). Two or three words.
        return N_("not current");
    case ResultState::earlierDesign:
        // TRANSLATORS: said by a screen reader after the radiation resistance and efficiency when
        // they belong to an earlier design. A few words.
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
        // TRANSLATORS: one result in what a screen reader says of the results that changed: %1$s
        // its spoken name, %2$s its figure.
        Message item = Message(NC_("summary", "%1$s: %2$s"))
                           .message(spokenName(e.label))
                           .number(sheet.text(e.label));
        // TRANSLATORS: the results that changed, one after the other, in what a screen reader says;
        // the figures may hold a decimal comma, so keep a separator that is no comma.
        list = list ? Message(NC_("summary", "%1$s; %2$s"))
                          .message(std::move(*list))
                          .message(std::move(item))
                    : std::move(item);
    }
    if (!list)
        return std::nullopt;
    // TRANSLATORS: what a screen reader says when results changed while typing: %s lists them
    // ("Cylinder, cylinder length, millimetres: 652.8; ..."). Short.
    return Message(N_("Results: %s.")).message(std::move(*list));
}

Message designTitle(const DesignSheet& sheet) {
    // TRANSLATORS: the browser tab's title: the program's name (keep it), %1$s the frequency in
    // MHz, %2$s the cylinder diameter in mm.
    return Message(N_("Dorvane · %1$s MHz · %2$s mm"))
        .number(sheet.text(Field::nioFreq))
        .number(sheet.text(Field::nioCylDia));
}

} // namespace dorvane
