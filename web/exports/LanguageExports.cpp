// The model's texts a translated page needs beyond the sheet's layout: the
// English of every report and help text, for the catalogs, and the help
// and advice for a field, for the page's help. The page translates what it
// is given; every text is the model's.
#include "model/editing/FaultAdvice.h"
#include "model/editing/FieldHelp.h"
#include "model/editing/PageTexts.h"
#include "model/editing/StatusPatterns.h"
#include "model/editing/TuningGuide.h"
#include "model/json/JsonText.h"
#include "model/numbers/FloatingPointFault.h"
#include "model/sheet/DesignCalculation.h"
#include "model/sheet/FieldCoupling.h"

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

using namespace dorvane;

namespace {

std::string out; // the last string handed to the script

void appendList(Json& json, std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts)
        json.push_back(t);
}

// The guide's captions, in the order TuningGuide lists them.
Json guideCaptions() {
    Json captions = Json::array();
    appendList(captions,
               {TuningGuide::title, TuningGuide::stepsTitle, TuningGuide::fieldsTitle,
                TuningGuide::formulasTitle, TuningGuide::resultColumn, TuningGuide::formulaColumn,
                TuningGuide::unitColumn, TuningGuide::formulasNote});
    return captions;
}

std::string faultText(FloatingPointFault::Kind kind) {
    return FloatingPointFault(kind).boxText();
}

Json fieldHelpJson(Field field) {
    const FieldHelp help = fieldHelp(field);
    return {{"what", help.what},
            {"source", sourceWords(help.source)},
            {"unit", help.unit},
            // the unit's sentence, with %s for the unit where there is one
            {"unitSentence", help.unit.empty() ? noUnitWords : unitPattern}};
}

} // namespace

extern "C" {

// The texts the page may show that its layout does not list:
// {"texts":[...],"patterns":[...]}, each pattern with %s for its parts.
EMSCRIPTEN_KEEPALIVE const char* dv_texts() {
    using Kind = FloatingPointFault::Kind;
    Json texts = Json::array();
    appendList(texts, {faultText(Kind::InvalidOperation), faultText(Kind::DivisionByZero),
                       faultText(Kind::Overflow), wireOverPitchMessage, wireExitMessage,
                       spacingExitMessage, efficiencyHint});
    for (auto s : {ResultState::notWritten, ResultState::pending, ResultState::earlierDesign})
        appendList(texts, {stateWords(s)});
    for (auto s : {HelpSource::chosen, HelpSource::chosenInTwoUnits, HelpSource::measured})
        appendList(texts, {sourceWords(s)});
    appendList(texts, {noUnitWords});
    for (const auto& e : fieldEntries)
        appendList(texts, {fieldHelp(e.field).what});
    for (std::string_view a : allFaultAdvice())
        appendList(texts, {a});
    for (Json& caption : guideCaptions())
        texts.push_back(std::move(caption));
    for (std::string_view s : TuningGuide::steps())
        appendList(texts, {s});
    for (const auto& f : TuningGuide::formulas())
        appendList(texts, {f.result});
    Json patterns = Json::array();
    appendList(patterns, {StatusPatterns::whileEditing, StatusPatterns::onLeaving,
                          StatusPatterns::onOpening, StatusPatterns::notCalculated, unitPattern});
    out = jsonText({{"texts", std::move(texts)}, {"patterns", std::move(patterns)}});
    return out.c_str();
}

// A field's explanation in its three parts: {"what","source","unit","unitSentence"}.
EMSCRIPTEN_KEEPALIVE const char* dv_field_help(int i) {
    out = i >= 0 && i < fieldCount ? jsonText(fieldHelpJson(static_cast<Field>(i))) : "";
    return out.c_str();
}

// The status line's shapes, by the part they add: {"whileEditing","onLeaving",
// "onOpening","notCalculated"}.
EMSCRIPTEN_KEEPALIVE const char* dv_status_patterns() {
    out = jsonText({{"whileEditing", StatusPatterns::whileEditing},
                    {"onLeaving", StatusPatterns::onLeaving},
                    {"onOpening", StatusPatterns::onOpening},
                    {"notCalculated", StatusPatterns::notCalculated}});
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
    Json steps = Json::array();
    for (std::string_view s : TuningGuide::steps())
        appendList(steps, {s});
    Json formulas = Json::array();
    for (const auto& f : TuningGuide::formulas())
        formulas.push_back({{"result", f.result}, {"formula", f.formula}, {"unit", f.unit}});
    out = jsonText({{"captions", guideCaptions()},
                    {"steps", std::move(steps)},
                    {"formulas", std::move(formulas)}});
    return out.c_str();
}

} // extern "C"
