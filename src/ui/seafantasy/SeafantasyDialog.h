// The sea dream event's entry window at its NPC. Only its opening from an NPC's talk is here so
// far; its layout and content join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::seafantasy {

class SeafantasyDialog : public component::SingletonDialog<SeafantasyDialog> {
public:
    SeafantasyDialog() : SingletonDialog("SeafantasyDialog") {}
};

}  // namespace ui::seafantasy
