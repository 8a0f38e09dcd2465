// Builds CSV records as RFC 4180 has them (CRLF line ends, a field quoted
// when it holds a comma, a quote or a line break) into a buffer that is
// handed to the stream in large pieces. Doubles are written in the shortest
// form that reads back to the same double.
#pragma once

#include "model/numbers/ShortestDouble.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace dorvane {

class CsvWriter {
public:
    // A column's last number and its text: a column that keeps its value
    // from record to record (a sweep's cylinder figures) is written once.
    struct NumberCache {
        double value = 0;
        bool filled = false;  // value holds the column's last number
        bool hasText = false; // text holds it written
        std::size_t length = 0;
        char text[shortestRoom];
    };

    explicit CsvWriter(std::ostream& out);
    // Appends to `into` instead: a piece of a table built apart from the rest.
    explicit CsvWriter(std::string& into);
    ~CsvWriter() { flush(); }
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    void field(std::string_view text);
    void field(double value);
    void field(double value, NumberCache& cache);
    void endRecord();

    // Writes the last record again without building it.
    void repeatLastRecord();

    void flush();

private:
    // Room for n more bytes at the end, for a field and its separator.
    char* room(std::size_t n);
    void separate(char*& at);
    void recordDone();

    std::ostream* out_ = nullptr;
    std::string* into_ = nullptr;
    // Records are built in place, one after the other; a long table runs at
    // the speed of the numbers' digits, not of many small appends.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0, size_ = 0;
    std::size_t recordStart_ = 0; // where the record being built begins
    std::size_t lastStart_ = 0;   // the last complete record ends at recordStart_
    std::size_t written_ = 0;     // the front of the buffer already handed out
    bool firstField_ = true;
};

} // namespace dorvane
