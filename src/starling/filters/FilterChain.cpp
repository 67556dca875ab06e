/*
 * Passes one pixel buffer through its members in turn, so the inherited render needs a single
 * target wide enough for their summed padding.
 */
#include "starling/filters/FilterChain.h"

#include <algorithm>

namespace starling::filters {

FilterChain::FilterChain(std::vector<std::shared_ptr<FragmentFilter>> filters) {
    for (auto& f : filters) addFilter(std::move(f));
}

void FilterChain::addFilter(std::shared_ptr<FragmentFilter> f) {
    // Holding itself, the chain would recurse without end in paddingX and processPixels.
    if (!f || f.get() == this) return;
    filters_.push_back(std::move(f));
    setRequiresRedraw();
}

void FilterChain::removeFilter(const FragmentFilter* f) {
    // A filter added twice loses both its places.
    std::erase_if(filters_, [&](const auto& x) { return x.get() == f; });
    setRequiresRedraw();
}

std::shared_ptr<FragmentFilter> FilterChain::getFilterAt(int index) const {
    if (index < 0 || index >= numFilters()) return nullptr;
    return filters_[size_t(index)];
}

// Each member's reach adds up, since each works on the one before.
int FilterChain::paddingX(double scale) const {
    int p = 0;
    for (const auto& f : filters_) p += f->paddingX(scale);
    return p;
}

int FilterChain::paddingY(double scale) const {
    int p = 0;
    for (const auto& f : filters_) p += f->paddingY(scale);
    return p;
}

void FilterChain::processPixels(std::vector<float>& pixels, int w, int h, double scale) {
    // The members' own render is bypassed, so their targets and caches play no part; a disposed
    // member passes the pixels on unchanged.
    for (const auto& f : filters_)
        if (!f->isDisposed()) f->processPixels(pixels, w, h, scale);
}

}  // namespace starling::filters
