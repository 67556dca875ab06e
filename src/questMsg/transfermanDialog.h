// The teleporter dialog. Only what the item use needs is here so far: the singleton, its
// visibility and the flag of the paid teleport; the destinations join with the quest dialogs.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"

namespace questMsg {

class transfermanDialog : public component::SingletonDialog<transfermanDialog> {
public:
    transfermanDialog() : SingletonDialog("transferm") {}

    // Whether the teleport is paid for with money (opened by the teleport item).
    void setpayofmoneyTransferman(bool b) { m_boPayOfMoney = b; }
    bool payofmoneyTransferman() const { return m_boPayOfMoney; }

private:
    bool m_boPayOfMoney = false;

};

}  // namespace questMsg
