// The report tool's second opinion: the physical limits and the NEC figures
// of the sheet's design, printed after the sheet as lines or under JSON.
#pragma once

#include "model/crosscheck/BesideLines.h"
#include "model/crosscheck/CrosscheckInputs.h"
#include "model/crosscheck/GroundOpinion.h"
#include "model/crosscheck/NecGround.h"
#include "model/crosscheck/NecRun.h"
#include "model/crosscheck/PhysicalLimits.h"
#include "model/crosscheck/SecondOpinion.h"
#include "model/json/JsonText.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace dorvane {

class DesignSheet;

class SecondOpinionReport {
public:
    // Runs every deck through the runner before it returns.
    // The figures over a ground are formed only when one is given.
    struct Ground {
        NecGround ground;
        double heightM;
    };
    SecondOpinionReport(const DesignSheet& sheet, const std::optional<std::string>& sheetFault,
                        std::optional<double> gapMm, const NecRunner& runner,
                        const std::optional<Ground>& ground = std::nullopt);

    // limit_NAME VALUE, then nec_NAME VALUE, then ground_NAME VALUE; a
    // reason in place of a value. With a power, the rough figures from
    // NEC-2's impedance follow as nec_stress_NAME VALUE.
    void printPlain(std::ostream& out, std::optional<double> powerW = std::nullopt) const;
    // The line that stands beside a sheet's result, when one does.
    const Message* besideLine(Label label) const;
    // {"gap_mm", "limits": {...}, "done", "runs", "nec": {...} or null,
    // "nec_reason", "ground": {...} or null}
    Json json() const;
    // True when a figure could not be formed.
    bool incomplete() const;
    // The engine's one line when it was missing or failed.
    const std::optional<std::string>& engineFailure() const { return engineFailure_; }

private:
    CrosscheckInputs inputs_;
    PhysicalLimits limits_;
    SecondOpinion nec_;
    double coilResistanceOhm_;
    BesideLines beside_;
    std::optional<GroundOpinion> ground_;
    std::optional<std::string> engineFailure_;
};

} // namespace dorvane
