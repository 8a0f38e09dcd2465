#include "tools/SheetReport.h"

#include "model/DesignSheet.h"
#include "model/RecordingNotifier.h"
#include "model/StartUp.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <utility>
#include <vector>

namespace dorvane {
namespace {

constexpr const char* usage =
    "usage: dorvane-sheet [--json] [NAME=TEXT ...]\n"
    "Sets each named input field's text exactly as typed, runs the design\n"
    "calculation and the efficiency evaluation, and prints every field and label.\n"
    "  --json   print one JSON object instead of lines\n"
    "  --help   print this text\n"
    "Exit status: 0 for a clean sheet, 1 when a message or a fault was reported\n"
    "(the sheet is still printed in full), 2 for a bad argument.\n";

void printPlain(const DesignSheet& sheet, const RecordingNotifier& notes, std::ostream& out) {
    for (const auto& event : notes.events)
        out << (event.isFault ? "fault: " : "message: ") << event.text << '\n';
    for (const auto& e : fieldEntries)
        out << e.name << ' ' << sheet.text(e.field) << '\n';
    for (const auto& e : labelEntries)
        out << e.name << ' ' << sheet.text(e.label) << '\n';
}

void printJson(const DesignSheet& sheet, const RecordingNotifier& notes,
               const std::optional<FloatingPointFault>& fault, std::ostream& out) {
    nlohmann::ordered_json doc;
    doc["messages"] = notes.messages();
    doc["fault"] = fault ? nlohmann::ordered_json(fault->boxText()) : nlohmann::ordered_json();
    auto& fields = doc["fields"] = nlohmann::ordered_json::object();
    for (const auto& e : fieldEntries)
        fields[std::string(e.name)] = sheet.text(e.field);
    auto& labels = doc["labels"] = nlohmann::ordered_json::object();
    for (const auto& e : labelEntries)
        labels[std::string(e.name)] = {{"text", sheet.text(e.label)},
                                       {"value", sheet.value(e.label)}};
    // Field texts come from the command line and need not be UTF-8; JSON must
    // be, so bytes that are no character print as U+FFFD.
    out << doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace

int runSheetReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false;
    std::vector<std::pair<Field, std::string>> texts;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << usage;
            return 0;
        }
        if (arg == "--json") {
            json = true;
            continue;
        }
        if (!arg.empty() && arg[0] == '-') {
            err << "dorvane-sheet: unknown option '" << arg << "' (try --help)\n";
            return 2;
        }
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            err << "dorvane-sheet: expected NAME=TEXT, got '" << arg << "'\n";
            return 2;
        }
        const std::string name = arg.substr(0, eq);
        if (const auto field = fieldByName(name)) {
            texts.emplace_back(*field, arg.substr(eq + 1));
        } else if (labelByName(name)) {
            err << "dorvane-sheet: '" << name << "' is a result label, not an input field\n";
            return 2;
        } else {
            err << "dorvane-sheet: unknown field '" << name << "'\n";
            return 2;
        }
    }

    DesignSheet sheet;
    for (auto& [field, text] : texts)
        sheet.setText(field, std::move(text));
    RecordingNotifier notes;
    const auto fault = runStartUp(sheet, notes);
    if (json)
        printJson(sheet, notes, fault, out);
    else
        printPlain(sheet, notes, out);
    return notes.events.empty() ? 0 : 1;
}

} // namespace dorvane
