// A message as the page's scripts read it:
// {"id","context","args":[{"text"}|{"number"}|message]}, context left out
// when there is none, args when there are none.
#pragma once

#include "model/texts/Message.h"

#include <string>

namespace dorvane {

void appendMessageJson(std::string& out, const Message& message);
std::string messageJson(const Message& message);

} // namespace dorvane
