// The report tool's arguments, one per line: the parse either refuses them in
// one non-empty line or gives a request within the tool's limits, and a small
// request runs to a complete output with status 0 or 1.
#include "model/builder/FrequencySweep.h"
#include "model/builder/StressFigures.h"
#include "model/measured/SweepFigures.h"
#include "tools/ReportRequest.h"
#include "tools/SheetReport.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace dorvane;

namespace {

// Larger sweeps only repeat the work; the parse of their count is what matters.
constexpr int maxPointsRun = 64;

std::size_t records(const std::string& csv) {
    std::size_t n = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size && args.size() <= 32; ++i) {
        if (data[i] == '\n')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }

    const auto parsed = ReportRequest::parse(args);
    if (const auto* why = std::get_if<std::string>(&parsed)) {
        if (why->empty() || why->find_first_of("\r\n") != std::string::npos)
            std::abort();
        return 0;
    }
    const auto& request = std::get<ReportRequest>(parsed);
    if (request.help)
        return 0;
    using Form = ReportRequest::Form;
    if (request.powerW &&
        (StressFigures::checkPower(*request.powerW) || request.form != Form::sheet))
        std::abort();
    if (request.form == Form::sweep &&
        FrequencySweep::check(request.sweepFromMHz, request.sweepToMHz, request.sweepPoints))
        std::abort();
    if (request.form == Form::sweep && request.sweepPoints > maxPointsRun)
        return 0;
    if (request.z0Ohm && (!request.analyserFile || SweepFigures::checkZ0(*request.z0Ohm)))
        std::abort();
    // A sweep or design file named by the fuzzer could be any file, or a
    // terminal, and a saved one would be written anywhere; the readers have
    // targets and tests of their own.
    if (request.analyserFile || request.designFile || request.saveFile)
        return 0;

    std::ostringstream out, err;
    const int status = runSheetReport(args, out, err);
    // 2 only for a text no field could hold: one line, naming it
    if (status == 2) {
        const std::string said = err.str();
        if (said.rfind("dorvane-sheet: ", 0) != 0 || said.find('\n') != said.size() - 1)
            std::abort();
        return 0;
    }
    if (status != 0 && status != 1)
        std::abort();
    // stderr holds whole lines of the tool's own kinds only: a note on the
    // texts, the reports beside a table or a drawing, its own explanations
    const std::string said = err.str();
    if (!said.empty() && said.back() != '\n')
        std::abort();
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("note: ") && !line.starts_with("message: ") &&
            !line.starts_with("fault: ") && !line.starts_with("dorvane-sheet: "))
            std::abort();
    const std::string text = out.str();
    if (!request.json && request.form == Form::bands && records(text) != 1 + 11)
        std::abort();
    if (!request.json && request.form == Form::sweep &&
        records(text) != 1 + static_cast<std::size_t>(request.sweepPoints))
        std::abort();
    // a drawing, or none with the reason on stderr and a status of 1
    if (!request.json && request.form == Form::svg &&
        (text.empty() ? status != 1 || said.empty() : text.rfind("<svg ", 0) != 0))
        std::abort();
    return 0;
}
