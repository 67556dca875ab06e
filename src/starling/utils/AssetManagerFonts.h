// The bitmap fonts the asset manager made from its pictures and registered with the text
// renderer, by name: kept so that forgetting the manager as a new process would (reset) forgets
// them too. Shared by the manager's own source files only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "starling/text/BitmapFont.h"

namespace starling::utils::detail {

std::map<std::string, std::weak_ptr<text::BitmapFont>>& madeFonts();

}  // namespace starling::utils::detail
