// The model as the web page sees it: one design sheet with its field editors,
// the window's handlers and a queue of the messages and faults they report,
// exported as plain C functions for the page's script. Nothing is computed
// here; every rule lives in model/.
#include "model/DesignSheet.h"
#include "model/FieldCoupling.h"
#include "model/FieldEditor.h"
#include "model/FloatingPointFault.h"
#include "model/RecordingNotifier.h"
#include "model/SheetListener.h"
#include "model/StartUp.h"
#include "model/WindowLayout.h"
#include "web/PageSheet.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string>

using namespace dorvane;

namespace {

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
    void labelChanged(Label label) override { dirtyLabels |= 1u << index(label); }

    void changed(Field field) {
        sheet.setText(field, editors[index(field)].text());
        reportingFaults(notes, [&] { coupling.changed(field); });
    }

    static std::size_t index(Field f) { return static_cast<std::size_t>(f); }
    static std::size_t index(Label l) { return static_cast<std::size_t>(l); }

    DesignSheet sheet;
    RecordingNotifier notes;
    FieldCoupling coupling{sheet, notes};
    std::array<FieldEditor, fieldCount> editors;
    unsigned dirtyFields = 0, dirtyLabels = 0;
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

void appendJsonString(std::string& json, const char* text) {
    json += '"';
    for (const char* p = text; *p; ++p) {
        if (*p == '"' || *p == '\\')
            json += '\\';
        json += *p;
    }
    json += '"';
}

// One field's or label's members, open for the caller's own to follow.
void appendEntry(std::string& json, bool& first, int index, std::string_view id, const char* group,
                 const char* leftText, const char* rightText, int x, int y) {
    json += first ? "{" : ",{";
    first = false;
    json += "\"index\":" + std::to_string(index) + ",\"id\":";
    appendJsonString(json, std::string(id).c_str());
    json += ",\"group\":";
    appendJsonString(json, group);
    json += ",\"left\":";
    appendJsonString(json, leftText);
    json += ",\"right\":";
    appendJsonString(json, rightText);
    json += ",\"name\":";
    appendJsonString(json, accessibleName(leftText, rightText).c_str());
    json += ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y);
}

} // namespace

const DesignSheet& pageSheet() {
    return page->sheet;
}

extern "C" {

// A fresh sheet with the defaults, before any calculation.
EMSCRIPTEN_KEEPALIVE void dv_reset() {
    delete page;
    page = new Page;
}

// The start-up sequence: the design pass, then the efficiency evaluation.
EMSCRIPTEN_KEEPALIVE void dv_start_up() {
    runStartUp(page->sheet, page->notes);
}

// The groups, fields and labels with names, captions, units and decimals.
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
        out += ",\"left\":" + std::to_string(g.left) + ",\"top\":" + std::to_string(g.top) + "}";
    }
    out += "],\"fields\":[";
    first = true;
    for (const auto& f : fieldLayouts) {
        appendEntry(out, first, static_cast<int>(f.field), entry(f.field).name, f.group, f.leftText,
                    f.rightText, f.left, f.top);
        out += std::string(",\"exit\":") + (f.hasExit ? "true" : "false") + "}";
    }
    out += "],\"labels\":[";
    first = true;
    for (const auto& l : labelLayouts) {
        appendEntry(out, first, static_cast<int>(l.label), entry(l.label).name, l.group, l.leftText,
                    l.rightText, l.left, l.top);
        out += ",\"box\":" + std::to_string(l.boxWidth) + "}";
    }
    out += "]}";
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

enum Edit { typeText, backspace, deleteForward, cut, paste, replaceAll };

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
    case replaceAll: // a keyboard that bypassed the page's key handling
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

// The focus left a field for another control: its exit check, if it has one.
EMSCRIPTEN_KEEPALIVE void dv_exit(int i) {
    if (validField(i))
        reportingFaults(page->notes, [&] { page->coupling.exited(fieldAt(i)); });
}

// Every field and label written since the last call, in one string for one
// call from the page: a line "f<index> <text>" or "l<index> <text>" each, in
// sheet order. No field or label text holds a line break.
EMSCRIPTEN_KEEPALIVE const char* dv_take_written() {
    out.clear();
    const auto append = [](char kind, int i, const std::string& text) {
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
        if (page->dirtyLabels & (1u << i))
            append('l', i, page->sheet.text(labelAt(i)));
    page->dirtyFields = page->dirtyLabels = 0;
    return out.c_str();
}

// Messages and faults in the order they were reported; the page shows them.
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
