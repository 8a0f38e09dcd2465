// The one error the model raises: a floating-point fault that ended a
// calculation at the step where it happened.
#pragma once

#include <stdexcept>
#include <string>

namespace dorvane {

class FloatingPointFault : public std::runtime_error {
public:
    enum class Kind { InvalidOperation, DivisionByZero, Overflow };

    explicit FloatingPointFault(Kind kind);

    Kind kind() const { return kind_; }

    // The text the error box shows: the message with a full stop appended
    // unless it already ends in '.' or a character that sorts before it.
    std::string boxText() const;

    static const char* message(Kind kind);

private:
    Kind kind_;
};

std::string withFullStop(const std::string& text);

} // namespace dorvane
