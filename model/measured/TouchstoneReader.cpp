/*
 * Reads a one-port Touchstone file, version 1 or 2.0, into a MeasuredSweep. Text comes through
 * feed in pieces of any size; feed cuts it into lines, carrying an unfinished line from one piece
 * to the next. takeLine strips comments and hands each line to the option-line, keyword, reference
 * or data handler. These handlers move stage_ from start through header and data to ended, and
 * store the unit, parameter, format and reference that takePoint uses to turn each point into
 * ohms. The first refusal is kept with its line number and stops all later reading. finish takes
 * any last line that has no newline and returns either the sweep or that refusal.
 */
#include "model/measured/TouchstoneReader.h"

#include "model/numbers/ExactDecimal.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace dorvane {
namespace {

// Multiplies an angle in degrees to give radians.
constexpr double degree = 3.141592653589793238462643383279502884 / 180;
// A number a refusal quotes is cut to this many characters.
constexpr std::size_t quotedLength = 40;

bool isBlank(char c) {
    // '\r' counts as blank, so lines ending in CRLF trim the same as lines ending in LF.
    return c == ' ' || c == '\t' || c == '\r';
}

char lower(char c) {
    // Folds only ASCII letters, so the result does not depend on the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-blind comparison, so "mhz" or "ri" matches "MHz" or "RI".
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// The next blank-separated word of `rest`, which is left after it.
std::string_view nextWord(std::string_view& rest) {
    std::size_t b = 0;
    while (b < rest.size() && isBlank(rest[b]))
        ++b;
    std::size_t e = b;
    while (e < rest.size() && !isBlank(rest[e]))
        ++e;
    const std::string_view word = rest.substr(b, e - b);
    // Removing only up to the word's end leaves the blanks after it; the next call skips them.
    // When rest holds only blanks, the word is empty and rest becomes empty, which ends the
    // callers' loops.
    rest.remove_prefix(e);
    return word;
}

// A word from the file inside a refusal: quoted, cut short, and without
// control characters, which would break the one line.
std::string quoted(std::string_view word) {
    std::string out = "\"";
    for (char c : word.substr(0, quotedLength))
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    // A 50-character word shows its first 40 characters followed by ....
    return out + (word.size() > quotedLength ? "...\"" : "\"");
}

enum class NumberRead { ok, notNumber, notFinite };

// A decimal number, as C writes one, with an optional '+'. The WebAssembly
// C++ library has no from_chars for doubles: strtod there, on a copy that
// ends, refusing the hexadecimal numbers strtod alone would take.
NumberRead readNumber(std::string_view word, double& value) {
    const char* b = word.data();
    const char* e = b + word.size();
    // One leading '+' is skipped by hand because from_chars does not take it; a sign right after
    // it, as in "+-5", is refused, since without this check the parsers below would read that
    // second sign.
    if (b != e && *b == '+') {
        ++b;
        if (b != e && (*b == '-' || *b == '+'))
            return NumberRead::notNumber;
    }
    if (b == e)
        return NumberRead::notNumber;
    // An analyser's figures almost always take the quick path.
    if (const auto exact = exactDecimal(std::string_view(b, static_cast<std::size_t>(e - b)))) {
        value = *exact;
        return NumberRead::ok;
    }
#if defined(__EMSCRIPTEN__)
    const std::string copy(b, e);
    // strtod would read hexadecimal such as "0x1p3", so any x refuses the word. "inf" and "nan"
    // still parse and are caught as not finite at the end.
    if (copy.find_first_of("xX") != std::string::npos)
        return NumberRead::notNumber;
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    // The whole word must be used up, so trailing characters such as "5ohm" are refused.
    if (end != copy.c_str() + copy.size())
        return NumberRead::notNumber;
#else
    const auto res = std::from_chars(b, e, value);
    // The parse must also reach the end of the word. On out-of-range results from_chars leaves
    // value unset, which the branch below handles.
    if (res.ptr != e || res.ec == std::errc::invalid_argument)
        return NumberRead::notNumber;
    if (res.ec == std::errc::result_out_of_range) {
        // Too large is refused below; too small is as near 0 as strtod gets.
        const std::string copy(b, e);
        // strtod gives ±HUGE_VAL on overflow, which the finiteness test then refuses, and a value
        // near 0 on underflow.
        value = std::strtod(copy.c_str(), nullptr);
    }
#endif
    return std::isfinite(value) ? NumberRead::ok : NumberRead::notFinite;
}

std::string notNumberText(std::string_view word, const char* what) {
    return std::string("expected ") + what + ", found " + quoted(word);
}

std::string notFiniteText(std::string_view word) {
    return quoted(word) + " is not a finite number";
}

// A count from a 2.0 keyword: digits only.
std::optional<long long> readCount(std::string_view word, long long most) {
    // At most 18 digits keeps n × 10 + digit below the long long limit, so the loop cannot
    // overflow.
    if (word.empty() || word.size() > 18 || word.find_first_not_of("0123456789") != word.npos)
        return std::nullopt;
    long long n = 0;
    for (char c : word)
        n = n * 10 + (c - '0');
    // A count above `most` is treated the same as no number at all.
    if (n > most)
        return std::nullopt;
    return n;
}

std::string countText(long long n, const char* one, const char* many) {
    // Picks the singular for exactly 1: "1 point", "3 points".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

TouchstoneReader::Result TouchstoneReader::read(std::string_view text) {
    // A one-shot read of a complete text, using the same path as pieces fed one by one.
    TouchstoneReader reader;
    reader.feed(text);
    return reader.finish();
}

void TouchstoneReader::refuse(std::string what) {
    // Only the first refusal is kept, so later calls made while unwinding never replace the
    // message or its line.
    if (!refusal_)
        refusal_ = TouchstoneRefusal{line_, std::move(what)};
}

bool TouchstoneReader::feed(std::string_view piece) {
    while (!refusal_ && !piece.empty()) {
        const void* nl = std::memchr(piece.data(), '\n', piece.size());
        if (!nl) {
            // No newline in this piece: all of it joins the carried line. The line is counted here
            // because the count only advances when a line is finished.
            if (carry_.size() + piece.size() > maxLineLength) {
                ++line_;
                refuse("a line longer than " + std::to_string(maxLineLength) + " characters");
                break;
            }
            carry_.append(piece);
            break;
        }
        const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(nl) - piece.data());
        ++line_;
        // The length counts the carried part plus this piece up to the newline; a '\r' counts too.
        if (carry_.size() + n > maxLineLength) {
            refuse("a line longer than " + std::to_string(maxLineLength) + " characters");
            break;
        }
        // A line that lies whole within one piece is read in place, without a copy.
        if (carry_.empty()) {
            takeLine(piece.substr(0, n));
        } else {
            carry_.append(piece.substr(0, n));
            takeLine(carry_);
            carry_.clear();
        }
        // Also drops the '\n', so the next pass begins on the next line.
        piece.remove_prefix(n + 1);
    }
    return !refusal_;
}

TouchstoneReader::Result TouchstoneReader::finish() {
    // The text's last line, when it has no newline of its own.
    if (!refusal_ && !carry_.empty()) {
        ++line_;
        takeLine(carry_);
        carry_.clear();
    }
    if (!refusal_) {
        // A 2.0 file must close with [End]; [End] itself checks the point count, which is at least
        // 1. A version 1 file must simply hold one point or more.
        if (version2_ && stage_ != Stage::ended)
            refuse("the file ends without [End]");
        else if (sweep_.size() == 0)
            refuse("the file ends before its first data line");
    }
    if (refusal_)
        return *refusal_;
    return std::move(sweep_);
}

void TouchstoneReader::takeLine(std::string_view line) {
    // '!' begins a comment anywhere on a line.
    if (const auto bang = line.find('!'); bang != line.npos)
        line = line.substr(0, bang);
    line = trimmed(line);
    if (line.empty())
        return;
    // After [End], only blank and comment lines may follow.
    if (stage_ == Stage::ended)
        return refuse("nothing but comments may follow [End]");
    if (line[0] == '#')
        return takeOptionLine(line.substr(1));
    if (line[0] == '[')
        return takeKeyword(line);
    // A [Reference] with nothing after it takes its value from the next line that has content.
    if (referencePending_)
        return takeReference(line);
    // In 2.0, data lines must wait for [Network Data]; in version 1 the first data line starts the
    // data stage itself.
    if (version2_ && stage_ != Stage::data)
        return refuse("expected a keyword; the data follow [Network Data]");
    stage_ = Stage::data;
    takePoint(line);
}

void TouchstoneReader::takeOptionLine(std::string_view rest) {
    if (optionLine_)
        return refuse("a second option line: a file has one");
    if (stage_ == Stage::data)
        return refuse("the option line comes after the data; it must come before them");
    optionLine_ = true;
    // Leaving start here makes a later [Version] refused, since [Version] must come first.
    stage_ = Stage::header;
    bool unit = false, parameter = false, format = false, reference = false;
    // Refuses a second setting of the same kind and returns false once any refusal stands.
    const auto once = [&](bool& seen, const char* what) {
        if (seen)
            refuse(std::string("a second ") + what + " on the option line");
        seen = true;
        return !refusal_;
    };
    static constexpr struct {
        const char* name;
        double hz;
    } units[] = {{"Hz", 1}, {"kHz", 1e3}, {"MHz", 1e6}, {"GHz", 1e9}};
    static constexpr struct {
        const char* name;
        Format format;
    } formats[] = {{"RI", Format::ri}, {"MA", Format::ma}, {"DB", Format::db}};
    // The loop reads every word on the option line and stops at the first refusal.
    for (std::string_view word = nextWord(rest); !word.empty() && !refusal_;
         word = nextWord(rest)) {
        bool known = false;
        for (const auto& u : units)
            if (sameWord(word, u.name)) {
                known = true;
                if (once(unit, "frequency unit"))
                    hzPerUnit_ = u.hz;
            }
        for (const auto& f : formats)
            if (sameWord(word, f.name)) {
                known = true;
                if (once(format, "format"))
                    format_ = f.format;
            }
        // Skips the checks below once the word has matched a unit or a format.
        if (known)
            continue;
        if (sameWord(word, "R")) {
            if (!once(reference, "reference"))
                return;
            // The reference value is the next word on the same option line.
            const std::string_view ohms = nextWord(rest);
            double r = 0;
            const auto read = readNumber(ohms, r);
            if (read == NumberRead::notNumber)
                return refuse(notNumberText(ohms, "the reference resistance after R"));
            if (read == NumberRead::notFinite)
                return refuse(notFiniteText(ohms));
            if (!(r > 0))
                return refuse("a reference of " + std::string(ohms) + " ohm: it must be above 0");
            referenceOhm_ = r;
        } else if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) {
            const char p = lower(word[0]);
            if (p != 's' && p != 'y' && p != 'z')
                return refuse("unknown parameter letter " + quoted(word) +
                              ": a one-port file holds S, Y or Z");
            if (once(parameter, "parameter"))
                parameter_ = p == 's' ? Parameter::s : p == 'y' ? Parameter::y : Parameter::z;
        } else {
            return refuse("expected Hz, kHz, MHz or GHz; S, Y or Z; RI, MA or DB; or R and "
                          "the reference, found " +
                          quoted(word));
        }
    }
}

void TouchstoneReader::takeKeyword(std::string_view line) {
    const auto close = line.find(']');
    if (close == line.npos)
        return refuse("a keyword without its closing ]: " + quoted(line));
    // The keyword's name lies between '[' and the first ']'; case is ignored when it is compared.
    const std::string_view name = line.substr(1, close - 1);
    std::string_view rest = trimmed(line.substr(close + 1));
    if (sameWord(name, "Version")) {
        // [Version] must come before everything else, the option line included, and may appear
        // once.
        if (stage_ != Stage::start || version2_)
            return refuse("[Version] must be the first line that is not a comment");
        const std::string_view v = nextWord(rest);
        // Only the exact text "2.0" is accepted, with nothing after it.
        if (v != "2.0" || !rest.empty())
            return refuse("expected [Version] 2.0, found " + quoted(line));
        version2_ = true;
        stage_ = Stage::header;
        return;
    }
    if (!version2_)
        return refuse("the keyword " + quoted(line.substr(0, close + 1)) +
                      " in a version 1 file: a version 2.0 file begins with [Version] 2.0");
    // A keyword arrived where the pending [Reference] value was expected.
    if (referencePending_)
        return refuse("expected the reference resistance after [Reference]");
    // Once the data have begun, only [End] may follow them.
    if (stage_ == Stage::data && !sameWord(name, "End"))
        return refuse("expected a data line or [End] after [Network Data], found " +
                      quoted(line.substr(0, close + 1)));
    if (sameWord(name, "Number of Ports")) {
        if (ports_ != 0)
            return refuse("a second [Number of Ports]");
        const std::string_view n = nextWord(rest);
        // Any count up to 18 digits is read, so that a count other than 1 can be named in the
        // refusal.
        const auto count = readCount(n, std::numeric_limits<long>::max());
        if (!count || !rest.empty())
            return refuse(notNumberText(line.substr(close + 1), "a whole number of ports"));
        if (*count != 1)
            return refuse("expected 1 port, the one an analyser measures, found " +
                          std::to_string(*count));
        ports_ = 1;
    } else if (sameWord(name, "Number of Frequencies")) {
        if (frequencies_ >= 0)
            return refuse("a second [Number of Frequencies]");
        const std::string_view n = nextWord(rest);
        // Bounded by mostPoints_, so that a file cannot announce more points than will be read.
        const auto count = readCount(n, static_cast<long long>(mostPoints_));
        if (!count || !rest.empty() || *count == 0)
            return refuse("expected a number of frequencies from 1 to " +
                          std::to_string(mostPoints_) + ", found " + quoted(n));
        frequencies_ = *count;
    } else if (sameWord(name, "Reference")) {
        if (ports_ == 0)
            return refuse("[Reference] comes before [Number of Ports]; it must follow it");
        if (referenceGiven_)
            return refuse("a second [Reference]");
        referenceGiven_ = true;
        // The value may sit on the keyword's own line or, when the line is empty there, on the
        // next line.
        if (rest.empty())
            referencePending_ = true;
        else
            takeReference(rest);
    } else if (sameWord(name, "Network Data")) {
        if (ports_ == 0)
            return refuse("[Network Data] before [Number of Ports]");
        if (frequencies_ < 0)
            return refuse("[Network Data] before [Number of Frequencies]");
        if (!rest.empty())
            return refuse("expected nothing after [Network Data], found " + quoted(rest));
        stage_ = Stage::data;
    } else if (sameWord(name, "End")) {
        if (stage_ != Stage::data)
            return refuse("[End] before [Network Data]");
        // The points read must match exactly the count that [Number of Frequencies] gave.
        if (static_cast<long long>(sweep_.size()) != frequencies_)
            return refuse("[Number of Frequencies] says " +
                          countText(frequencies_, "point", "points") + ", the data hold " +
                          std::to_string(sweep_.size()));
        stage_ = Stage::ended;
    } else {
        return refuse("expected [Number of Ports], [Number of Frequencies], [Reference], "
                      "[Network Data] or [End], found " +
                      quoted(line.substr(0, close + 1)));
    }
}

void TouchstoneReader::takeReference(std::string_view text) {
    // Cleared first, so a refused value does not leave the reader still waiting for another.
    referencePending_ = false;
    const std::string_view ohms = nextWord(text);
    // One port takes exactly one resistance; any further word is refused.
    if (!trimmed(text).empty())
        return refuse("expected one reference resistance for one port, found " +
                      quoted(trimmed(text)) + " after it");
    double r = 0;
    const auto read = readNumber(ohms, r);
    if (read == NumberRead::notNumber)
        return refuse(notNumberText(ohms, "the reference resistance"));
    if (read == NumberRead::notFinite)
        return refuse(notFiniteText(ohms));
    // readNumber has already refused values that are not finite, so this catches 0 and negative
    // values.
    if (!(r > 0))
        return refuse("a reference of " + std::string(ohms) + " ohm: it must be above 0");
    referenceOhm_ = r;
}

void TouchstoneReader::takePoint(std::string_view line) {
    std::string_view words[3];
    std::size_t count = 0;
    std::string_view rest = line;
    // Counts every word but keeps only the first three, so the refusal can report how many there
    // were.
    for (std::string_view w = nextWord(rest); !w.empty(); w = nextWord(rest)) {
        if (count < 3)
            words[count] = w;
        ++count;
    }
    if (count != 3)
        return refuse("expected 3 numbers, a frequency and the two parts of one value, found " +
                      std::to_string(count) +
                      (count > 3 ? " (a file of more than one port?)" : ""));
    double v[3];
    static constexpr const char* what[3] = {"a frequency", "the value's first part",
                                            "the value's second part"};
    for (int i = 0; i < 3; ++i) {
        const auto read = readNumber(words[i], v[i]);
        if (read == NumberRead::notNumber)
            return refuse(notNumberText(words[i], what[i]));
        if (read == NumberRead::notFinite)
            return refuse(notFiniteText(words[i]));
    }
    if (v[0] < 0)
        return refuse("the frequency " + std::string(words[0]) + " is below 0");
    // Frequencies must rise strictly. The comparison uses the file's own unit, and the refusal
    // quotes the previous line's text.
    if (sweep_.size() > 0 && !(v[0] > lastHz_))
        return refuse("the frequency " + std::string(words[0]) + " does not rise above " +
                      lastFrequencyText_ + " on the line before");
    // The reader's own limit, applied in both versions.
    if (sweep_.size() == mostPoints_)
        return refuse("more than " + std::to_string(mostPoints_) + " points, the most read");
    // In 2.0, a point beyond the announced count is refused on the line where it appears.
    if (version2_ && static_cast<long long>(sweep_.size()) == frequencies_)
        return refuse("more points than the " + std::to_string(frequencies_) +
                      " [Number of Frequencies] says");
    // Scales to Hz; a huge value in GHz can overflow to infinity, which the check below refuses.
    const double hz = v[0] * hzPerUnit_;
    if (!std::isfinite(hz))
        return refuse("the frequency " + std::string(words[0]) +
                      " is beyond the range of a double in Hz");
    lastHz_ = v[0];
    lastFrequencyText_.assign(words[0]);

    std::complex<double> c;
    switch (format_) {
    case Format::ri:
        c = {v[1], v[2]};
        break;
    case Format::ma:
        // MA: a linear magnitude and an angle in degrees.
        c = {v[1] * std::cos(v[2] * degree), v[1] * std::sin(v[2] * degree)};
        break;
    case Format::db: {
        // DB: the magnitude given as 20·log10, so −6 dB gives about 0.501.
        const double m = std::pow(10.0, v[1] / 20);
        c = {m * std::cos(v[2] * degree), m * std::sin(v[2] * degree)};
        break;
    }
    }
    const double r = referenceOhm_;
    const std::complex<double> open(std::numeric_limits<double>::infinity(), 0);
    std::complex<double> z;
    switch (parameter_) {
    case Parameter::s:
        // Z = R(1 + Γ)/(1 − Γ): Γ = 0 gives Z = R, and Γ = 1/3 against 50 ohm gives 100 ohm. Γ = 1
        // is stored as the open circuit rather than divided by zero.
        z = c == 1.0 ? open : r * (1.0 + c) / (1.0 - c);
        break;
    case Parameter::z:
        // Version 1 gives Z and Y as fractions of the reference, 2.0 in ohms and siemens.
        z = version2_ ? c : c * r;
        break;
    case Parameter::y: {
        // In version 1, Y is given as a fraction of 1/R, so it is divided by R to give siemens.
        const std::complex<double> y = version2_ ? c : c / r;
        // Zero admittance is an open circuit, not a division by zero.
        z = y == 0.0 ? open : 1.0 / y;
        break;
    }
    }
    // The open circuit is kept as its own case; any other infinite or NaN impedance, such as from
    // Γ near 1, is refused.
    if (z != open && !(std::isfinite(z.real()) && std::isfinite(z.imag())))
        return refuse("the impedance of this point is beyond the range of a double");
    // Both vectors grow together, so their sizes always match.
    sweep_.frequencyHz.push_back(hz);
    sweep_.impedanceOhm.push_back(z);
}

} // namespace dorvane
