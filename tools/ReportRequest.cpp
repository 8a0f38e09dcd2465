/*
 * Reads the report tool's arguments with CLI11 into a ReportRequest, or into the one-line reason
 * why they make none. CommandLine declares every option once. Each value option's reader runs
 * while CLI11 parses, writing straight into the request it captured by reference. parse() then
 * checks, in this order: unknown options, flag values, missing values, repeats, conflicting forms,
 * the NAME=TEXT assignments, and the rules between options. The first failed check is the message
 * returned. usage() builds the same CommandLine only to print its help.
 */
#include "tools/ReportRequest.h"

#include "model/builder/AmateurBand.h"
#include "model/builder/FrequencySweep.h"
#include "model/builder/StressFigures.h"
#include "model/crosscheck/CrosscheckInputs.h"
#include "model/editing/FieldEditor.h"
#include "model/measured/SweepFigures.h"
#include "model/numbers/StrictNumber.h"
#include "model/numbers/TextRules.h"
#include "tools/FieldNames.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace dorvane {
namespace {

using Parsed = std::variant<ReportRequest, std::string>;
using Form = ReportRequest::Form;

constexpr const char* programName = "dorvane-sheet";

// Digits only, without a sign; a count too long to hold reads as too many.
std::optional<long long> readCount(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // The function returns as soon as the running value passes the maximum, so a long string of
    // digits such as twenty nines stops growing here. It comes back as maxPoints + 1 for the sweep
    // check to refuse.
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
std::string shown(std::string_view text) {
    return quotedText(text);
}

// A limit as the help states it: the model's limits are whole numbers.
std::string whole(double limit) {
    return std::to_string(static_cast<long long>(limit));
}

std::optional<std::string> readSweep(std::string_view range, ReportRequest& request) {
    const auto first = range.find(':');
    // The second colon is searched for only when a first one was found. Together with the third
    // search, this accepts exactly two colons. "1:30:100" passes, while "1:30" and "1:2:3:4" get
    // the FROM:TO:POINTS message.
    const auto second = first == std::string_view::npos ? first : range.find(':', first + 1);
    if (second == std::string_view::npos || range.find(':', second + 1) != std::string_view::npos)
        return "expected FROM:TO:POINTS, got " + shown(range);
    // All three parts are read first, and the first bad one in FROM, TO, POINTS order is reported.
    // For "1:30:100", FROM is "1", TO is "30" and POINTS is "100".
    const auto from = readStrictNumber(range.substr(0, first));
    const auto to = readStrictNumber(range.substr(first + 1, second - first - 1));
    const auto points = readCount(range.substr(second + 1));
    if (!from)
        return "FROM is not a number";
    if (!to)
        return "TO is not a number";
    if (!points)
        return "POINTS is not a whole number";
    if (auto why = FrequencySweep::check(*from, *to, *points))
        return why->english();
    // The request changes only once the model's check has passed, so a refused sweep leaves the
    // request untouched.
    request.sweepFromMHz = *from;
    request.sweepToMHz = *to;
    request.sweepPoints = static_cast<int>(*points);
    return std::nullopt;
}

// A number in a range the model checks, into `to`.
std::optional<std::string>
readChecked(std::string_view text, std::optional<double>& to,
            const std::function<std::optional<std::string>(double)>& check) {
    // On a refusal, to keeps whatever it held before; only an accepted value is stored.
    const auto value = readStrictNumber(text);
    if (!value)
        return shown(text) + " is not a number";
    if (auto why = check(*value))
        return why;
    to = *value;
    return std::nullopt;
}

// The model's refusal of a value in English, the tool's one language.
template <auto check> std::optional<std::string> inEnglish(double value) {
    // Adapts a check that answers with a message into the string form readChecked and the
    // validators use; no answer means the value is accepted.
    if (auto why = check(value))
        return why->english();
    return std::nullopt;
}

// A reader as CLI11 runs it on the option's text: its refusal follows the
// option's name and a colon.
CLI::Validator validator(std::function<std::optional<std::string>(std::string_view)> read) {
    // CLI11 treats an empty string from a validator as acceptance, so value_or("") maps the
    // reader's no-refusal to a pass. Any other string becomes CLI11's error for that option.
    return {[read = std::move(read)](std::string& text) { return read(text).value_or(""); }, "",
            ""};
}

// Every option of the tool, declared once: the parsing and the help both come
// from here. Values are read as CLI11 meets them; the rules between options
// and the NAME=TEXT assignments are checked after, in the tool's own words.
struct CommandLine {
    // The readers below capture the request by reference and fill it during app.parse. The request
    // must therefore be built before this object and outlive the parse.
    CLI::App app{"Sets each named input field's text exactly as given, runs the design\n"
                 "calculation and the efficiency evaluation, and prints every field and label.",
                 programName};
    std::vector<std::string> assignments;
    CLI::Option* asTyped = nullptr;
    CLI::Option* units = nullptr;
    CLI::Option* json = nullptr;
    CLI::Option* secondOpinion = nullptr;
    CLI::Option* sweep = nullptr;
    CLI::Option* power = nullptr;
    CLI::Option* gap = nullptr;
    CLI::Option* ground = nullptr;
    CLI::Option* height = nullptr;
    CLI::Option* coil = nullptr;
    CLI::Option* analyser = nullptr;
    CLI::Option* z0 = nullptr;
    CLI::Option* csv = nullptr;
    CLI::Option* design = nullptr;
    CLI::Option* save = nullptr;
    // The forms besides the sheet; at most one is given.
    std::vector<std::pair<CLI::Option*, Form>> forms;
    // The options given or not; CLI11 would take --json=false as leaving it out.
    std::vector<CLI::Option*> flags;
    // Each option that takes a value, and what its refusal calls the value.
    std::vector<std::pair<CLI::Option*, const char*>> values;

    explicit CommandLine(ReportRequest& request) {
        // Option names up to helpColumn wide share a line with their description in the help.
        app.get_formatter()->column_width(helpColumn);
        app.allow_extras(); // an unknown option is refused below, in the tool's words
        app.set_help_flag("-h,--help", "print this text");
        asTyped =
            flag("--as-typed", "type the texts in the order given, as into the window: each\n"
                               "into its field, which then is left; a length typed in mm\n"
                               "carries to its inch partner (and the cylinder's to the coils),\n"
                               "and each report says which edit made it; the efficiency is\n"
                               "evaluated only when nioMeasBW is typed, as in the window, and\n"
                               "results a later edit left for an earlier design are named in a\n"
                               "note: line on stderr and, with --json, in \"stale\"");
        units = flag("--units", "with --bands or --sweep: each CSV column name ends in its unit\n"
                                "(nlblCoilL_uH)");
        json = flag("--json", "print JSON instead of lines or CSV");
        // Registers a flag in the forms group and records which Form it selects, so parse() can
        // detect conflicts.
        const auto form = [&](const char* name, Form f, const std::string& description) {
            CLI::Option* option = flag(name, description)->group(formsGroup);
            forms.emplace_back(option, f);
            return option;
        };
        // The band names come from the first and last entries of amateurBands, so the help follows
        // the band table.
        form("--bands", Form::bands,
             "the design at the centre of each band from " +
                 std::string(amateurBands.front().name) + " to " +
                 std::string(amateurBands.back().name) + ", as CSV");
        // --sweep takes a value, so it is declared as a value option and then joined to the forms
        // by hand. Its reader fills the three sweep fields.
        sweep =
            valueOption("--sweep", "FROM:TO:POINTS", "FROM:TO:POINTS",
                        "the design at POINTS frequencies (" + whole(FrequencySweep::minPoints) +
                            " to " + whole(FrequencySweep::maxPoints) +
                            ") spaced evenly on\n"
                            "a log scale from FROM to TO MHz, both included, as CSV",
                        [&](std::string_view text) { return readSweep(text, request); });
        sweep->group(formsGroup);
        forms.emplace_back(sweep, Form::sweep);
        form("--svg", Form::svg, "the parts drawn to scale, as an SVG document");
        form("--nec", Form::nec,
             "the NEC-2 deck of the design, for a NEC-2 program of your choice");
        // The stated range comes from the model's own limits, which whole() prints without a
        // fraction.
        power = valueOption(
            "--power", "W", "a power in W",
            "the sheet and the current and voltages at W watts (" +
                whole(StressFigures::minPowerW) + " to " + whole(StressFigures::maxPowerW) + ")",
            [&](std::string_view text) {
                return readChecked(text, request.powerW, inEnglish<StressFigures::checkPower>);
            });
        secondOpinion = flag("--second-opinion",
                             "the sheet, then the physical limits of its size and the figures\n"
                             "of a NEC-2 model run by Debian's nec2c");
        gap = valueOption("--gap", "MM", "a gap in mm",
                          "the gap between the cylinders (" + whole(CrosscheckInputs::minGapMm) +
                              " to " + whole(CrosscheckInputs::maxGapMm) +
                              " mm; default: their\n"
                              "diameter), with --second-opinion or --nec",
                          [&](std::string_view text) {
                              return readChecked(text, request.gapMm,
                                                 inEnglish<CrosscheckInputs::checkGap>);
                          });
        ground = valueOption("--ground", "NAME|SIGMA:EPSR", "a ground",
                             "the NEC-2 model over a ground: free, city, poor, average, good,\n"
                             "fresh or sea, or your own conductivity (S/m) and permittivity;\n"
                             "with --second-opinion or --nec (default: free space)",
                             [&](std::string_view text) -> std::optional<std::string> {
                                 // NecGround::parse answers with either a ground or a Message. The
                                 // message's English text is the refusal, and a ground is stored.
                                 auto parsed = NecGround::parse(text);
                                 if (auto* why = std::get_if<Message>(&parsed))
                                     return why->english();
                                 request.ground = std::get<NecGround>(parsed);
                                 return std::nullopt;
                             });
        height = valueOption(
            "--height", "M", "a height in m",
            "the antenna's lower end above the ground (" + labelText(NecGround::minHeightM, 1) +
                " to " + whole(NecGround::maxHeightM) + " m; default " +
                whole(NecGround::defaultHeightM) + "), with --ground",
            [&](std::string_view text) {
                return readChecked(text, request.heightM, inEnglish<NecGround::checkHeight>);
            });
        coil = valueOption("--coil", "sheet|resonant", "sheet or resonant",
                           "the deck's tuning coil: the sheet's, or the one that resonates\n"
                           "the model, found by a run of nec2c (default), with --nec",
                           [&](std::string_view text) -> std::optional<std::string> {
                               if (text != "sheet" && text != "resonant")
                                   return shown(text) + " is neither sheet nor resonant";
                               // sheetCoil alone cannot tell a given "resonant" from the default.
                               // That is why parse() also records coilGiven from the option's
                               // count.
                               request.sheetCoil = text == "sheet";
                               return std::nullopt;
                           });
        analyser = valueOption("--analyser", "FILE", "a sweep file",
                               "the figures of an analyser's sweep saved as a one-port Touchstone\n"
                               "file (.s1p), then the sheet with its 2:1 bandwidth in nioMeasBW,\n"
                               "as if typed after the other texts",
                               [&](std::string_view text) -> std::optional<std::string> {
                                   // Only the path is kept here; the file is read elsewhere.
                                   request.analyserFile = std::string(text);
                                   return std::nullopt;
                               });
        z0 = valueOption("--z0", "OHMS", "a line impedance in ohm",
                         "the line the SWR is taken against (default " +
                             whole(SweepFigures::defaultZ0) + "), with --analyser",
                         [&](std::string_view text) {
                             // checkZ0 is passed directly, without inEnglish.
                             return readChecked(text, request.z0Ohm, SweepFigures::checkZ0);
                         });
        csv = flag("--csv", "with --analyser: the sweep's points alone, as CSV");
        design = valueOption("--design", "FILE", "a design file",
                             "start from the design in FILE, as the web page exports it: its\n"
                             "field texts are set as given, before the NAME=TEXT ones",
                             [&](std::string_view text) -> std::optional<std::string> {
                                 request.designFile = std::string(text);
                                 return std::nullopt;
                             });
        save = valueOption("--save", "FILE", "a file to save in",
                           "save the design as it then stands in FILE, as a design file the\n"
                           "web page imports (with the power and gap of --design, --power and\n"
                           "--gap)",
                           [&](std::string_view text) -> std::optional<std::string> {
                               request.saveFile = std::string(text);
                               return std::nullopt;
                           });
        // The positional collects, in order, every argument that is not an option. An empty type
        // name keeps a type out of the help line.
        app.add_option("NAME=TEXT", assignments, "an input field's name and its text")
            ->type_name("");
        app.footer("Exit status: 0 when clean, 1 when the sheet, a band row or a sweep point\n"
                   "reported a message or a fault, or a stress, second-opinion or analyser figure\n"
                   "could not be formed (the output is still complete, except a drawing whose\n"
                   "parts a fault left uncalculated: it is not drawn), 2 for a bad argument or\n"
                   "a sweep file that cannot be read.");
    }

private:
    // Names up to this wide stand beside their description, longer ones above it.
    static constexpr std::size_t helpColumn = 12;

    static constexpr const char* formsGroup = "Forms, one at most (without one: the sheet)";

    // Given or not, and counted: a value given it is refused below.
    CLI::Option* flag(const char* name, const std::string& description) {
        // TakeAll keeps every value the flag was given. parse() can then refuse anything other
        // than "true", such as --json=false.
        CLI::Option* option = app.add_flag(name)->description(description);
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        flags.push_back(option);
        return option;
    }

    // Given twice, or without its value, it is refused below; a value is read
    // when CLI11 meets it.
    CLI::Option* valueOption(const char* name, const char* typeName, const char* valueWords,
                             const std::string& description,
                             std::function<std::optional<std::string>(std::string_view)> read) {
        CLI::Option* option = app.add_option(name)->description(description);
        // expected(0, 1) lets the option appear without a value, so parse() can give its own
        // "needs" message. TakeAll keeps each occurrence so that a repeat can be counted.
        option->type_name(typeName)
            ->expected(0, 1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->check(validator(std::move(read)));
        values.emplace_back(option, valueWords);
        return option;
    }
};

// CLI11's own refusals in one line, without control characters.
std::string oneLine(std::string_view said) {
    // CLI11's message is cut at its first newline, and any byte below 0x20 becomes '?'.
    std::string line(said.substr(0, said.find('\n')));
    std::ranges::replace_if(
        line, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
    return line;
}

} // namespace

std::string ReportRequest::usage() {
    // The readers need a request to write into, so a throwaway one is built just for the help
    // text.
    ReportRequest request;
    CommandLine line(request);
    return line.app.help();
}

Parsed ReportRequest::parse(const std::vector<std::string>& args) {
    ReportRequest request;
    CommandLine line(request);
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        // After the reversal CLI11 reads the arguments front to back. The readers therefore run,
        // and parse_order and assignments list options, in the order given.
        line.app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // The other checks are skipped: a request with help set is returned as it stands.
        request.help = true;
        return request;
    } catch (const CLI::ParseError& e) {
        return oneLine(e.what());
    }
    // The loop returns on its first element, so only the first unknown argument is named.
    for (const std::string& arg : line.app.remaining())
        return "unknown option " + shown(arg) + " (try --help)";
    for (const CLI::Option* flag : line.flags)
        for (const std::string& value : flag->results())
            if (value != "true")
                return flag->get_name() + " takes no value, got " + shown(value);
    // The flags are read only after any flag with a value other than "true" has been refused.
    request.asTyped = line.asTyped->count() > 0;
    request.units = line.units->count() > 0;
    request.json = line.json->count() > 0;
    request.secondOpinion = line.secondOpinion->count() > 0;
    request.csv = line.csv->count() > 0;
    // A value option given with no value leaves an empty result, which is refused here. A bare
    // "--gap" gives "--gap needs a gap in mm".
    for (const auto& [option, words] : line.values)
        if (option->count() > 0 &&
            std::ranges::any_of(option->results(), [](const std::string& r) { return r.empty(); }))
            return option->get_name() + " needs " + words;

    // The forms and the options of one value in the order given.
    const Form* chosen = nullptr;
    std::string chosenName;
    for (const CLI::Option* option : line.app.parse_order()) {
        // Only value options and forms are refused when repeated. A plain flag such as --json may
        // appear more than once.
        if (option->count() > 1 &&
            (option == line.power || option == line.gap || option == line.ground ||
             option == line.height || option == line.coil || option == line.analyser ||
             option == line.z0 || option == line.design || option == line.save ||
             std::ranges::any_of(line.forms, [&](const auto& f) { return f.first == option; })))
            return option->get_name() + " given twice";
        const auto form =
            std::ranges::find_if(line.forms, [&](const auto& f) { return f.first == option; });
        if (form == line.forms.end() || chosen == &form->second)
            continue;
        // The first form met is the chosen one, and a different second form is refused, naming
        // both in the order given. "--svg --bands" gives "--svg and --bands cannot be given
        // together".
        if (chosen)
            return chosenName + " and " + option->get_name() + " cannot be given together";
        chosen = &form->second;
        chosenName = option->get_name();
    }
    if (chosen)
        request.form = *chosen;

    for (const std::string& arg : line.assignments) {
        const auto eq = arg.find('=');
        // An argument beginning with '-' that reached the positionals is reported as an unknown
        // option rather than as a missing '='.
        if (!arg.empty() && arg[0] == '-')
            return "unknown option " + shown(arg) + " (try --help)";
        if (eq == std::string::npos)
            return "expected NAME=TEXT, got " + shown(arg);
        // The name ends at the first '=' and the text is the rest. "a=b=c" names field "a" with
        // text "b=c", and "a=" gives an empty text, which the field check below refuses or keeps.
        if (const auto field = fieldByName(arg.substr(0, eq)))
            request.texts.emplace_back(*field, arg.substr(eq + 1));
        else if (labelByName(arg.substr(0, eq)))
            return shown(arg.substr(0, eq)) + " is a result label, not an input field";
        else
            return unknownFieldText(arg.substr(0, eq));
    }

    // Any form other than the sheet was set from a form option, so chosenName is never empty in
    // these messages.
    if (request.powerW && request.form != Form::sheet)
        return "--power goes with the sheet, not with " + chosenName;
    if (request.units &&
        (request.json || (request.form != Form::bands && request.form != Form::sweep)))
        return "--units goes with the CSV of --bands or --sweep";
    // Typed texts must be ones a key can make; set as given, a text the
    // program itself writes into a field is kept too.
    for (const auto& [field, text] : request.texts)
        if (request.asTyped ? !FieldEditor::accepts(text)
                            : !FieldEditor::canHold(text, entry(field).decimals))
            return std::string(request.asTyped ? "--as-typed: " : "") +
                   std::string(entry(field).name) + " cannot take " + shown(text) +
                   ": a field holds a sign, digits and one decimal mark, at most " +
                   std::to_string(FieldEditor::maxLength) + " characters";
    if (request.saveFile && request.csv)
        return "--save goes with a design, not with the sweep's points of --csv";
    if (request.secondOpinion && request.form != Form::sheet)
        return "--second-opinion goes with the sheet, not with " + chosenName;
    if (request.gapMm && !request.secondOpinion && request.form != Form::nec)
        return "--gap goes with --second-opinion or --nec";
    if (request.ground && !request.secondOpinion && request.form != Form::nec)
        return "--ground goes with --second-opinion or --nec";
    if (request.heightM && !request.ground)
        return "--height goes with --ground";
    // The count tells a given --coil apart from the default, which sheetCoil cannot do.
    request.coilGiven = line.coil->count() > 0;
    if (request.coilGiven && request.form != Form::nec)
        return "--coil goes with --nec";
    // Without --analyser, --z0 and --csv are refused and the request is complete. The remaining
    // checks apply only with an analyser file.
    if (!request.analyserFile) {
        if (request.z0Ohm)
            return "--z0 goes with --analyser";
        if (request.csv)
            return "--csv goes with --analyser";
        return request;
    }
    if (request.form != Form::sheet)
        return "--analyser goes with the sheet, not with " + chosenName;
    if (request.csv && request.json)
        return "--csv and --json cannot be given together";
    // When both --second-opinion and --power are given, the message names --second-opinion.
    if (request.csv && (request.secondOpinion || request.powerW))
        return std::string("--csv prints the sweep's points alone, without ") +
               (request.secondOpinion ? "--second-opinion" : "--power");
    return request;
}

} // namespace dorvane
