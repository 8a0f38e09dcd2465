// The help a translated page needs beyond the sheet's layout: each field's
// explanation and the tuning guide, as messages the page words through its
// catalogs. Every text is the model's.
#include "model/builder/WiringDiagram.h"
#include "model/json/JsonText.h"
#include "model/texts/FaultAdvice.h"
#include "model/texts/FieldHelp.h"
#include "model/texts/MessageJson.h"
#include "model/texts/TuningGuide.h"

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
                TuningGuide::unitColumn, TuningGuide::formulasNote, TuningGuide::wiringTitle,
                TuningGuide::termsTitle});
    return captions;
}

} // namespace

extern "C" {

// A field's explanation as one message.
EMSCRIPTEN_KEEPALIVE const char* dv_field_help(int i) {
    out.clear();
    if (i >= 0 && i < fieldCount)
        out = messageJson(fieldHelpText(static_cast<Field>(i)));
    return out.c_str();
}

// Every line the page may show under a report, as messages: the page is
// built with their room kept, so a line coming up moves nothing.
EMSCRIPTEN_KEEPALIVE const char* dv_fault_advice_all() {
    Json all = Json::array();
    for (std::string_view a : allFaultAdvice())
        all.push_back(Json::parse(messageJson(Message(std::string(a)))));
    out = jsonText(all);
    return out.c_str();
}

// The guide: {"captions":[...],"steps":[...],"formulas":[{"result","formula",
// "unit"}],"terms":[{"term","meaning"}],"wiring":svg}; captions, steps,
// results, terms and the diagram's texts are messages by their English, the
// formulas and units the same in every language.
EMSCRIPTEN_KEEPALIVE const char* dv_guide() {
    Json steps = Json::array();
    for (std::string_view s : TuningGuide::steps())
        appendList(steps, {s});
    Json formulas = Json::array();
    for (const auto& f : TuningGuide::formulas())
        formulas.push_back({{"result", f.result}, {"formula", f.formula}, {"unit", f.unit}});
    Json terms = Json::array();
    for (const auto& t : TuningGuide::terms())
        terms.push_back({{"term", t.term}, {"meaning", t.meaning}});
    out = jsonText({{"captions", guideCaptions()},
                    {"steps", std::move(steps)},
                    {"formulas", std::move(formulas)},
                    {"terms", std::move(terms)},
                    {"wiring", WiringDiagram::svg()}});
    return out.c_str();
}

} // extern "C"
