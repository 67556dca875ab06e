// Several filters as one: each processes the result of the one before, in the order added, in
// one target of this chain's resolution (the members' own resolutions are not used).
#pragma once

#include <memory>
#include <vector>

#include "starling/filters/FragmentFilter.h"

namespace starling::filters {

class FilterChain : public FragmentFilter {
public:
    explicit FilterChain(std::vector<std::shared_ptr<FragmentFilter>> filters = {});

    void addFilter(std::shared_ptr<FragmentFilter> f);
    void removeFilter(const FragmentFilter* f);
    int numFilters() const { return static_cast<int>(filters_.size()); }
    std::shared_ptr<FragmentFilter> getFilterAt(int index) const;

protected:
    int paddingX(double scale) const override;
    int paddingY(double scale) const override;
    void processPixels(std::vector<float>& pixels, int w, int h, double scale) override;

private:
    std::vector<std::shared_ptr<FragmentFilter>> filters_;
};

}  // namespace starling::filters
