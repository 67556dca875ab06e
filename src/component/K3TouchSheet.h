// A clipped scroll view with one content sprite. Everything added to the sheet goes into the
// content, which one finger drags (and two fingers pinch and rotate when mutitouch is set).
//
// Dragging follows the style: free moves both axes without bounds; horizontal and vertical move
// one axis, at half speed once the content is past an edge, with the cross flag deciding whether
// a drag may go further out (see moveHorizontal / moveVertical). The content position is sampled
// each frame of a drag (the last five frames); on release with inertia the speed of those samples
// (at most 4 px/ms) coasts with a deceleration of 0.005 px/ms², and content found outside its
// range slides back in 5 frames when it fits the view, 15 when it is larger.
//
// Sizes are declared sizes (w, h); the content's extent is its bounds (cw, ch).
#pragma once

#include <vector>

#include "component/K3Component.h"
#include "component/interfaces/IK3TabableComponent.h"
#include "starling/geom/Point.h"

namespace starling::events {
class Touch;
}

namespace component {

class K3Panel;

class K3TouchSheet : public K3Component, public interfaces::IK3TabableComponent {
public:
    static constexpr int TOUCH_STYLE_FREE = 0;
    static constexpr int TOUCH_STYLE_HORIZONTAL = 1;
    static constexpr int TOUCH_STYLE_VERTICAL = 2;

    K3TouchSheet();
    // Not copyable: the frame listeners are bound to this object.
    K3TouchSheet(const K3TouchSheet&) = delete;
    K3TouchSheet& operator=(const K3TouchSheet&) = delete;

    int tabidx() const override { return _tabidx; }
    void setTabidx(int value) override { _tabidx = value; }

    bool m_isCross() const { return _m_isCross; }
    void setM_isCross(bool b) { _m_isCross = b; }
    virtual void setCross(bool b) { setM_isCross(b); }
    void setMaxChildNumber(int value) { m_nMaxChildNumber = value; }
    void setStyle(int value = TOUCH_STYLE_VERTICAL) { m_Style = value; }
    int getStyle() const { return m_Style; }
    int style() const { return m_Style; }
    void setMutitouch(bool value) { m_mutitouch = value; }
    void setInertia(bool value) { m_inertia = value; }

    // The content's child i, or null past the end.
    DisplayObjectPtr getContentChild(int i) const;
    virtual int getContentNumChild() const;
    void freshLocal();
    // Removes the child from the content (disposing it when asked); content that fits the view
    // goes back to (0, 0).
    virtual DisplayObjectPtr removeContentsChild(const DisplayObjectPtr& child, bool dispose = false);
    virtual DisplayObjectPtr removeContentsChildAt(int index, bool dispose = false);
    virtual void setchildnumberHeight(int count) { (void)count; }
    const std::shared_ptr<starling::display::Sprite>& getContents() const { return contents; }
    // Brings the content's bottom edge up to the sheet's bottom edge when it hangs below.
    void OverMaxHeight();
    // Removes the content's children from the first on (disposing them when asked), then puts
    // the content at (0, 0).
    virtual void Clear(bool dispose = true);

    // Whether a release animation (coast or slide back) is running.
    bool isScrolling() const { return scrolling_; }

    // Into the content; with a child limit the oldest child is disposed first.
    Ptr addChildAt(const Ptr& child, int index) override;
    void setSize(int _width, int _height) override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    std::shared_ptr<starling::display::DisplayObject> hitTest(const starling::geom::Point& localPoint) override;
    void addtexture() override;
    void dispose() override;

    // The scrolling settings are copied; the content is not.
    void clone(const std::shared_ptr<K3Component>& tpl) override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3TouchSheet>(); }

protected:
    // Makes (on) or disposes (off) the selection frame of a list: a panel with the nine-part
    // background "selectrect".
    static void setSelectFrame(std::shared_ptr<K3Panel>& frame, bool on);
    // The sheet's own way into the content (child limit, atlas, append), past any redirection of
    // a subclass.
    Ptr addContentChild(const Ptr& child);
    void onTouch(rt::Event& event) override;
    virtual void onEnterFrame(rt::Event& e);
    // Auto-back: whether a slide is running and its step per frame.
    bool boAutoback = false;
    double nAutobackSpeed = 0;

    int m_Style = TOUCH_STYLE_VERTICAL;
    bool m_mutitouch = false;
    bool m_inertia = true;
    bool _m_isCross = true;
    int m_nMaxChildNumber = 0;
    int _tabidx = -1;
    uint32_t m_BeginTime = 0;
    int m_nDirX = 0;
    int m_nDirY = 0;
    std::shared_ptr<starling::display::Sprite> contents;
    std::vector<starling::geom::Point> samples;
    starling::geom::Point m_BeginPoint;
    double m_fSpeedX = 0;
    double m_fSpeedY = 0;
    double m_fAcceleration = -0.005;

private:
    void BeginSamplePoint();
    void StopSamplePoint();
    void samplePoints(rt::Event& e);
    void clearsamplePoints();
    void ProcesssamplePoints();
    void moveHorizontal(double dx);
    void moveVertical(double dy);
    void twoFingers(const starling::events::Touch& a, const starling::events::Touch& b);
    // Starts a slide back when the content is out of its range; answers whether it did.
    bool checkBounds();
    void autobackStep();
    void endAutoback();
    void setEnterFrame(bool on);
    void updateClip();
    bool scrolling_ = false;
    // The frame listeners, bound once: coasting turns them on and off often.
    rt::Function onEnterFrameFn_;
    rt::Function samplePointsFn_;
    // The horizontal step of a slide (the vertical one is nAutobackSpeed), so that in the free
    // style each axis slides at its own speed to its own edge.
    double autobackSpeedX_ = 0;

protected:
    bool addsChildrenPlainly() const override { return false; }
};

}  // namespace component
