// Another player's equipment window. Only what the item handler uses is here so far: the
// request by name and the answer kept as data (the equipment cells and texts join with the bag).
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"
#include "ui/bagsystem/MsgDef/GetOtherPlayerInfoDecoder.h"

namespace ui {

class otherEqinfoDialog : public component::SingletonDialog<otherEqinfoDialog> {
public:
    otherEqinfoDialog() : SingletonDialog("otherEqinfoDialog") {}

    // Asks the server for the equipment of the player with the name.
    void setotherid(const std::string& name);
    // Shows an answer: the window keeps it.
    void reciveInfo(const std::shared_ptr<bagsystem::MsgDef::GetOtherPlayerInfoDecoder>& message);

    std::shared_ptr<bagsystem::MsgDef::GetOtherPlayerInfoDecoder> m_info;
};

}  // namespace ui
