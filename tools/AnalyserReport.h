// The report tool's analyser sweep: the file read, its figures against the
// line, the coil change they call for, printed as named lines, under JSON
// or as one CSV row a point.
#pragma once

#include "model/measured/CoilRetune.h"
#include "model/measured/MeasuredSweep.h"
#include "model/measured/SweepFigures.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>
#include <variant>

namespace dorvane {

class DesignSheet;

class AnalyserReport {
public:
    // The sweep in the file, or one line naming the file, the line and what
    // was wrong there (or that the file cannot be read).
    static std::variant<MeasuredSweep, std::string> readFile(const std::string& path);

    AnalyserReport(std::string path, MeasuredSweep sweep, double z0);

    const SweepFigures& figures() const { return figures_; }
    // The retune, once the sheet it applies to is calculated.
    void retuneFor(const DesignSheet& sheet);

    // analyser_NAME VALUE, a reason in place of a value.
    void printPlain(std::ostream& out) const;
    nlohmann::ordered_json json() const;
    // frequency_MHz,r_ohm,x_ohm,swr: one record a point.
    void printCsv(std::ostream& out) const;
    // True when every figure stands.
    bool complete() const;

private:
    std::string path_;
    MeasuredSweep sweep_;
    SweepFigures figures_;
    std::optional<CoilRetune> retune_;
};

} // namespace dorvane
