// Reads a one-port Touchstone file (versions 1.0, 1.1 and 2.0), the sweep an
// antenna analyser or a small VNA saves, piece by piece as it arrives, into
// the impedance at each frequency. Anything the format does not allow, or a
// one-port sweep cannot hold, ends the reading with the line and the reason.
#pragma once

#include "model/measured/MeasuredSweep.h"
#include "model/measured/TouchstoneRefusal.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace dorvane {

class TouchstoneReader {
public:
    // Analysers save a few thousand points, a VNA's longest sweep some
    // hundred thousand: ten million is far past both and still fits in
    // memory (24 bytes a point) on the smallest machine the page runs on.
    static constexpr std::size_t maxPoints = 10'000'000;
    // A one-port line holds three numbers and perhaps a comment; a line this
    // long is no such line, and is never held whole.
    static constexpr std::size_t maxLineLength = 4096;
    // Touchstone's defaults when the option line leaves a setting out.
    static constexpr double defaultReferenceOhm = 50;

    using Result = std::variant<MeasuredSweep, TouchstoneRefusal>;

    // A reader that takes at most `mostPoints` points.
    explicit TouchstoneReader(std::size_t mostPoints = maxPoints) : mostPoints_(mostPoints) {}

    // The whole file at once.
    static Result read(std::string_view text);

    // The next piece of the file; it may end within a line. Returns false
    // once the file is refused: further pieces are not looked at.
    bool feed(std::string_view piece);
    // The end of the file: the sweep, or why there is none.
    Result finish();

private:
    enum class Parameter { s, y, z };
    enum class Format { ri, ma, db };
    enum class Stage { start, header, data, ended };

    void takeLine(std::string_view line);
    void takeOptionLine(std::string_view rest);
    void takeKeyword(std::string_view line);
    void takeReference(std::string_view text);
    void takePoint(std::string_view line);
    void refuse(std::string what);

    std::size_t mostPoints_;
    long line_ = 0;
    std::string carry_; // a line not yet ended by the piece before
    std::optional<TouchstoneRefusal> refusal_;
    MeasuredSweep sweep_;

    bool version2_ = false;
    Stage stage_ = Stage::start;
    bool optionLine_ = false;
    double hzPerUnit_ = 1e9;
    Parameter parameter_ = Parameter::s;
    Format format_ = Format::ma;
    double referenceOhm_ = defaultReferenceOhm;
    // Version 2.0's header.
    long ports_ = 0;
    long long frequencies_ = -1;
    bool referencePending_ = false;
    bool referenceGiven_ = false;
    double lastHz_ = 0;
    std::string lastFrequencyText_;
};

} // namespace dorvane
