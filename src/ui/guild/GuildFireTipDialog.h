// The question whether to enter the guild territory (layout "newTipDialog"), opened by the
// server by its class name: accept calls "hanghuizhudi_enter" and closes, decline closes.
#pragma once

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::guild {

class GuildFireTipDialog : public component::SingletonDialog<GuildFireTipDialog> {
public:
    // The band the question is centred in.
    static constexpr int Y_MIN = 38;
    static constexpr int Y_MAX = 212;

    GuildFireTipDialog();

    void LoadokInit() override;
    void adjustTipPos();
    void onAgree(rt::Event& e);
    void onDecline(rt::Event& e);
};

}  // namespace ui::guild
