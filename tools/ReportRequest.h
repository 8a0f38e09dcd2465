// What the report tool was asked for, read from its arguments: the field
// texts, the form (sheet, band table, sweep, drawing or NEC-2 deck), JSON or
// not, a power for the stress figures, the second opinion with its gap, and
// an analyser's sweep with its line impedance, a design file to start
// from and one to save the design in.
#pragma once

#include "model/sheet/SheetEntries.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace dorvane {

struct ReportRequest {
    enum class Form { sheet, bands, sweep, svg, nec };

    Form form = Form::sheet;
    bool json = false;
    bool help = false;
    bool asTyped = false;                    // --as-typed: each text typed into its field, in order
    bool units = false;                      // --units: CSV column names carry their units
    std::optional<double> powerW;            // --power, only with the sheet
    bool secondOpinion = false;              // --second-opinion, only with the sheet
    std::optional<double> gapMm;             // --gap, with the second opinion or --nec
    std::optional<std::string> analyserFile; // --analyser FILE, with the sheet
    std::optional<double> z0Ohm;             // --z0, with --analyser
    bool csv = false;                        // --csv: the analyser's points, not the sheet
    std::optional<std::string> designFile;   // --design FILE: its texts before NAME=TEXT
    std::optional<std::string> saveFile;     // --save FILE: the design as it then stands
    double sweepFromMHz = 0, sweepToMHz = 0;
    int sweepPoints = 0;
    std::vector<std::pair<Field, std::string>> texts; // NAME=TEXT in order

    // The request, or why the arguments make none, in one line without the
    // program's name; CLI11 reads them.
    static std::variant<ReportRequest, std::string> parse(const std::vector<std::string>& args);
    // The help: every option as parse() takes it.
    static std::string usage();
};

} // namespace dorvane
