#include "model/crosscheck/NecOutput.h"

#include "model/texts/Marks.h"
#include <cmath>
#include <cstdlib>

#include <string>

namespace dorvane {
namespace {

using Parsed = std::variant<NecOutput, Message>;

// The text's lines, one at a time.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}
    std::optional<std::string_view> next() {
        if (rest_.empty())
            return std::nullopt;
        const auto end = rest_.find('\n');
        const std::string_view line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        return line;
    }

private:
    std::string_view rest_;
};

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        if (j > i)
            out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A finite number filling the whole word; nec2c prints NAN or INF when its
// solution broke down, and those are no figures.
std::optional<double> finiteNumber(std::string_view word) {
    const std::string copy(word);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The number after '=' or ':' on a line.
std::optional<double> valueAfter(std::string_view line, char mark) {
    const auto at = line.find(mark);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto w = words(line.substr(at + 1));
    return w.empty() ? std::nullopt : finiteNumber(w[0]);
}

} // namespace

Parsed NecOutput::parse(std::string_view text) {
    NecOutput out;
    Lines lines(text);
    while (auto line = lines.next()) {
        if (line->find("ANTENNA INPUT PARAMETERS") != std::string_view::npos) {
            // Two heading lines, then TAG SEG V(re im) I(re im) Z(re im) Y(re im) P.
            lines.next();
            lines.next();
            const auto row = lines.next();
            const auto w = row ? words(*row) : std::vector<std::string_view>();
            if (w.size() < 8)
                // TRANSLATORS: why the NEC-2 figures are missing: what is wrong with the output of
                // the engine (nec2c), after "nec2c's output:"; lower case. "Input parameters" is a
                // part of the output of nec2c (the feed impedance).
                return Message(N_("the engine's input parameters are incomplete"));
            const auto re = finiteNumber(w[6]), im = finiteNumber(w[7]);
            if (!re || !im)
                // TRANSLATORS: why the NEC-2 figures are missing: what is wrong with the output of
                // the engine (nec2c), after "nec2c's output:"; lower case.
                return Message(N_("the engine gave no finite feed impedance"));
            out.frequencies.push_back({{*re, *im}, std::nullopt});
        } else if (line->find("POWER BUDGET") != std::string_view::npos) {
            if (out.frequencies.empty())
                // TRANSLATORS: why the NEC-2 figures are missing: what is wrong with the output of
                // the engine (nec2c), after "nec2c's output:"; lower case. "Power budget" and
                // "input parameters" are parts of nec2c's output.
                return Message(N_("the engine gave a power budget before any input parameters"));
            for (int i = 0; i < 5; ++i) {
                const auto budget = lines.next();
                if (budget && budget->find("EFFICIENCY") != std::string_view::npos) {
                    const auto eta = valueAfter(*budget, '=');
                    if (!eta)
                        // TRANSLATORS: why the NEC-2 figures are missing: what is wrong with the
                        // output of the engine (nec2c), after "nec2c's output:"; lower case.
                        return Message(N_("the engine gave no finite efficiency"));
                    out.frequencies.back().efficiencyPercent = eta;
                    break;
                }
            }
        } else if (line->find("RADIATION PATTERNS") != std::string_view::npos) {
            // A blank line and three heading lines, then THETA PHI VERTC HORIZ
            // TOTAL ... a direction a line, up to a blank line.
            for (int i = 0; i < 4; ++i)
                lines.next();
            auto& pattern = out.patterns.emplace_back();
            while (auto row = lines.next()) {
                const auto w = words(*row);
                if (w.size() < 5)
                    break;
                const auto theta = finiteNumber(w[0]), phi = finiteNumber(w[1]),
                           total = finiteNumber(w[4]);
                if (!theta || !phi || !total)
                    // TRANSLATORS: why the NEC-2 figures are withheld: a line of the engine's
                    // radiation pattern has no finite gain (it printed NAN). Follows "nec2c's
                    // output:", lower case.
                    return Message(N_("the engine gave a pattern direction without a finite gain"));
                pattern.push_back({*theta, *phi, *total});
            }
            if (pattern.empty())
                // TRANSLATORS: why the NEC-2 figures are withheld: the engine's radiation pattern
                // holds no directions. Follows "nec2c's output:", lower case.
                return Message(N_("the engine gave an empty pattern"));
        } else if (line->find("AVERAGE POWER GAIN") != std::string_view::npos) {
            const auto gain = valueAfter(*line, ':');
            if (!gain)
                // TRANSLATORS: why the NEC-2 figures are missing: what is wrong with the output of
                // the engine (nec2c), after "nec2c's output:"; lower case.
                return Message(N_("the engine gave no finite average gain"));
            out.averageGain = gain;
            out.averageGains.push_back(*gain);
        }
    }
    if (out.frequencies.empty())
        // TRANSLATORS: why the NEC-2 figures are missing: what is wrong with the output of the
        // engine (nec2c), after "nec2c's output:"; lower case.
        return Message(N_("the engine's output holds no input parameters"));
    return out;
}

} // namespace dorvane
