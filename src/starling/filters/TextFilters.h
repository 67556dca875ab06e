// Native filters on rendered text: each glow or drop shadow of a text field's filter list drawn
// into its composed bitmap, with the same kernel display objects use, clipped to the bitmap.
#pragma once

#include <memory>
#include <vector>

#include "rt/Object.h"
#include "starling/text/TrueTypeCompositor.h"

namespace starling::filters {

// Applies the list in order; entries that are no glow or drop shadow are left out.
void applyTextFilters(text::ComposedText& text, const std::vector<std::shared_ptr<rt::Object>>& filters);

}  // namespace starling::filters
