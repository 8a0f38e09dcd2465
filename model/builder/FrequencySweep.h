// Frequencies spaced evenly on a log scale between two bounds, both included,
// each written as the frequency field holds it, and the design at each.
#pragma once

#include "model/texts/Message.h"

#include "model/sheet/DesignRow.h"

#include <optional>
#include <string>
#include <vector>

namespace dorvane {

class FrequencySweep {
public:
    static constexpr double defaultFromMHz = 1.8;
    static constexpr double defaultToMHz = 54;
    static constexpr long long minPoints = 2;
    // Bounds the work and the output of one request (a million rows of CSV
    // is about half a gigabyte).
    static constexpr long long maxPoints = 1'000'000;

    // Why the bounds or the count make no sweep, in one line; nullopt if fine.
    static std::optional<Message> check(double fromMHz, double toMHz, long long points);

    // Requires check() to have passed.
    FrequencySweep(double fromMHz, double toMHz, int points);

    int size() const { return points_; }
    double frequencyMHz(int i) const;
    std::string frequencyText(int i) const;

    // Calls visit(i, row) for each point in order. Neighbouring points whose
    // texts agree share one computation: the row is the same.
    template <class Visit> void run(const DesignSheet& sheet, Visit&& visit) const {
        run(sheet, 0, points_, visit);
    }
    // The same for the points from `begin` up to `end`: ranges of one sweep
    // can be computed apart, on several threads, and give the same rows.
    template <class Visit>
    void run(const DesignSheet& sheet, int begin, int end, Visit&& visit) const {
        const DesignRowCalculator calculator(sheet);
        DesignRow row;
        TextSpan span{0, -1};
        for (int i = begin; i < end; ++i) {
            const double f = frequencyMHz(i);
            if (!span.holds(f)) {
                std::string text = textOf(f);
                if (i == begin || text != row.frequencyText)
                    row = calculator.at(std::move(text));
                span = spanFrom(f, row.frequencyText);
            }
            visit(i, static_cast<const DesignRow&>(row));
        }
    }

    std::vector<DesignRow> rows(const DesignSheet& sheet) const;

private:
    // Frequencies known to be written as one text: the ones between two that
    // are, since writing a field's text never reverses the order of values.
    struct TextSpan {
        double low, high;
        bool holds(double f) const { return f >= low && f <= high; }
    };
    static std::string textOf(double MHz);
    // From f, which is written as text, up to the largest value below the
    // next rounding step that is written as text too.
    static TextSpan spanFrom(double f, const std::string& text);

    double fromMHz_, toMHz_;
    int points_;
};

} // namespace dorvane
