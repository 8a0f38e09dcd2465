// The page's edit state (model/session/PageState) exported as plain C
// functions for the page's script, with the layout it builds from. Nothing
// is computed or decided here. Texts come in through memory the script
// allocates, never on the module's stack, so a link or a paste of any
// length arrives whole.
#include "model/designs/DesignFile.h"
#include "model/editing/FieldEditor.h"
#include "model/json/JsonText.h"
#include "model/session/PageState.h"
#include "model/sheet/SheetEntries.h"
#include "model/sheet/WindowLayout.h"
#include "model/texts/MessageJson.h"
#include "model/texts/PageTexts.h"
#include "web/exports/PageSheet.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

using namespace dorvane;

namespace {

std::unique_ptr<PageState> page;
std::string out; // the last string handed to the script

bool validField(int i) {
    return i >= 0 && i < fieldCount;
}
bool validLabel(int i) {
    return i >= 0 && i < labelCount;
}
Field fieldAt(int i) {
    return static_cast<Field>(i);
}
Label labelAt(int i) {
    return static_cast<Label>(i);
}

const char* handOver(std::string text) {
    out = std::move(text);
    return out.c_str();
}

// One field's or label's members, open for the caller's own to follow.
template <class Layout>
Json entryMembers(int index, std::string_view id, const Layout& l, const Message& spoken) {
    return {{"index", index},
            {"id", id},
            {"group", l.group},
            {"left", l.leftText},
            {"right", l.rightText},
            {"name", accessibleName(l.leftText, l.rightText)},
            {"spoken", spoken},
            {"x", l.left},
            {"y", l.top}};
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
Json pageConstants() {
    Json edits = Json::object();
    for (std::size_t k = 0; k < PageState::editNames.size(); ++k)
        edits[std::string(PageState::editNames[k])] = static_cast<int>(k);
    // By state code: the words read out, and the names the markup and style carry.
    const auto byState = [](auto text) {
        Json texts = Json::array();
        for (auto s : {ResultState::current, ResultState::notWritten, ResultState::pending,
                       ResultState::earlierDesign})
            texts.push_back(std::string_view(text(s)));
        return texts;
    };
    return {{"edits", std::move(edits)},
            {"fieldCount", fieldCount},
            {"maxLength", static_cast<int>(FieldEditor::maxLength)},
            {"overflowText", overflowText},
            {"labelTextInset", labelTextInset},
            {"states", byState(stateWords)},
            {"stateNames", byState(stateName)},
            {"efficiencyHint", efficiencyHint},
            {"designs",
             {{"version", DesignFile::version},
              {"maxBytes", DesignFile::maxBytes},
              {"nameLimit", DesignFile::nameLimit}}}};
}

} // namespace

const DesignSheet& pageSheet() {
    return page->sheet();
}

std::optional<std::string> pageSheetFault() {
    if (!page->currency().firstNotWritten())
        return std::nullopt;
    return page->lastFault();
}

extern "C" {

// A fresh sheet with the defaults, before any calculation.
EMSCRIPTEN_KEEPALIVE void dv_reset() {
    page = std::make_unique<PageState>();
}

EMSCRIPTEN_KEEPALIVE void dv_start_up() {
    page->startUp();
}

// A fresh sheet with a link's texts and entries, then the start-up.
EMSCRIPTEN_KEEPALIVE void dv_open(const char* fragment) {
    if (!page)
        page = std::make_unique<PageState>();
    page->open(fragment);
}

EMSCRIPTEN_KEEPALIVE const char* dv_link_claim(const char* name) {
    return handOver(page->claim(name));
}

// A page entry as it stands (what the link opened with), or typed: a step.
EMSCRIPTEN_KEEPALIVE void dv_link_set(const char* name, const char* text) {
    page->setEntry(name, text);
}
EMSCRIPTEN_KEEPALIVE void dv_entry_typed(const char* name, const char* text) {
    page->typeEntry(name, text);
}

// What the link ignored: a JSON array of messages, a line each.
EMSCRIPTEN_KEEPALIVE const char* dv_link_notice() {
    Json lines = Json::array();
    for (const Message& line : page->linkNotice())
        lines.push_back(line);
    return handOver(jsonText(lines));
}

// The link of the design as it stands.
EMSCRIPTEN_KEEPALIVE const char* dv_link() {
    return handOver(page->link());
}

// The design as it stands as a design file's text, under the name given.
EMSCRIPTEN_KEEPALIVE const char* dv_design_file(const char* name) {
    return handOver(DesignFile::of(page->session(), name).text());
}

// A design file's text read: {"name", "fragment"} to open, or {"refused":
// message} saying why the text holds no design.
EMSCRIPTEN_KEEPALIVE const char* dv_design_read(const char* text) {
    auto read = DesignFile::read(text);
    if (const auto* refused = std::get_if<Message>(&read))
        return handOver(jsonText({{"refused", *refused}}));
    const auto& file = std::get<DesignFile>(read);
    return handOver(jsonText({{"name", file.name()}, {"fragment", file.fragment()}}));
}

// Why a file of so many bytes is not read, for a file refused by its size
// before it is read: a message as JSON.
EMSCRIPTEN_KEEPALIVE const char* dv_design_too_large(double bytes) {
    return handOver(messageJson(DesignFile::tooLarge(static_cast<std::size_t>(bytes))));
}

// A design file's text under another name, or empty when it holds no design.
EMSCRIPTEN_KEEPALIVE const char* dv_design_renamed(const char* text, const char* name) {
    auto read = DesignFile::read(text);
    const auto* file = std::get_if<DesignFile>(&read);
    return handOver(file ? DesignFile(name, file->fields(), file->entries()).text() : "");
}

// A design opened from its fragment as a step, as a reset is: undo brings
// back the one before it.
EMSCRIPTEN_KEEPALIVE void dv_design_open(const char* fragment) {
    page->open(fragment, true);
}

// The groups, fields and labels with names, captions, units and decimals,
// and the constants the page's script shares with the model.
EMSCRIPTEN_KEEPALIVE const char* dv_layout() {
    Json groups = Json::array();
    for (const auto& g : groupLayouts) {
        if (!g.caption)
            continue;
        groups.push_back({{"name", g.name},
                          {"caption", g.caption},
                          // A group across the whole window, as the antenna characteristics are.
                          {"wide", 10 * g.width > 9 * clientWidth},
                          {"left", g.left},
                          {"top", g.top}});
    }
    Json fields = Json::array();
    for (const auto& f : fieldLayouts) {
        Json json =
            entryMembers(static_cast<int>(f.field), entry(f.field).name, f, spokenName(f.field));
        json["exit"] = f.hasExit;
        fields.push_back(std::move(json));
    }
    Json labels = Json::array();
    for (const auto& l : labelLayouts) {
        Json json =
            entryMembers(static_cast<int>(l.label), entry(l.label).name, l, spokenName(l.label));
        json["box"] = l.boxWidth;
        labels.push_back(std::move(json));
    }
    return handOver(jsonText({{"groups", std::move(groups)},
                              {"fields", std::move(fields)},
                              {"labels", std::move(labels)},
                              {"page", pageConstants()}}));
}

EMSCRIPTEN_KEEPALIVE int dv_field_index(const char* name) {
    const auto field = fieldByName(name);
    return field ? static_cast<int>(*field) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* dv_field_text(int i) {
    return handOver(validField(i) ? page->sheet().text(fieldAt(i)) : "");
}

EMSCRIPTEN_KEEPALIVE const char* dv_label_text(int i) {
    return handOver(validLabel(i) ? page->sheet().text(labelAt(i)) : "");
}

EMSCRIPTEN_KEEPALIVE double dv_label_value(int i) {
    return validLabel(i) ? page->sheet().value(labelAt(i)) : 0;
}

// Sets a field's text as the report tool does, exactly as given.
EMSCRIPTEN_KEEPALIVE void dv_set_text(int i, const char* text) {
    if (validField(i))
        page->setText(fieldAt(i), text);
}

// Whether a text could have been typed into a field.
EMSCRIPTEN_KEEPALIVE int dv_accepts(const char* text) {
    return FieldEditor::accepts(text);
}

// One edit of a field at the caret and selection the page shows; returns
// whether the text changed.
EMSCRIPTEN_KEEPALIVE int dv_edit(int i, int edit, const char* text, int caret, int selStart,
                                 int selEnd) {
    if (!validField(i) || edit < 0 || edit >= static_cast<int>(PageState::editNames.size()))
        return 0;
    return page->edit(fieldAt(i), static_cast<PageState::Edit>(edit), text, caret, selStart,
                      selEnd);
}

EMSCRIPTEN_KEEPALIVE int dv_caret(int i) {
    return validField(i) ? page->editor(fieldAt(i)).caret() : 0;
}
EMSCRIPTEN_KEEPALIVE int dv_selection_start(int i) {
    return validField(i) ? page->editor(fieldAt(i)).selectionStart() : 0;
}
EMSCRIPTEN_KEEPALIVE int dv_selection_end(int i) {
    return validField(i) ? page->editor(fieldAt(i)).selectionEnd() : 0;
}

EMSCRIPTEN_KEEPALIVE void dv_exit(int i) {
    if (validField(i))
        page->exit(fieldAt(i));
}

// The measured band width's evaluation run again, as a step undo takes back.
EMSCRIPTEN_KEEPALIVE void dv_rerun(int i) {
    if (validField(i))
        page->rerun(fieldAt(i));
}

// The defaults again, as a step undo takes back.
EMSCRIPTEN_KEEPALIVE void dv_reset_design() {
    page->open("", true);
}

// Undo and redo of whole steps (Session): a field's or an entry's typing
// until the step is closed, a reset, a rerun. Each returns whether it did.
EMSCRIPTEN_KEEPALIVE void dv_close_step() {
    page->closeStep();
}
EMSCRIPTEN_KEEPALIVE int dv_undo() {
    return page->undo();
}
EMSCRIPTEN_KEEPALIVE int dv_redo() {
    return page->redo();
}
EMSCRIPTEN_KEEPALIVE int dv_can_undo() {
    return page->canUndo();
}
EMSCRIPTEN_KEEPALIVE int dv_can_redo() {
    return page->canRedo();
}

// Everything to show since the last call (PageState::takeWritten).
EMSCRIPTEN_KEEPALIVE const char* dv_take_written() {
    return handOver(page->takeWritten());
}

// A status line of the page's own: a message as JSON.
EMSCRIPTEN_KEEPALIVE void dv_say(const char* message) {
    page->say(message);
}

EMSCRIPTEN_KEEPALIVE const char* dv_take_summary() {
    return handOver(page->takeSummary());
}

EMSCRIPTEN_KEEPALIVE const char* dv_title() {
    return handOver(messageJson(designTitle(page->sheet())));
}

// Messages and faults in the order they were reported, until the page takes
// what was written.
EMSCRIPTEN_KEEPALIVE int dv_notice_count() {
    return static_cast<int>(page->notices().size());
}
EMSCRIPTEN_KEEPALIVE int dv_notice_is_fault(int k) {
    return k >= 0 && k < dv_notice_count() && page->notices()[static_cast<std::size_t>(k)].isFault;
}
EMSCRIPTEN_KEEPALIVE const char* dv_notice_text(int k) {
    return handOver(k >= 0 && k < dv_notice_count()
                        ? page->notices()[static_cast<std::size_t>(k)].text
                        : std::string());
}
EMSCRIPTEN_KEEPALIVE void dv_clear_notices() {
    page->clearNotices();
}

} // extern "C"
