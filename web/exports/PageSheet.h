// The design sheet the page shows, for the page's exports beyond the sheet
// itself (the band table, sweep, drawing and power figures), which read it and
// never write it.
#pragma once

#include "model/sheet/DesignSheet.h"

#include <optional>
#include <string>

const dorvane::DesignSheet& pageSheet();
// The fault that stopped the sheet's last pass before it wrote every
// result; nullopt when its results follow its fields.
std::optional<std::string> pageSheetFault();
