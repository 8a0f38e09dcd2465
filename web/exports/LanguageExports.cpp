// The help a translated page needs beyond the sheet's layout: each field's
// explanation and the tuning guide, as messages the page words through its
// catalogs. Every text is the model's.
#include "model/texts/FieldHelp.h"
#include "model/texts/MessageJson.h"
#include "model/texts/TuningGuide.h"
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

} // namespace

extern "C" {

// A field's explanation as one message.
EMSCRIPTEN_KEEPALIVE const char* dv_field_help(int i) {
    out.clear();
    if (i >= 0 && i < fieldCount)
        out = messageJson(fieldHelpText(static_cast<Field>(i)));
    return out.c_str();
}

// The guide: {"captions":[...],"steps":[...],"formulas":[{"result","formula",
// "unit"}]}; captions, steps and results are messages by their English, the
// formulas and units the same in every language.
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
