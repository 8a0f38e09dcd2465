// Builds CSV records as RFC 4180 has them (CRLF line ends, a field quoted
// when it holds a comma, a quote or a line break) into a buffer that is
// handed to the stream in large pieces. Doubles are written in the shortest
// form that reads back to the same double.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace dorvane {

class CsvWriter {
public:
    explicit CsvWriter(std::ostream& out) : out_(out) {}
    ~CsvWriter() { flush(); }
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    void field(std::string_view text);
    void field(double value);
    void endRecord();

    // The last record written, to be written again without building it.
    std::string_view lastRecord() const { return lastRecord_; }
    void repeat(std::string_view record);

    void flush();

private:
    void separate();

    std::ostream& out_;
    std::string buffer_;
    std::string record_, lastRecord_;
    bool firstField_ = true;
};

} // namespace dorvane
