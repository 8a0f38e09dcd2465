// The report tool's design files on disk: read whole (never more than a
// design file can hold) and refused in one line naming the file, or written.
#pragma once

#include "model/designs/DesignFile.h"

#include <optional>
#include <string>
#include <variant>

namespace dorvane {

// The design, or one line naming the file and why it holds none.
std::variant<DesignFile, std::string> readDesignFile(const std::string& path);
// Nothing, or one line naming the file and why it could not be written.
std::optional<std::string> writeDesignFile(const std::string& path, const DesignFile& design);

} // namespace dorvane
