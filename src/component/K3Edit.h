// A single-line text input over the native input (StageText). Idle, it shows an image with a
// snapshot of the native field; a touch (when editable) opens the native field over the
// widget's screen rectangle, where it follows the widget every frame until the focus goes to
// something other than another native input.
//
// The native viewport, in window pixels, from the idle image's stage origin g, Starling's view
// port v and content scale c: (v.x + g.x c, v.y + g.y c, width c, height 1.1 c).
//
// Events: "change" after each edit that changed the text while IsTextChange is set; "focusin"
// and "focusout" (FocusEvent) as the native input gains and loses the focus.
//
// The snapshot is retried every 1000 ms while the rendering context is lost or Starling is not
// started, 100 ms after any other failure; dispose ends the retries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "component/K3Component.h"
#include "component/interfaces/ITextComponent.h"
#include "starling/display/Image.h"
#include "starling/geom/Rectangle.h"

namespace starling::native {
class StageText;
}

namespace component {

class K3Edit : public K3Component, public interfaces::ITextComponent {
public:
    // The snapshot textures' format.
    static const std::string& sDefaultTextureFormat();

    K3Edit();
    ~K3Edit() override;

    bool IsTextChange() const { return _IsTextChange; }
    void setIsTextChange(bool v);
    // Takes a new snapshot of the native field.
    void redraw();
    // Closes the native field: the text is taken again (masked with the filter) and shown.
    void loseFocus();
    // Opens the native field over the widget (nothing when not editable).
    void makeFocus();
    // Whether the native field is open.
    bool hasFocus() const;
    void setTextAlign(std::string_view formatAlign = "left");
    void setPassword(bool b);

    uint32_t fontsize() const override { return mFontSize; }
    void setFontsize(uint32_t value) override;
    // Always "Times New Roman", whatever is given.
    std::string fontName() const override { return mFontName; }
    void setFontName(std::string_view value) override;
    uint32_t textColor() const override;
    void setTextColor(uint32_t value) override;
    std::string text() const override;
    void setText(std::string_view value) override;
    int MaxChar() const { return _maxChar; }
    void setMaxChar(int n);
    const std::optional<std::string>& restrict() const { return _restrict; }
    void setRestrict(std::optional<std::string> v);
    bool editable() const { return _editable; }
    void setEditable(bool v);

    void setWidth(double v) override;
    void setHeight(double v) override;
    std::shared_ptr<starling::display::DisplayObject> hitTest(const starling::geom::Point& localPoint) override;
    void render(starling::rendering::Painter& painter) override;
    void dispose() override;

    const std::shared_ptr<starling::native::StageText>& nativeInput() const { return mNativeStageText; }
    const std::shared_ptr<starling::display::Image>& idleImage() const { return mImage; }
    // The native viewport, rounded (snapped: x and y down, width up).
    starling::geom::Rectangle nativeViewPort(bool snapped = false) const;

    void clone(const std::shared_ptr<K3Component>& tpl) override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3Edit>(); }

protected:
    void onChangetext(rt::Event& e);

private:
    void onStageComplete();
    void onTouchExtfield(rt::Event& e);
    void onTextFocusIn(rt::Event& e);
    void onTextFocusOut(rt::Event& e);
    void onTextureRestore();
    void retrySnapshot(double ms);
    void snapshot();

    uint32_t mFontSize = 25;
    bool _IsTextChange = false;
    int _maxChar = 16;
    bool _editable = true;
    std::shared_ptr<starling::native::StageText> mNativeStageText;
    starling::geom::Rectangle mHitArea;
    std::string mText;
    std::shared_ptr<starling::display::Image> mImage;
    std::string mFontName;
    std::optional<std::string> _restrict;
    uint32_t retry_ = 0;
};

}  // namespace component
