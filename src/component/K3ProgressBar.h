// A bar for experience, health or loading progress: one image (a component child carrying the
// background) clipped by a rectangle that grows from the left (style 0), the bottom (style 1)
// or the right (style 2) with position, 0 ... 1. With showtext it prints "value/maxValue"
// centred over the bar. value is maxValue x position rounded (halves upward).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "component/K3Component.h"
#include "component/interfaces/ITextComponent.h"
#include "starling/display/Canvas.h"
#include "starling/text/TextField.h"

namespace component {

class K3ProgressBar : public K3Component, public interfaces::ITextComponent {
public:
    static constexpr int K3PROGRESSBAR_HORIZONTAL = 0;
    static constexpr int K3PROGRESSBAR_VERTICAL = 1;
    static constexpr int K3PROGRESSBAR_HORIZONTALRIGHT = 2;

    K3ProgressBar();

    double position() const { return mPosition; }
    // Clamped to 0 ... 1; the mask and the text follow.
    void setPosition(double p);
    using K3Component::setPosition;
    double value() const;
    // value / maxValue (value / value when the maximum is 0), unless that is the position now.
    void setValue(double v);
    double maxValue() const { return mmaxValue; }
    void setMaxValue(double v);
    int getPositionWidth() const;
    int style() const { return mStyle; }
    void setStyle(int v);
    void setShowtext(bool on);

    // "value/maxValue", or "" without the text; setting does nothing.
    std::string text() const override;
    void setText(std::string_view) override {}
    uint32_t textColor() const override { return m_uColor; }
    void setTextColor(uint32_t v) override;
    uint32_t fontsize() const override { return m_uFontSize; }
    void setFontsize(uint32_t v) override;
    std::string fontName() const override { return mFontName; }
    void setFontName(std::string_view v) override;

    void setWidth(double v) override;
    void setHeight(double v) override;
    void setBgImage(std::string_view bgname, std::string_view star = "", bool boautosize = false) override;
    void addtexture() override;
    void clone(const std::shared_ptr<K3Component>& tpl) override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3ProgressBar>(); }
    void dispose() override;

    // The parts, for tests.
    const std::shared_ptr<K3Component>& image() const { return mImage; }
    const std::shared_ptr<starling::display::Canvas>& maskCanvas() const { return mask_; }
    const std::shared_ptr<starling::text::TextField>& textField() const { return mTextField; }

protected:
    bool isOwnPart(const K3Component& child) const override { return &child == mImage.get(); }

private:
    // Sets the text field's width and height and centres it vertically.
    void layoutText(double fieldHeight);
    // After a resize the mask covers the whole bar until the next position.
    void resized();

    int mStyle = K3PROGRESSBAR_HORIZONTAL;
    uint32_t m_uFontSize = 20;
    uint32_t m_uColor = 0xFFFFFFFF;
    std::shared_ptr<starling::text::TextField> mTextField;
    std::shared_ptr<K3Component> mImage;
    std::shared_ptr<starling::display::Canvas> mask_;
    std::string mFontName;
    double mPosition = 1.0;
    double mmaxValue = 100.0;
};

}  // namespace component
