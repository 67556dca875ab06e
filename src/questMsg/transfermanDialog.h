// The teleporter dialog. Only what the item use needs is here so far: the singleton, its size
// and place on the stage, its visibility and the flag of the paid teleport; the destinations
// join with the quest dialogs.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"

namespace questMsg {

class transfermanDialog : public component::SingletonDialog<transfermanDialog> {
public:
    transfermanDialog() : SingletonDialog("transferm") {}

    // The size in pixels (the layout sets it) and the place of the top left corner.
    int width() const { return m_nWidth; }
    int height() const { return m_nHeight; }
    void setSize(int w, int h) {
        m_nWidth = w;
        m_nHeight = h;
    }
    void setPosition(int _x, int _y) {
        m_nX = _x;
        m_nY = _y;
    }
    int x() const { return m_nX; }
    int y() const { return m_nY; }

    // Whether the teleport is paid for with money (opened by the teleport item).
    void setpayofmoneyTransferman(bool b) { m_boPayOfMoney = b; }
    bool payofmoneyTransferman() const { return m_boPayOfMoney; }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nX = 0;
    int m_nY = 0;
    bool m_boPayOfMoney = false;

};

}  // namespace questMsg
