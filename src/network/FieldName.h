// network::FieldName: a field name for the codec's reads and writes, resolved once per call
// site. It keeps the field it found in the last layout it was asked about, so reading records of
// one class through it skips the name probe:
//
//   static const network::FieldName kLevel("nLevel");
//   int32_t level = feature->GetInt(kLevel);
//
// The name is not copied: give it a literal (or text that outlives it). Layouts are never freed,
// so a kept field stays valid; a record of another layout looks the name up again. Any thread
// may use one FieldName.
#pragma once

#include <atomic>
#include <string_view>

#include "network/StructLayout.h"

namespace network {

class FieldName {
public:
    explicit constexpr FieldName(std::string_view name) : name_(name) {}
    FieldName(const FieldName&) = delete;
    FieldName& operator=(const FieldName&) = delete;

    std::string_view name() const { return name_; }

    // The field of that name in `layout`, or null.
    const StructLayout::FieldRef* in(const StructLayout& layout) const {
        const StructLayout::FieldRef* f = kept_.load(std::memory_order_acquire);
        if (f && f->layout == &layout) [[likely]]
            return f;
        f = layout.find(name_);
        if (f) kept_.store(f, std::memory_order_release);
        return f;
    }

private:
    std::string_view name_;
    mutable std::atomic<const StructLayout::FieldRef*> kept_{nullptr};
};

}  // namespace network
