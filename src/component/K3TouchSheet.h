// A scrollable sheet of widgets. Only what the widget base needs of it is here so far: it is a
// component whose descendants know they are inside a touch sheet (their taps follow the
// sheet's rules), with a style and a tab index. The scrolling joins with the widget library.
#pragma once

#include "component/K3Component.h"
#include "component/interfaces/IK3TabableComponent.h"

namespace component {

class K3TouchSheet : public K3Component, public interfaces::IK3TabableComponent {
public:
    K3TouchSheet() { declareWidgetKind(kTouchSheetKind); }

    void setStyle(int value = 2) { m_nStyle = value; }
    int style() const { return m_nStyle; }

    int tabidx() const override { return _tabidx; }
    void setTabidx(int value) override { _tabidx = value; }

    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3TouchSheet>(); }

protected:
    int _tabidx = 0;
    int m_nStyle = 0;
};

}  // namespace component
