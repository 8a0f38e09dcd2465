#include "model/session/PageState.h"

#include "model/builder/StressFigures.h"
#include "model/editing/LinkWriter.h"
#include "model/editing/UnitText.h"
#include "model/texts/FaultAdvice.h"
#include "model/texts/Marks.h"
#include "model/texts/MessageJson.h"
#include "model/texts/PageTexts.h"

#include <algorithm>

namespace dorvane {
namespace {

bool takesPower(std::string_view text) {
    const auto watts = readPower(text);
    return watts && !StressFigures::checkPower(*watts);
}

// What a paste with a unit took, or why a paste was refused, in one line.
Message pasteTook(std::string_view number, std::string_view pasted) {
    // TRANSLATORS: in the status line after a paste into a field: %1$s the number taken, %2$s the
    // text pasted (in quotes, use the language's quotation marks). Short.
    return Message(N_("Pasted %1$s from “%2$s”."))
        .number(std::string(number))
        .text(std::string(pasted));
}
Message pasteRefused(Field field) {
    const auto units = unitsOf(field);
    if (units.empty())
        // TRANSLATORS: in the status line when a paste into a field was refused: what was pasted is
        // no number. Short.
        return Message(N_("Not pasted: this field takes a number."));
    // TRANSLATORS: in the status line when a paste into a field was refused: %s is the field's unit
    // (e.g. "mm"), which may follow the number. Short.
    return Message(N_("Not pasted: this field takes a number, with or without %s after it."))
        .text(std::string(units.front()));
}

// The status line as the page's script takes it: the line, and the advice
// under it when there is any.
std::string statusJson(const Message& line, std::string_view advice) {
    std::string json = "{\"line\":";
    appendMessageJson(json, line);
    if (!advice.empty()) {
        json += ",\"advice\":";
        appendMessageJson(json, Message(std::string(advice)));
    }
    return json + '}';
}

} // namespace

const std::vector<LinkReader::Entry>& PageState::linkEntries() {
    // The gap and the language join here as the page comes to write them.
    static const std::vector<LinkReader::Entry> entries = {{powerEntry, takesPower}};
    return entries;
}

PageState::PageState() {
    session_.setListener(this);
}

PageState::~PageState() {
    session_.setListener(nullptr);
}

void PageState::fieldWritten(Field field) {
    dirtyFields_ |= 1u << static_cast<unsigned>(field);
}

void PageState::labelChanged(Label label) {
    dirtyLabels_ |= ResultCurrency::bit(label);
    unannounced_ |= ResultCurrency::bit(label);
}

// An action that reports nothing ends the last report.
void PageState::showReports() {
    const auto& reports = session_.standingReports();
    if (reports.empty()) {
        if (shown_.statusShown)
            shown_.status = std::string();
        return;
    }
    std::string texts;
    std::optional<Message> said;
    for (const auto& r : reports) {
        (texts += texts.empty() ? "" : " ") += r.text;
        Message one = reportedMessage(r.text);
        said = said ? sentences(std::move(*said), std::move(one)) : std::move(one);
    }
    const Session::Report& first = reports.front();
    shown_.status =
        statusJson(statusText(std::move(*said), first.field, first.where == Session::Where::exit,
                              session_.currency().firstNotWritten()),
                   faultAdvice(texts, first.field));
}

void PageState::startUp() {
    session_.startUp();
    showReports();
}

void PageState::open(std::string_view fragment, bool asStep) {
    session_.renew(asStep);
    link_.emplace(fragment, linkEntries());
    for (const auto& [field, text] : link_->texts())
        session_.setText(field, text);
    for (const auto& [name, text] : link_->entries())
        session_.setEntry(name, text);
    startUp();
}

bool PageState::edit(Field field, Edit edit, std::string_view text, int caret, int selStart,
                     int selEnd) {
    std::optional<Message> said;
    const bool changed = session_.edit(field, [&](FieldEditor& editor) {
        editor.setCaret(caret);
        editor.setSelection(selStart, selEnd);
        bool altered = false;
        switch (edit) {
        case Edit::type:
            altered = editor.type(text);
            break;
        case Edit::backspace:
            altered = editor.backspace();
            break;
        case Edit::deleteForward:
            altered = editor.deleteForward();
            break;
        case Edit::cut:
            altered = editor.cut();
            break;
        case Edit::paste:
            // The page's paste replaces the selection, as typing does; a number
            // with the field's own unit after it gives the number.
            if (const auto number = numberBeforeUnit(text, unitsOf(field))) {
                altered = editor.type(*number);
                said = altered ? pasteTook(*number, text) : pasteRefused(field);
            } else {
                altered = editor.type(text);
                if (editor.refused())
                    said = pasteRefused(field);
            }
            break;
        case Edit::replaceAll: // composed text: the whole text as if typed over it
            editor.setSelection(0, static_cast<int>(editor.text().size()));
            altered = text.empty() ? editor.backspace() : editor.type(text);
            break;
        }
        // The page follows its platform: a refused key leaves the caret and
        // selection as they were (the window clears the selection).
        if (editor.refused()) {
            editor.setCaret(caret);
            editor.setSelection(selStart, selEnd);
        }
        return altered;
    });
    if (changed)
        showReports();
    // A report of the handler says more than what the paste took.
    if (said && !(changed && shown_.status && !shown_.status->empty()))
        shown_.status = statusJson(*said, {});
    return changed;
}

void PageState::exit(Field field) {
    session_.exit(field);
    showReports();
}

void PageState::rerun(Field field) {
    session_.rerun(field);
    showReports();
}

bool PageState::undo() {
    if (!session_.undo())
        return false;
    showReports();
    return true;
}

bool PageState::redo() {
    if (!session_.redo())
        return false;
    showReports();
    return true;
}

void PageState::setText(Field field, std::string text) {
    session_.setText(field, std::move(text));
}

std::string PageState::takeWritten() {
    std::string out;
    const auto append = [&](char kind, int i, std::string_view text) {
        out += kind;
        out += std::to_string(i);
        out += ' ';
        out += text;
        out += '\n';
    };
    const DesignSheet& sheet = session_.sheet();
    for (int i = 0; i < fieldCount; ++i)
        if (dirtyFields_ & (1u << i))
            append('f', i, sheet.text(static_cast<Field>(i)));
    for (int i = 0; i < labelCount; ++i)
        if (dirtyLabels_ & ResultCurrency::bit(static_cast<Label>(i)))
            append('l', i, sheet.text(static_cast<Label>(i)));
    dirtyFields_ = dirtyLabels_ = 0;
    bool hint = false;
    const auto states = currency().states();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const ResultState s = states[i];
        hint = hint || s == ResultState::earlierDesign;
        if (s != shown_.states[i])
            append('m', static_cast<int>(i),
                   std::to_string(static_cast<int>(shown_.states[i] = s)));
    }
    const auto invalid = currency().invalidField();
    const int invalidIndex = invalid ? static_cast<int>(*invalid) : -1;
    if (invalidIndex != shown_.invalid)
        append('i', shown_.invalid = invalidIndex, "");
    if (hint != shown_.hint)
        append('h', shown_.hint = hint, "");
    if (shown_.status) {
        append('s', 0, *shown_.status);
        shown_.statusShown = !shown_.status->empty();
        shown_.status.reset();
    }
    session_.clearReports();
    return out;
}

std::string PageState::takeSummary() {
    const auto summary = changeSummary(session_.sheet(), unannounced_);
    unannounced_ = 0;
    return summary ? messageJson(*summary) : std::string();
}

void PageState::say(std::string_view messageJson) {
    shown_.status = "{\"line\":" + std::string(messageJson) + '}';
}

std::string PageState::claim(std::string_view name) {
    if (const std::string* set = session_.entryText(name))
        return *set;
    // Another part's setting, kept in the link it came from.
    std::string text = link_ ? link_->claim(name) : std::string();
    if (!text.empty())
        session_.setEntry(name, text);
    return text;
}

void PageState::setEntry(std::string_view name, std::string text) {
    session_.setEntry(name, std::move(text));
}

void PageState::typeEntry(std::string_view name, std::string text) {
    session_.typeEntry(name, std::move(text));
}

std::vector<Message> PageState::linkNotice() const {
    return link_ ? link_->notice() : std::vector<Message>();
}

std::string PageState::link() const {
    LinkWriter writer;
    for (const auto& e : fieldEntries)
        writer.add(e.name, session_.sheet().text(e.field));
    const auto& entries = linkEntries();
    for (const auto& entry : session_.entries()) {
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
