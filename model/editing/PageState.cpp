/*
 * Holds the page's editing state in one Design (the sheet, its field editors, the result currency,
 * notes, link and entries) and turns the page's actions into sheet changes and status lines. Each
 * action runs through act, which counts the notes added during the run and builds the pending
 * status as JSON. Changes collect as dirty bits in the Design, and takeWritten drains them as line
 * records for the script. keep and bringBack store and restore copies of the Design, and open
 * replaces it with one read from a link's fragment.
 */
#include "model/editing/PageState.h"

#include "model/builder/StressFigures.h"
#include "model/editing/LinkWriter.h"
#include "model/editing/UnitText.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/StartUp.h"
#include "model/texts/FaultAdvice.h"
#include "model/texts/Marks.h"
#include "model/texts/MessageJson.h"
#include "model/texts/PageTexts.h"

#include <algorithm>

namespace dorvane {
namespace {

// A power text is taken when readPower parses it and checkPower's result for those watts tests
// false.
bool takesPower(std::string_view text) {
    const auto watts = readPower(text);
    return watts && !StressFigures::checkPower(*watts);
}

// A fault ends the handler, as in the window; the page learns whether one did.
template <class Handler> bool faults(RecordingNotifier& notes, Handler&& handler) {
    // Only a FloatingPointFault is caught: its box text is shown through the notes, and true tells
    // act that the run faulted.
    try {
        handler();
    } catch (const FloatingPointFault& fault) {
        notes.showFault(fault.boxText());
        return true;
    }
    return false;
}

// What a paste with a unit took, or why a paste was refused, in one line.
Message pasteTook(std::string_view number, std::string_view pasted) {
    // TRANSLATORS: the number a paste gave, then the text pasted.
    return Message(N_("Pasted %1$s from “%2$s”."))
        .number(std::string(number))
        .text(std::string(pasted));
}
// Only the first of the field's units is named; a field without units gets the plain sentence.
Message pasteRefused(Field field) {
    const auto units = unitsOf(field);
    if (units.empty())
        return Message(N_("Not pasted: this field takes a number."));
    return Message(N_("Not pasted: this field takes a number, with or without %s after it."))
        .text(std::string(units.front()));
}

// The status line as the page's script takes it: the line, and the advice
// under it when there is any.
std::string statusJson(const Message& line, std::string_view advice) {
    // The result has the form {"line":…} or {"line":…,"advice":…}; the advice is wrapped in a
    // Message of its own and added only when it is not empty.
    std::string json = "{\"line\":";
    appendMessageJson(json, line);
    if (!advice.empty()) {
        json += ",\"advice\":";
        appendMessageJson(json, Message(std::string(advice)));
    }
    return json + '}';
}

} // namespace

// Built once on the first call; the link reader checks incoming entries against these rules, and
// link() checks outgoing ones.
const std::vector<LinkReader::Entry>& PageState::linkEntries() {
    // The gap and the language join here as the page comes to write them.
    static const std::vector<LinkReader::Entry> entries = {{powerEntry, takesPower}};
    return entries;
}

// The sheet reports writes back to this Design, which keeps the editors and dirty bits in step;
// each editor starts with its field's decimals and the sheet's text.
PageState::Design::Design() {
    sheet.setListener(this);
    for (const auto& e : fieldEntries) {
        FieldEditor& editor = editors[index(e.field)];
        editor.setDecimals(e.decimals);
        editor.setText(sheet.text(e.field));
    }
}

// The copy's sheet listener is pointed at the copy, otherwise its writes would update the
// original's editors. Every field and label is marked dirty and unannounced, so takeWritten
// resends everything after bringBack: with 16 fields, dirtyFields becomes 0xFFFF. The link and
// notes are not carried over.
std::unique_ptr<PageState::Design> PageState::Design::copy() const {
    auto d = std::make_unique<Design>();
    d->sheet = sheet;
    d->sheet.setListener(d.get());
    d->currency = ResultCurrency(d->sheet, currency);
    d->editors = editors;
    d->entries = entries;
    d->dirtyFields = (1u << fieldCount) - 1;
    d->dirtyLabels = d->unannounced = (std::uint64_t{1} << labelCount) - 1;
    return d;
}

// Called by the sheet for each field it writes; the editor takes the new text, and the field's bit
// waits for takeWritten.
void PageState::Design::fieldWritten(Field field) {
    editors[index(field)].setText(sheet.text(field));
    dirtyFields |= 1u << index(field);
}

void PageState::Design::labelChanged(Label label) {
    dirtyLabels |= ResultCurrency::bit(label);
    unannounced |= ResultCurrency::bit(label);
}

PageState::PageState() : design_(std::make_unique<Design>()) {}

// run returns whether a fault ended it, and reported is whether any note was added during it. The
// texts of the new notes are joined with spaces for faultAdvice, and their messages are chained
// into one line.
template <class Run> void PageState::act(std::optional<Field> field, bool onExit, Run&& run) {
    RecordingNotifier& notes = design_->notes;
    const std::size_t before = notes.events.size();
    const bool faulted = run();
    const bool reported = notes.events.size() > before;
    design_->currency.ended(faulted, reported);
    // An empty status, rather than none, makes takeWritten send an 's' record that clears the
    // line; it is set only when the last record sent was not empty.
    if (!reported) {
        // An action that reports nothing ends the last report.
        if (shown_.statusShown)
            shown_.status = std::string();
        return;
    }
    std::string texts;
    std::optional<Message> said;
    for (std::size_t k = before; k < notes.events.size(); ++k) {
        (texts += texts.empty() ? "" : " ") += notes.events[k].text;
        Message one = reportedMessage(notes.events[k].text);
        said = said ? sentences(std::move(*said), std::move(one)) : std::move(one);
    }
    shown_.status =
        statusJson(statusText(std::move(*said), field, onExit, design_->currency.firstNotWritten()),
                   faultAdvice(texts, field));
}

// startUpBegins comes before the run; a value returned by runStartUp counts as a fault.
void PageState::startUp() {
    design_->currency.startUpBegins();
    act(std::nullopt, false,
        [&] { return runStartUp(design_->sheet, design_->notes).has_value(); });
}

// A fresh Design drops earlier edits, entries and the previous link, while kept_ copies stay. Each
// text from the link goes to both the sheet and its editor, and the page's entries go through
// setEntry, all before startUp runs.
void PageState::open(std::string_view fragment) {
    design_ = std::make_unique<Design>();
    design_->link.emplace(fragment, linkEntries());
    for (const auto& [field, text] : design_->link->texts()) {
        design_->sheet.setText(field, text);
        design_->editors[index(field)].setText(text);
    }
    for (const auto& [name, text] : design_->link->entries())
        setEntry(name, text);
    startUp();
}

bool PageState::edit(Field field, Edit edit, std::string_view text, int caret, int selStart,
                     int selEnd) {
    FieldEditor& editor = design_->editors[index(field)];
    // The page's caret and selection are applied first, so each edit works on what the page
    // showed.
    editor.setCaret(caret);
    editor.setSelection(selStart, selEnd);
    std::optional<Message> said;
    bool changed = false;
    switch (edit) {
    case Edit::type:
        changed = editor.type(text);
        break;
    case Edit::backspace:
        changed = editor.backspace();
        break;
    case Edit::deleteForward:
        changed = editor.deleteForward();
        break;
    case Edit::cut:
        changed = editor.cut();
        break;
    // When numberBeforeUnit finds a number, only that number is typed, and the line says what was
    // taken or why it was refused; otherwise the whole text is typed, and a line appears only on
    // refusal.
    case Edit::paste:
        // The page's paste replaces the selection, as typing does; a number
        // with the field's own unit after it gives the number.
        if (const auto number = numberBeforeUnit(text, unitsOf(field))) {
            changed = editor.type(*number);
            said = changed ? pasteTook(*number, text) : pasteRefused(field);
        } else {
            changed = editor.type(text);
            if (editor.refused())
                said = pasteRefused(field);
        }
        break;
    case Edit::replaceAll: // composed text, undo and redo: the whole text as if typed over it
        editor.setSelection(0, static_cast<int>(editor.text().size()));
        // An empty text becomes a backspace over the whole selection, which clears the field.
        changed = text.empty() ? editor.backspace() : editor.type(text);
        break;
    }
    // The page follows its platform: a refused key leaves the caret and
    // selection as they were (the window clears the selection).
    if (editor.refused()) {
        editor.setCaret(caret);
        editor.setSelection(selStart, selEnd);
    }
    // The sheet takes the editor's text before changeBegins and the handler run, so the handler
    // reads the new text.
    if (changed) {
        design_->sheet.setText(field, editor.text());
        design_->currency.changeBegins(field);
        act(field, false,
            [&] { return faults(design_->notes, [&] { design_->coupling.changed(field); }); });
    }
    // A report of the handler says more than what the paste took.
    if (said && !(changed && shown_.status && !shown_.status->empty()))
        shown_.status = statusJson(*said, {});
    return changed;
}

void PageState::exit(Field field) {
    design_->currency.exitBegins(field);
    act(field, true,
        [&] { return faults(design_->notes, [&] { design_->coupling.exited(field); }); });
}

// Runs the change handler again without an edit; the text stays as it is.
void PageState::rerun(Field field) {
    design_->currency.changeBegins(field);
    act(field, false,
        [&] { return faults(design_->notes, [&] { design_->coupling.changed(field); }); });
}

// The returned index into kept_ is the handle bringBack takes.
int PageState::keep() {
    kept_.push_back(design_->copy());
    return static_cast<int>(kept_.size()) - 1;
}

// An index outside kept_ does nothing. The kept design is copied again, so it stays as it was for
// later calls.
void PageState::bringBack(int kept) {
    if (kept < 0 || kept >= static_cast<int>(kept_.size()))
        return;
    design_ = kept_[static_cast<std::size_t>(kept)]->copy();
}

void PageState::setText(Field field, std::string text) {
    design_->editors[index(field)].setText(text);
    design_->sheet.setText(field, std::move(text));
}

// Each record is a kind letter, an index, a space, a text and a newline, for example "f3 7.1\n".
// The kinds are 'f' for a field, 'l' for a label, 'm' for a changed result state, 'i' for the
// invalid field, 'h' for the hint and 's' for the status.
std::string PageState::takeWritten() {
    std::string out;
    const auto append = [&](char kind, int i, std::string_view text) {
        out += kind;
        out += std::to_string(i);
        out += ' ';
        out += text;
        out += '\n';
    };
    Design& d = *design_;
    for (int i = 0; i < fieldCount; ++i)
        if (d.dirtyFields & (1u << i))
            append('f', i, d.sheet.text(static_cast<Field>(i)));
    for (int i = 0; i < labelCount; ++i)
        if (d.dirtyLabels & ResultCurrency::bit(static_cast<Label>(i)))
            append('l', i, d.sheet.text(static_cast<Label>(i)));
    // The dirty bits are cleared only after every record has been written, so each change is sent
    // once.
    d.dirtyFields = d.dirtyLabels = 0;
    bool hint = false;
    const auto states = d.currency.states();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const ResultState s = states[i];
        // The hint is on while any result state is earlierDesign.
        hint = hint || s == ResultState::earlierDesign;
        if (s != shown_.states[i])
            append('m', static_cast<int>(i),
                   std::to_string(static_cast<int>(shown_.states[i] = s)));
    }
    const auto invalid = d.currency.invalidField();
    // -1 means no invalid field; an 'i' record is sent only when this value differs from the one
    // last sent.
    const int invalidIndex = invalid ? static_cast<int>(*invalid) : -1;
    if (invalidIndex != shown_.invalid)
        append('i', shown_.invalid = invalidIndex, "");
    if (hint != shown_.hint)
        append('h', shown_.hint = hint, "");
    // A status is sent once, then reset; statusShown remembers whether the line now shown is
    // empty.
    if (shown_.status) {
        append('s', 0, *shown_.status);
        shown_.statusShown = !shown_.status->empty();
        shown_.status.reset();
    }
    // Clearing the notes here lets the next act count its new notes from zero.
    d.notes.events.clear();
    return out;
}

// Summarises the labels changed since the last summary, then clears them; the result is an empty
// string when there is no summary.
std::string PageState::takeSummary() {
    const auto summary = changeSummary(design_->sheet, design_->unannounced);
    design_->unannounced = 0;
    return summary ? messageJson(*summary) : std::string();
}

// The given JSON becomes the line as it stands, without advice.
void PageState::say(std::string_view messageJson) {
    shown_.status = "{\"line\":" + std::string(messageJson) + '}';
}

// An entry already set is returned first. Otherwise the text kept in the link for this name is
// claimed, which also removes the name from the notice, and a non-empty text is stored so that
// later claims find it among the entries.
std::string PageState::claim(std::string_view name) {
    auto& entries = design_->entries;
    const auto set = std::find_if(entries.begin(), entries.end(),
                                  [&](const auto& e) { return e.first == name; });
    if (set != entries.end())
        return set->second;
    // Another part's setting, kept in the link it came from.
    std::string text = design_->link ? design_->link->claim(name) : std::string();
    if (!text.empty())
        setEntry(name, text);
    return text;
}

// Replaces the text of an existing name, or appends a new one, so entries keep the order in which
// names first appeared.
void PageState::setEntry(std::string_view name, std::string text) {
    auto& entries = design_->entries;
    const auto set = std::find_if(entries.begin(), entries.end(),
                                  [&](const auto& e) { return e.first == name; });
    if (set != entries.end())
        set->second = std::move(text);
    else
        entries.emplace_back(std::string(name), std::move(text));
}

std::vector<Message> PageState::linkNotice() const {
    return design_->link ? design_->link->notice() : std::vector<Message>();
}

// Fields are written in fieldEntries order, then the entries; an entry with no rule in linkEntries
// is written as it stands.
std::string PageState::link() const {
    LinkWriter writer;
    for (const auto& e : fieldEntries)
        writer.add(e.name, design_->sheet.text(e.field));
    const auto& entries = linkEntries();
    for (const auto& entry : design_->entries) {
        const auto known =
            std::find_if(entries.begin(), entries.end(),
                         [&](const LinkReader::Entry& e) { return e.name == entry.first; });
        // A text its rule refuses would only come back as a notice.
        if (known == entries.end() || known->takes(entry.second))
            writer.add(entry.first, entry.second);
    }
    return writer.fragment();
}

} // namespace dorvane
