#include "tools/CsvWriter.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace dorvane {
namespace {

constexpr std::size_t flushSize = 1 << 16;

} // namespace

void CsvWriter::separate() {
    if (!firstField_)
        record_ += ',';
    firstField_ = false;
}

void CsvWriter::field(std::string_view text) {
    separate();
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        record_ += text;
        return;
    }
    record_ += '"';
    for (char c : text) {
        if (c == '"')
            record_ += '"';
        record_ += c;
    }
    record_ += '"';
}

// A value that is not finite has no number to read back: the cell is empty.
void CsvWriter::field(double value) {
    separate();
    if (!std::isfinite(value))
        return;
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    record_.append(digits, end);
}

void CsvWriter::endRecord() {
    record_ += "\r\n";
    buffer_ += record_;
    lastRecord_.swap(record_);
    record_.clear();
    firstField_ = true;
    if (buffer_.size() >= flushSize)
        flush();
}

void CsvWriter::repeat(std::string_view record) {
    buffer_ += record;
    if (buffer_.size() >= flushSize)
        flush();
}

void CsvWriter::flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

} // namespace dorvane
