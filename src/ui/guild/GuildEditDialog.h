// The guild notice editor. Only the guild handler's call is here so far; its layout and content
// join with its feature.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::guild {

class GuildEditDialog : public component::SingletonDialog<GuildEditDialog> {
public:
    GuildEditDialog() : SingletonDialog("GuildEditDialog") {}
    // Closes the editor (counted until the editor joins).
    void closeThis() {
        ++m_nCloseCalls;
        Close();
    }
    int m_nCloseCalls = 0;
};

}  // namespace ui::guild
