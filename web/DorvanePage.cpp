// The model as the web page sees it: one design sheet with its field editors,
// the window's handlers, and the page's bookkeeping of what its results
// reflect, exported as plain C functions for the page's script. Nothing is
// computed here; every rule and every text lives in model/.
#include "model/editing/FieldEditor.h"
#include "model/editing/LinkReader.h"
#include "model/editing/PageTexts.h"
#include "model/editing/ResultCurrency.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignSheet.h"
#include "model/sheet/FieldCoupling.h"
#include "model/sheet/RecordingNotifier.h"
#include "model/sheet/SheetListener.h"
#include "model/sheet/StartUp.h"
#include "model/sheet/WindowLayout.h"
#include "web/JsonText.h"
#include "web/PageSheet.h"

#include <emscripten/emscripten.h>

#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

using namespace dorvane;

namespace {

// The edits the page hands over; the page's script reads these codes from
// the layout, so both sides use one list.
enum Edit { typeText, backspace, deleteForward, cut, paste, replaceAll };
constexpr const char* editNames[] = {"type", "backspace", "deleteForward",
                                     "cut",  "paste",     "replaceAll"};
static_assert(std::size(editNames) == replaceAll + 1, "a name for every edit code");

class Page : public SheetListener {
public:
    Page() {
        sheet.setListener(this);
        for (const auto& e : fieldEntries) {
            FieldEditor& editor = editors[index(e.field)];
            editor.setDecimals(e.decimals);
            editor.setText(sheet.text(e.field));
        }
    }

    void fieldWritten(Field field) override {
        editors[index(field)].setText(sheet.text(field));
        dirtyFields |= 1u << index(field);
    }
    void labelChanged(Label label) override {
        dirtyLabels |= ResultCurrency::bit(label);
        unannounced |= ResultCurrency::bit(label);
    }
    void labelStored(Label label) override { currency.stored(label); }

    void startUp() {
        currency.startUpBegins();
        act(std::nullopt, false, [&] { return runStartUp(sheet, notes).has_value(); });
    }
    void changed(Field field) {
        sheet.setText(field, editors[index(field)].text());
        currency.changeBegins(field);
        act(field, false, [&] { return faults([&] { coupling.changed(field); }); });
    }
    void exited(Field field) {
        currency.exitBegins(field);
        act(field, true, [&] { return faults([&] { coupling.exited(field); }); });
    }

    void takeShownFrom(const Page& other) {
        shownStates = other.shownStates;
        shownInvalid = other.shownInvalid;
        shownHint = other.shownHint;
        statusShown = other.statusShown;
    }

    static std::size_t index(Field f) { return static_cast<std::size_t>(f); }

    DesignSheet sheet;
    RecordingNotifier notes;
    FieldCoupling coupling{sheet, notes};
    ResultCurrency currency{sheet};
    std::array<FieldEditor, fieldCount> editors;
    std::unique_ptr<LinkReader> link;
    unsigned dirtyFields = 0;
    std::uint32_t dirtyLabels = 0, unannounced = 0;
    // What the page was last told, so only changes are handed over.
    std::array<ResultState, labelCount> shownStates{};
    int shownInvalid = -1;
    bool shownHint = false;
    // A new status line not yet handed over; empty to clear the one shown.
    std::optional<std::string> status;
    bool statusShown = false;
    std::string lastFault; // the box text of the last fault, for what reads the results

private:
    // A fault ends the handler, as in the window; the page learns whether one did.
    template <class Handler> bool faults(Handler&& handler) {
        try {
            handler();
        } catch (const FloatingPointFault& fault) {
            notes.showFault(fault.boxText());
            lastFault = fault.boxText();
            return true;
        }
        return false;
    }

    template <class Run> void act(std::optional<Field> field, bool onExit, Run&& run) {
        const std::size_t before = notes.events.size();
        const bool faulted = run();
        const bool reported = notes.events.size() > before;
        currency.ended(faulted, reported);
        if (!reported) {
            // An action that reports nothing ends the last report.
            if (statusShown)
                status = std::string();
            return;
        }
        std::string texts;
        for (std::size_t k = before; k < notes.events.size(); ++k)
            (texts += texts.empty() ? "" : " ") += notes.events[k].text;
        status = statusText(texts, field, onExit, currency.firstNotWritten());
    }
};

Page* page = nullptr;
std::string out; // the last string handed to the script

Field fieldAt(int i) {
    return static_cast<Field>(i);
}
Label labelAt(int i) {
    return static_cast<Label>(i);
}
bool validField(int i) {
    return i >= 0 && i < fieldCount;
}
bool validLabel(int i) {
    return i >= 0 && i < labelCount;
}

// One field's or label's members, open for the caller's own to follow.
void appendEntry(std::string& json, bool& first, int index, std::string_view id, const char* group,
                 const char* leftText, const char* rightText, const std::string& spoken, int x,
                 int y) {
    json += first ? "{" : ",{";
    first = false;
    json += "\"index\":" + std::to_string(index) + ",\"id\":";
    appendJsonString(json, id);
    json += ",\"group\":";
    appendJsonString(json, group);
    json += ",\"left\":";
    appendJsonString(json, leftText);
    json += ",\"right\":";
    appendJsonString(json, rightText);
    json += ",\"name\":";
    appendJsonString(json, accessibleName(leftText, rightText));
    json += ",\"spoken\":";
    appendJsonString(json, spoken);
    json += ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y);
}

// A state as the page's markup marks a result (data-state); none for current.
const char* stateName(ResultState state) {
    switch (state) {
    case ResultState::current:
        return "";
    case ResultState::notWritten:
        return "not-written";
    case ResultState::pending:
        return "pending";
    case ResultState::earlierDesign:
        return "earlier";
    }
    return "";
}

// What the page's script needs of the model beside the sheet itself.
void appendPageConstants(std::string& json) {
    json += "\"page\":{\"edits\":{";
    for (int k = 0; k <= replaceAll; ++k) {
        json += k ? "," : "";
        appendJsonString(json, editNames[k]);
        json += ':' + std::to_string(k);
    }
    json += "},\"fieldCount\":" + std::to_string(fieldCount);
    json += ",\"maxLength\":" + std::to_string(FieldEditor::maxLength);
    json += ",\"overflowText\":";
    appendJsonString(json, overflowText);
    json += ",\"labelTextInset\":" + std::to_string(labelTextInset);
    // By state code: the words read out, and the names the markup and style carry.
    const auto byState = [&](const char* key, auto text) {
        json += std::string(",\"") + key + "\":[";
        for (auto s : {ResultState::current, ResultState::notWritten, ResultState::pending,
                       ResultState::earlierDesign}) {
            json += s == ResultState::current ? "" : ",";
            appendJsonString(json, text(s));
        }
        json += ']';
    };
    byState("states", stateWords);
    byState("stateNames", stateName);
    json += ",\"efficiencyHint\":";
    appendJsonString(json, efficiencyHint);
    json += "}";
}

} // namespace

const DesignSheet& pageSheet() {
    return page->sheet;
}

std::optional<std::string> pageSheetFault() {
    if (!page->currency.firstNotWritten())
        return std::nullopt;
    return page->lastFault;
}

extern "C" {

// A fresh sheet with the defaults, before any calculation.
EMSCRIPTEN_KEEPALIVE void dv_reset() {
    delete page;
    page = new Page;
}

// The start-up sequence: the design pass, then the efficiency evaluation.
EMSCRIPTEN_KEEPALIVE void dv_start_up() {
    page->startUp();
}

// A fresh sheet with a link's texts, then the start-up. The ignored entries
// wait for dv_link_notice; names that are no field for dv_link_claim.
EMSCRIPTEN_KEEPALIVE void dv_open(const char* fragment) {
    // The page still shows the old design's marks and status line: the new
    // sheet hands over what differs from them, so none of them outlives it.
    const std::unique_ptr<Page> old(page);
    page = new Page;
    if (old)
        page->takeShownFrom(*old);
    page->link = std::make_unique<LinkReader>(fragment);
    for (const auto& [field, text] : page->link->texts()) {
        page->sheet.setText(field, text);
        page->editors[Page::index(field)].setText(text);
    }
    page->startUp();
}

EMSCRIPTEN_KEEPALIVE const char* dv_link_claim(const char* name) {
    out = page->link ? page->link->claim(name) : std::string();
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* dv_link_notice() {
    out = page->link ? page->link->notice() : std::string();
    return out.c_str();
}

// The groups, fields and labels with names, captions, units and decimals,
// and the constants the page's script shares with the model.
EMSCRIPTEN_KEEPALIVE const char* dv_layout() {
    out = "{\"groups\":[";
    bool first = true;
    for (const auto& g : groupLayouts) {
        if (!g.caption)
            continue;
        out += first ? "" : ",";
        first = false;
        out += "{\"name\":";
        appendJsonString(out, g.name);
        out += ",\"caption\":";
        appendJsonString(out, g.caption);
        // A group across the whole window, as the antenna characteristics are.
        out += std::string(",\"wide\":") + (10 * g.width > 9 * clientWidth ? "true" : "false");
        out += ",\"left\":" + std::to_string(g.left) + ",\"top\":" + std::to_string(g.top) + "}";
    }
    out += "],\"fields\":[";
    first = true;
    for (const auto& f : fieldLayouts) {
        appendEntry(out, first, static_cast<int>(f.field), entry(f.field).name, f.group, f.leftText,
                    f.rightText, spokenName(f.field), f.left, f.top);
        out += std::string(",\"exit\":") + (f.hasExit ? "true" : "false") + "}";
    }
    out += "],\"labels\":[";
    first = true;
    for (const auto& l : labelLayouts) {
        appendEntry(out, first, static_cast<int>(l.label), entry(l.label).name, l.group, l.leftText,
                    l.rightText, spokenName(l.label), l.left, l.top);
        out += ",\"box\":" + std::to_string(l.boxWidth) + "}";
    }
    out += "],";
    appendPageConstants(out);
    out += "}";
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE int dv_field_index(const char* name) {
    const auto field = fieldByName(name);
    return field ? static_cast<int>(*field) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* dv_field_text(int i) {
    out = validField(i) ? page->sheet.text(fieldAt(i)) : "";
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* dv_label_text(int i) {
    out = validLabel(i) ? page->sheet.text(labelAt(i)) : "";
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE double dv_label_value(int i) {
    return validLabel(i) ? page->sheet.value(labelAt(i)) : 0;
}

// Sets a field's text as the report tool does, exactly as given.
EMSCRIPTEN_KEEPALIVE void dv_set_text(int i, const char* text) {
    if (!validField(i))
        return;
    page->sheet.setText(fieldAt(i), text);
    page->editors[static_cast<std::size_t>(i)].setText(text);
}

// Whether a text could have been typed into a field.
EMSCRIPTEN_KEEPALIVE int dv_accepts(const char* text) {
    return FieldEditor::accepts(text);
}

// One edit of a field at the caret and selection the page shows. When the text
// changes, the sheet takes it and the field's change handler runs. Returns
// whether the text changed.
EMSCRIPTEN_KEEPALIVE int dv_edit(int i, int edit, const char* text, int caret, int selStart,
                                 int selEnd) {
    if (!validField(i))
        return 0;
    FieldEditor& editor = page->editors[static_cast<std::size_t>(i)];
    editor.setCaret(caret);
    editor.setSelection(selStart, selEnd);
    bool changed = false;
    switch (edit) {
    case typeText:
        changed = editor.type(text);
        break;
    case backspace:
        changed = editor.backspace();
        break;
    case deleteForward:
        changed = editor.deleteForward();
        break;
    case cut:
        changed = editor.cut();
        break;
    case paste:
        changed = editor.paste(text);
        break;
    case replaceAll: // composed text, undo and redo: the whole text as if typed over it
        editor.setSelection(0, static_cast<int>(editor.text().size()));
        changed = *text ? editor.type(text) : editor.backspace();
        break;
    default:
        break;
    }
    if (changed)
        page->changed(fieldAt(i));
    return changed;
}

EMSCRIPTEN_KEEPALIVE int dv_caret(int i) {
    return validField(i) ? page->editors[static_cast<std::size_t>(i)].caret() : 0;
}
EMSCRIPTEN_KEEPALIVE int dv_selection_start(int i) {
    return validField(i) ? page->editors[static_cast<std::size_t>(i)].selectionStart() : 0;
}
EMSCRIPTEN_KEEPALIVE int dv_selection_end(int i) {
    return validField(i) ? page->editors[static_cast<std::size_t>(i)].selectionEnd() : 0;
}

// The focus left a field: its exit check, if it has one.
EMSCRIPTEN_KEEPALIVE void dv_exit(int i) {
    if (validField(i))
        page->exited(fieldAt(i));
}

// Everything to show since the last call, in one string for one call from
// the page, one line each: "f<index> <text>" a field written, "l<index>
// <text>" a label changed (in sheet order), "m<index> <state>" a label's
// ResultState changed, "i<index>" the field marked invalid (-1 none), "h0" /
// "h1" the efficiency hint hidden or shown, "s <text>" a new status line. No
// text holds a line break. The reports themselves are then dropped.
EMSCRIPTEN_KEEPALIVE const char* dv_take_written() {
    out.clear();
    const auto append = [](char kind, int i, std::string_view text) {
        out += kind;
        out += std::to_string(i);
        out += ' ';
        out += text;
        out += '\n';
    };
    for (int i = 0; i < fieldCount; ++i)
        if (page->dirtyFields & (1u << i))
            append('f', i, page->sheet.text(fieldAt(i)));
    for (int i = 0; i < labelCount; ++i)
        if (page->dirtyLabels & ResultCurrency::bit(labelAt(i)))
            append('l', i, page->sheet.text(labelAt(i)));
    page->dirtyFields = page->dirtyLabels = 0;
    bool hint = false;
    const auto states = page->currency.states();
    for (int i = 0; i < labelCount; ++i) {
        const ResultState s = states[static_cast<std::size_t>(i)];
        hint = hint || s == ResultState::earlierDesign;
        auto& shown = page->shownStates[static_cast<std::size_t>(i)];
        if (s != shown)
            append('m', i, std::to_string(static_cast<int>(shown = s)));
    }
    const auto invalid = page->currency.invalidField();
    const int invalidIndex = invalid ? static_cast<int>(*invalid) : -1;
    if (invalidIndex != page->shownInvalid)
        append('i', page->shownInvalid = invalidIndex, "");
    if (hint != page->shownHint)
        append('h', page->shownHint = hint, "");
    if (page->status) {
        append('s', 0, *page->status);
        page->statusShown = !page->status->empty();
        page->status.reset();
    }
    page->notes.events.clear();
    return out.c_str();
}

// A status line of the page's own (a link copied, the design reset), kept
// in the same bookkeeping, so the next action that reports nothing clears it.
EMSCRIPTEN_KEEPALIVE void dv_say(const char* text) {
    page->status = text;
}

// The results changed since the last summary, in one sentence to be read out.
EMSCRIPTEN_KEEPALIVE const char* dv_take_summary() {
    out = changeSummary(page->sheet, page->unannounced);
    page->unannounced = 0;
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* dv_title() {
    out = designTitle(page->sheet);
    return out.c_str();
}

// Messages and faults in the order they were reported, until the page takes
// what was written.
EMSCRIPTEN_KEEPALIVE int dv_notice_count() {
    return static_cast<int>(page->notes.events.size());
}
EMSCRIPTEN_KEEPALIVE int dv_notice_is_fault(int k) {
    return k >= 0 && k < dv_notice_count() &&
           page->notes.events[static_cast<std::size_t>(k)].isFault;
}
EMSCRIPTEN_KEEPALIVE const char* dv_notice_text(int k) {
    out = k >= 0 && k < dv_notice_count() ? page->notes.events[static_cast<std::size_t>(k)].text
                                          : std::string();
    return out.c_str();
}
EMSCRIPTEN_KEEPALIVE void dv_clear_notices() {
    page->notes.events.clear();
}

} // extern "C"
