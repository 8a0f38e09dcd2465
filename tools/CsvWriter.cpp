#include "tools/CsvWriter.h"

#include "model/numbers/ShortestDouble.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>

namespace dorvane {
namespace {

// Handed out a megabyte at a time: writing a long table to a file measured
// a few milliseconds faster than in 64 KiB pieces.
constexpr std::size_t flushSize = 1 << 20;
// A number as writeShortest writes it, and a comma.
constexpr std::size_t numberRoom = shortestRoom + 1;

} // namespace

CsvWriter::CsvWriter(std::ostream& out)
    : out_(&out), buffer_(new char[2 * flushSize]), capacity_(2 * flushSize) {}

CsvWriter::CsvWriter(std::string& into)
    : into_(&into), buffer_(new char[2 * flushSize]), capacity_(2 * flushSize) {}

char* CsvWriter::room(std::size_t n) {
    if (size_ + n > capacity_) {
        const std::size_t grown = std::max(2 * capacity_, size_ + n);
        std::unique_ptr<char[]> bigger(new char[grown]);
        std::memcpy(bigger.get(), buffer_.get(), size_);
        buffer_ = std::move(bigger);
        capacity_ = grown;
    }
    return buffer_.get() + size_;
}

void CsvWriter::separate(char*& at) {
    if (!firstField_)
        *at++ = ',';
    firstField_ = false;
}

void CsvWriter::field(std::string_view text) {
    // Quoted, every character may double.
    char* at = room(2 * text.size() + 3);
    separate(at);
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    } else {
        *at++ = '"';
        for (char c : text) {
            if (c == '"')
                *at++ = '"';
            *at++ = c;
        }
        *at++ = '"';
    }
    size_ = static_cast<std::size_t>(at - buffer_.get());
}

// A value that is not finite has no number to read back: the cell is empty.
void CsvWriter::field(double value) {
    char* at = room(numberRoom);
    separate(at);
    if (std::isfinite(value))
        at = writeShortest(at, value);
    size_ = static_cast<std::size_t>(at - buffer_.get());
}

// Compared bit for bit: 0 and -0 print differently. A changed value is
// written straight into the record; only one that repeats is written into
// the cache too, once: copying each new text out of the record cost more
// than the copy, as the copy waited on the stores just made.
void CsvWriter::field(double value, NumberCache& cache) {
    if (cache.filled && std::memcmp(&cache.value, &value, sizeof value) == 0) {
        if (!cache.hasText) {
            cache.length = 0;
            if (std::isfinite(value))
                cache.length =
                    static_cast<std::size_t>(writeShortest(cache.text, value) - cache.text);
            cache.hasText = true;
        }
        char* at = room(numberRoom);
        separate(at);
        std::memcpy(at, cache.text, sizeof cache.text);
        size_ = static_cast<std::size_t>(at + cache.length - buffer_.get());
        return;
    }
    cache.value = value;
    cache.filled = true;
    cache.hasText = false;
    field(value);
}

void CsvWriter::endRecord() {
    char* at = room(2);
    at[0] = '\r';
    at[1] = '\n';
    size_ += 2;
    lastStart_ = recordStart_;
    recordDone();
}

void CsvWriter::repeatLastRecord() {
    const std::size_t length = recordStart_ - lastStart_;
    char* at = room(length);
    std::memcpy(at, buffer_.get() + lastStart_, length);
    size_ += length;
    lastStart_ = recordStart_;
    recordDone();
}

void CsvWriter::recordDone() {
    recordStart_ = size_;
    firstField_ = true;
    if (size_ >= flushSize)
        flush();
}

// Keeps the last record at the front, written already, for a repeat after
// the flush.
void CsvWriter::flush() {
    if (into_)
        into_->append(buffer_.get() + written_, size_ - written_);
    else
        out_->write(buffer_.get() + written_, static_cast<std::streamsize>(size_ - written_));
    std::memmove(buffer_.get(), buffer_.get() + lastStart_, size_ - lastStart_);
    size_ -= lastStart_;
    recordStart_ -= lastStart_;
    lastStart_ = 0;
    written_ = size_;
}

} // namespace dorvane
