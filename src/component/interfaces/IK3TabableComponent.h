// A widget a tab container can give to one of its pages: the page's index.
#pragma once

namespace component::interfaces {

class IK3TabableComponent {
public:
    virtual ~IK3TabableComponent() = default;
    virtual int tabidx() const = 0;
    virtual void setTabidx(int value) = 0;
};

}  // namespace component::interfaces
