// The guide's tip: a sprite with a background, a text and a moving arrow, shown next to the
// control a guide step points at. Only taking it away is here so far; building the tip joins
// with the guide.
#pragma once

#include <memory>
#include <string>

#include "rt/Object.h"
#include "starling/display/Sprite.h"

namespace ui {

class guildPluge : public rt::Object {
public:
    guildPluge() = default;

    // The tip, made on first use.
    static const std::shared_ptr<guildPluge>& Instance();
    // Removes the tip from its parent.
    void Close() { tip->removeFromParent(); }

    const std::shared_ptr<starling::display::Sprite> tip = std::make_shared<starling::display::Sprite>();
};

}  // namespace ui
