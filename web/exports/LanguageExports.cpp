// The model's texts a translated page needs beyond the sheet's layout: the
// English of every report and help text, for the catalogs, and the help
// and advice for a field, for the page's help. The page translates what it
// is given; every text is the model's.
#include "model/editing/FaultAdvice.h"
#include "model/editing/FieldHelp.h"
#include "model/editing/PageTexts.h"
#include "model/editing/StatusPatterns.h"
#include "model/editing/TuningGuide.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/FieldCoupling.h"
#include "web/exports/JsonWriter.h"

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

using namespace dorvane;

namespace {

std::string out; // the last string handed to the script

void appendList(std::string& json, std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts) {
        json += json.back() == '[' ? "" : ",";
        JsonWriter::appendQuoted(json, t);
    }
}

std::string faultText(FloatingPointFault::Kind kind) {
    return FloatingPointFault(kind).boxText();
}

void appendFieldHelp(std::string& json, Field field) {
    const FieldHelp help = fieldHelp(field);
    json += "{\"what\":";
    JsonWriter::appendQuoted(json, help.what);
    json += ",\"source\":";
    JsonWriter::appendQuoted(json, sourceWords(help.source));
    json += ",\"unit\":";
    JsonWriter::appendQuoted(json, help.unit);
    // the unit's sentence, with %s for the unit where there is one
    json += ",\"unitSentence\":";
    JsonWriter::appendQuoted(json, help.unit.empty() ? noUnitWords : unitPattern);
    json += '}';
}

} // namespace

extern "C" {

// The texts the page may show that its layout does not list:
// {"texts":[...],"patterns":[...]}, each pattern with %s for its parts.
EMSCRIPTEN_KEEPALIVE const char* dv_texts() {
    using Kind = FloatingPointFault::Kind;
    out = "{\"texts\":[";
    appendList(out, {faultText(Kind::InvalidOperation), faultText(Kind::DivisionByZero),
                     faultText(Kind::Overflow), wireOverPitchMessage, wireExitMessage,
                     spacingExitMessage, efficiencyHint});
    for (auto s : {ResultState::notWritten, ResultState::pending, ResultState::earlierDesign})
        appendList(out, {stateWords(s)});
    for (auto s : {HelpSource::chosen, HelpSource::chosenInTwoUnits, HelpSource::measured})
        appendList(out, {sourceWords(s)});
    appendList(out, {noUnitWords});
    for (const auto& e : fieldEntries)
        appendList(out, {fieldHelp(e.field).what});
    for (std::string_view a : allFaultAdvice())
        appendList(out, {a});
    appendList(out,
               {TuningGuide::title, TuningGuide::stepsTitle, TuningGuide::fieldsTitle,
                TuningGuide::formulasTitle, TuningGuide::resultColumn, TuningGuide::formulaColumn,
                TuningGuide::unitColumn, TuningGuide::formulasNote});
    for (std::string_view s : TuningGuide::steps())
        appendList(out, {s});
    for (const auto& f : TuningGuide::formulas())
        appendList(out, {f.result});
    out += "],\"patterns\":[";
    appendList(out, {StatusPatterns::whileEditing, StatusPatterns::onLeaving,
                     StatusPatterns::onOpening, StatusPatterns::notCalculated, unitPattern});
    out += "]}";
    return out.c_str();
}

// A field's explanation in its three parts: {"what","source","unit","unitSentence"}.
EMSCRIPTEN_KEEPALIVE const char* dv_field_help(int i) {
    out.clear();
    if (i >= 0 && i < fieldCount)
        appendFieldHelp(out, static_cast<Field>(i));
    return out.c_str();
}

// The status line's shapes, by the part they add: {"whileEditing","onLeaving",
// "onOpening","notCalculated"}.
EMSCRIPTEN_KEEPALIVE const char* dv_status_patterns() {
    out = "{\"whileEditing\":";
    JsonWriter::appendQuoted(out, StatusPatterns::whileEditing);
    out += ",\"onLeaving\":";
    JsonWriter::appendQuoted(out, StatusPatterns::onLeaving);
    out += ",\"onOpening\":";
    JsonWriter::appendQuoted(out, StatusPatterns::onOpening);
    out += ",\"notCalculated\":";
    JsonWriter::appendQuoted(out, StatusPatterns::notCalculated);
    out += '}';
    return out.c_str();
}

// What to do after a report that arose from field i (-1: on opening).
EMSCRIPTEN_KEEPALIVE const char* dv_fault_advice(const char* reported, int i) {
    const std::optional<Field> field =
        i >= 0 && i < fieldCount ? std::optional(static_cast<Field>(i)) : std::nullopt;
    out = faultAdvice(reported, field);
    return out.c_str();
}

// The guide: {"steps":[...],"formulas":[{"result","formula","unit"}]}; its
// captions are in dv_texts, in the order TuningGuide lists them.
EMSCRIPTEN_KEEPALIVE const char* dv_guide() {
    out = "{\"captions\":[";
    appendList(out,
               {TuningGuide::title, TuningGuide::stepsTitle, TuningGuide::fieldsTitle,
                TuningGuide::formulasTitle, TuningGuide::resultColumn, TuningGuide::formulaColumn,
                TuningGuide::unitColumn, TuningGuide::formulasNote});
    out += "],\"steps\":[";
    for (std::string_view s : TuningGuide::steps())
        appendList(out, {s});
    out += "],\"formulas\":[";
    bool first = true;
    for (const auto& f : TuningGuide::formulas()) {
        out += first ? "{\"result\":" : ",{\"result\":";
        first = false;
        JsonWriter::appendQuoted(out, f.result);
        out += ",\"formula\":";
        JsonWriter::appendQuoted(out, f.formula);
        out += ",\"unit\":";
        JsonWriter::appendQuoted(out, f.unit);
        out += '}';
    }
    out += "]}";
    return out.c_str();
}

} // extern "C"
