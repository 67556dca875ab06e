// A text input. Its text, font and colour are kept; with the word filter set (setFilter) every
// match of the shared filter patterns in a new text becomes "*" before it is kept. Focus is a
// flag until the native text input joins.
#pragma once

#include <cstdint>
#include <string>

#include "component/K3Component.h"
#include "component/StoredText.h"

namespace component {

class K3Edit : public K3Component, public StoredText {
public:
    K3Edit() = default;

    // With the word filter set, every match of the shared patterns becomes "*".
    void setText(std::string_view value) override;

    void makeFocus() { focused_ = true; }
    void loseFocus() { focused_ = false; }
    bool hasFocus() const { return focused_; }

    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3Edit>(); }

private:
    bool focused_ = false;
};

}  // namespace component
