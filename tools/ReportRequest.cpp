#include "tools/ReportRequest.h"

#include "model/builder/FrequencySweep.h"
#include "model/builder/StressFigures.h"
#include "model/crosscheck/CrosscheckInputs.h"
#include "model/editing/FieldEditor.h"
#include "model/measured/SweepFigures.h"
#include "model/numbers/StrictNumber.h"
#include "tools/FieldNames.h"

#include <functional>
#include <string_view>

namespace dorvane {
namespace {

using Parsed = std::variant<ReportRequest, std::string>;

const char* formOption(ReportRequest::Form form) {
    switch (form) {
    case ReportRequest::Form::bands:
        return "--bands";
    case ReportRequest::Form::sweep:
        return "--sweep";
    case ReportRequest::Form::svg:
        return "--svg";
    case ReportRequest::Form::nec:
        return "--nec";
    case ReportRequest::Form::sheet:
        break;
    }
    return "";
}

// Digits only, without a sign; a count too long to hold reads as too many.
std::optional<long long> readCount(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long n = 0;
    for (char c : text) {
        n = n * 10 + (c - '0');
        if (n > FrequencySweep::maxPoints)
            return FrequencySweep::maxPoints + 1;
    }
    return n;
}

// An argument shown inside an error line: control characters would break
// the one line, so they show as '?'.
std::string quoted(std::string_view text) {
    return quotedText(text);
}

std::optional<std::string> readSweep(std::string_view range, ReportRequest& request) {
    const auto first = range.find(':');
    const auto second = first == std::string_view::npos ? first : range.find(':', first + 1);
    if (second == std::string_view::npos || range.find(':', second + 1) != std::string_view::npos)
        return "--sweep takes FROM:TO:POINTS, got " + quoted(range);
    const auto from = readStrictNumber(range.substr(0, first));
    const auto to = readStrictNumber(range.substr(first + 1, second - first - 1));
    const auto points = readCount(range.substr(second + 1));
    if (!from)
        return "--sweep: FROM is not a number";
    if (!to)
        return "--sweep: TO is not a number";
    if (!points)
        return "--sweep: POINTS is not a whole number";
    if (auto why = FrequencySweep::check(*from, *to, *points))
        return "--sweep: " + why->english();
    request.sweepFromMHz = *from;
    request.sweepToMHz = *to;
    request.sweepPoints = static_cast<int>(*points);
    return std::nullopt;
}

std::optional<std::string> readPower(std::string_view text, ReportRequest& request) {
    const auto watts = readStrictNumber(text);
    if (!watts)
        return "--power: " + quoted(text) + " is not a number";
    if (auto why = StressFigures::checkPower(*watts))
        return "--power: " + why->english();
    request.powerW = *watts;
    return std::nullopt;
}

// The second opinion's options: --second-opinion, --nec and --gap MM.
// Returns false when the argument is none of them.
bool readSecondOpinionOption(
    const std::vector<std::string>& args, std::size_t& i, ReportRequest& request,
    std::optional<std::string>& refused,
    const std::function<std::optional<std::string>(ReportRequest::Form)>& chooseForm) {
    const std::string& arg = args[i];
    if (arg == "--second-opinion") {
        request.secondOpinion = true;
    } else if (arg == "--nec") {
        refused = chooseForm(ReportRequest::Form::nec);
    } else if (arg == "--gap") {
        if (i + 1 == args.size()) {
            refused = "--gap needs a gap in mm";
            return true;
        }
        const std::string& text = args[++i];
        const auto mm = readStrictNumber(text);
        if (request.gapMm)
            refused = "--gap given twice";
        else if (!mm)
            refused = "--gap: " + quoted(text) + " is not a number";
        else if (auto why = CrosscheckInputs::checkGap(*mm))
            refused = "--gap: " + why->english();
        else
            request.gapMm = *mm;
    } else {
        return false;
    }
    return true;
}

// The analyser's options: --analyser FILE, --z0 OHMS and --csv. Returns
// false when the argument is none of them.
bool readAnalyserOption(const std::vector<std::string>& args, std::size_t& i,
                        ReportRequest& request, std::optional<std::string>& refused) {
    const std::string& arg = args[i];
    if (arg == "--csv") {
        request.csv = true;
        return true;
    }
    if (arg != "--analyser" && arg != "--z0")
        return false;
    if (i + 1 == args.size()) {
        refused =
            arg + (arg == "--analyser" ? " needs a sweep file" : " needs a line impedance in ohm");
        return true;
    }
    const std::string& value = args[++i];
    if (arg == "--analyser") {
        if (request.analyserFile)
            refused = "--analyser given twice";
        else
            request.analyserFile = value;
        return true;
    }
    const auto ohms = readStrictNumber(value);
    if (request.z0Ohm)
        refused = "--z0 given twice";
    else if (!ohms)
        refused = "--z0: " + quoted(value) + " is not a number";
    else if (auto why = SweepFigures::checkZ0(*ohms))
        refused = "--z0: " + *why;
    else
        request.z0Ohm = *ohms;
    return true;
}

std::optional<std::string> checkAnalyser(const ReportRequest& request) {
    if (!request.analyserFile) {
        if (request.z0Ohm)
            return "--z0 goes with --analyser";
        if (request.csv)
            return "--csv goes with --analyser";
        return std::nullopt;
    }
    if (request.form != ReportRequest::Form::sheet)
        return std::string("--analyser goes with the sheet, not with ") + formOption(request.form);
    if (request.csv && request.json)
        return "--csv and --json cannot be given together";
    if (request.csv && (request.secondOpinion || request.powerW))
        return std::string("--csv prints the sweep's points alone, without ") +
               (request.secondOpinion ? "--second-opinion" : "--power");
    return std::nullopt;
}

std::optional<std::string> checkSecondOpinion(const ReportRequest& request) {
    if (request.secondOpinion && request.form != ReportRequest::Form::sheet)
        return std::string("--second-opinion goes with the sheet, not with ") +
               formOption(request.form);
    if (request.gapMm && !request.secondOpinion && request.form != ReportRequest::Form::nec)
        return "--gap goes with --second-opinion or --nec";
    return std::nullopt;
}

} // namespace

Parsed ReportRequest::parse(const std::vector<std::string>& args) {
    ReportRequest request;
    const auto chooseForm = [&](Form form) -> std::optional<std::string> {
        if (request.form == form)
            return std::string(formOption(form)) + " given twice";
        if (request.form != Form::sheet)
            return std::string(formOption(request.form)) + " and " + formOption(form) +
                   " cannot be given together";
        request.form = form;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> refused;
        if (arg == "--help" || arg == "-h") {
            request.help = true;
            return request;
        } else if (readSecondOpinionOption(args, i, request, refused, chooseForm) ||
                   readAnalyserOption(args, i, request, refused)) {
            // taken, or refused
        } else if (arg == "--json") {
            request.json = true;
        } else if (arg == "--as-typed") {
            request.asTyped = true;
        } else if (arg == "--units") {
            request.units = true;
        } else if (arg == "--bands") {
            refused = chooseForm(Form::bands);
        } else if (arg == "--svg") {
            refused = chooseForm(Form::svg);
        } else if (arg == "--sweep" || arg == "--power") {
            if (i + 1 == args.size())
                return arg + (arg == "--sweep" ? " needs FROM:TO:POINTS" : " needs a power in W");
            const std::string& value = args[++i];
            if (arg == "--sweep") {
                refused = chooseForm(Form::sweep);
                if (!refused)
                    refused = readSweep(value, request);
            } else if (request.powerW) {
                refused = "--power given twice";
            } else {
                refused = readPower(value, request);
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option " + quoted(arg) + " (try --help)";
        } else if (const auto eq = arg.find('='); eq == std::string::npos) {
            return "expected NAME=TEXT, got " + quoted(arg);
        } else if (const auto field = fieldByName(arg.substr(0, eq))) {
            request.texts.emplace_back(*field, arg.substr(eq + 1));
        } else if (labelByName(arg.substr(0, eq))) {
            return quoted(arg.substr(0, eq)) + " is a result label, not an input field";
        } else {
            return unknownFieldText(arg.substr(0, eq));
        }
        if (refused)
            return *refused;
    }
    if (request.powerW && request.form != Form::sheet)
        return std::string("--power goes with the sheet, not with ") + formOption(request.form);
    if (request.units &&
        (request.json || (request.form != Form::bands && request.form != Form::sweep)))
        return "--units goes with the CSV of --bands or --sweep";
    if (request.asTyped)
        for (const auto& [field, text] : request.texts)
            if (!FieldEditor::accepts(text))
                return "--as-typed: " + std::string(entry(field).name) + " cannot take " +
                       quoted(text) +
                       ": a field holds a sign, digits and one decimal mark, at most " +
                       std::to_string(FieldEditor::maxLength) + " characters";
    if (auto why = checkSecondOpinion(request))
        return *why;
    if (auto why = checkAnalyser(request))
        return *why;
    return request;
}

} // namespace dorvane
