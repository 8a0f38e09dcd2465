// Two designs side by side: each opened as the page opens a link, then every
// field and result of both, with the ones whose texts differ marked. The
// sheets stay for what the front end shows beside them (each band table).
#pragma once

#include "model/designs/DesignFile.h"
#include "model/json/JsonText.h"
#include "model/texts/Message.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

class DesignSheet;
class PageState;

class DesignComparison {
public:
    static constexpr std::size_t sides = 2;
    enum class Kind { field, label, entry };
    struct Row {
        std::string name; // the window's name, or the entry's
        Kind kind;
        std::array<std::string, sides> texts; // empty where a side has no such entry
        bool differs;
    };

    DesignComparison(const DesignFile& first, const DesignFile& second);
    ~DesignComparison();
    DesignComparison(const DesignComparison&) = delete;
    DesignComparison& operator=(const DesignComparison&) = delete;

    // The fields in sheet order, the results in sheet order, then the
    // entries either design holds.
    const std::vector<Row>& rows() const { return rows_; }
    const std::string& name(std::size_t side) const { return names_[side]; }
    const DesignSheet& sheet(std::size_t side) const;
    // What the side's file held that its fields could not take.
    std::vector<Message> notice(std::size_t side) const;
    // The fault that stopped the side's pass before every result, if any.
    std::optional<std::string> fault(std::size_t side) const;

    // {"designs": [{"name", "notice", "fault"}], "rows": [{"name", "kind",
    // "said" (fields and results: the spoken name), "texts", "differs"}]}
    Json json() const;

private:
    std::array<std::unique_ptr<PageState>, sides> states_;
    std::array<std::string, sides> names_;
    std::vector<Row> rows_;
};

} // namespace dorvane
