// Which inputs hold a value no antenna can have (a negative frequency, band
// width or dimension), and which results are formed from them. The sheet
// computes such results as from any other value; a front end marks them and
// says which input is not physical.
#pragma once

#include "model/sheet/SheetEntries.h"
#include "model/texts/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dorvane {

class DesignSheet;

class NonPhysicalInputs {
public:
    explicit NonPhysicalInputs(const DesignSheet& sheet);

    // The inputs that are not physical, in the sheet's order.
    const std::vector<Field>& fields() const { return fields_; }
    bool formedFromThem(Label label) const { return (reached_ & bit(label)) != 0; }
    // Whether a figure formed from `from` is formed from them, directly or
    // through a result.
    bool formedFromThem(FormedFrom from) const {
        return (from.fields & fieldBits_) != 0 || (from.labels & reached_) != 0;
    }
    // One line naming each such input and its text, none when there is none.
    std::optional<Message> note() const;

    // Whether a negative value of the field is no physical size.
    static bool mustNotBeNegative(Field field);
    // The results the calculation forms from the field, directly or through
    // other results.
    static std::uint32_t resultsFormedFrom(Field field);
    static constexpr std::uint32_t bit(Label label) {
        return std::uint32_t{1} << static_cast<int>(label);
    }

private:
    const DesignSheet& sheet_;
    std::vector<Field> fields_;
    std::uint32_t fieldBits_ = 0, reached_ = 0;
};

} // namespace dorvane
