// The design sheet the page shows, for the page's exports beyond the sheet
// itself (the band table, sweep, drawing and power figures), which read it and
// never write it.
#pragma once

#include "model/sheet/DesignSheet.h"

const dorvane::DesignSheet& pageSheet();
