// The toolkit's check box: a box image with one of four looks and a caption to its right.
//
// Looks are the background names at 1 (unchecked), 11 (checked), 21 (disabled) and 31
// (disabled and checked); an empty entry falls back to entry 1, a name missing from the box's
// atlas is looked up in "ui_base", and without any texture the previous look stays. The caption
// starts where the box image ends.
//
// A completed tap (began, then ended while still pressed) flips selected and dispatches one
// "triggered" (bubbling, data: the touch); a move cancels the press as on a button. A disabled
// box ignores touches; selected set by code still shows its look.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/K3Component.h"
#include "component/interfaces/ITextComponent.h"
#include "starling/display/Image.h"
#include "starling/text/TextField.h"

namespace component {

class K3CheckBox : public K3Component, public interfaces::ITextComponent {
public:
    using FilterList = std::vector<std::shared_ptr<rt::Object>>;

    static constexpr std::string_view ButtonState_UP = "up";
    static constexpr std::string_view ButtonState_DOWN = "down";
    static constexpr std::string_view ButtonState_OVER = "over";
    static constexpr std::string_view ButtonState_DISABLED = "disabled";

    K3CheckBox();

    bool selected() const { return mSelect; }
    void setSelected(bool v);
    bool enabled() const { return mEnabled; }
    void setEnabled(bool v);

    std::string text() const override;
    // Plain text, aligned as the last setHVAlign said.
    void setText(std::string_view v) override;
    // Stored; the caption takes it at the next setText.
    void setHVAlign(std::string_view keyword);
    uint32_t textColor() const override;
    void setTextColor(uint32_t v) override;
    uint32_t fontsize() const override;
    void setFontsize(uint32_t v) override;
    std::string fontName() const override { return mFontName; }
    void setFontName(std::string_view v) override;
    void setNativeFilter(const FilterList& list);

    void setWidth(double v) override;
    void setHeight(double v) override;
    void addtexture() override;
    void clone(const std::shared_ptr<K3Component>& tpl) override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3CheckBox>(); }

    // The parts and the touch state, for layouts and tests.
    const std::shared_ptr<starling::display::Image>& image() const { return m_Image; }
    const std::shared_ptr<starling::text::TextField>& caption() const { return m_Text; }
    const std::string& touchState() const { return mState; }

protected:
    void onTouch(rt::Event& event) override;

private:
    void statechange();

    bool mSelect = false;
    bool mEnabled = true;
    std::shared_ptr<starling::display::Image> m_Image;
    std::shared_ptr<starling::text::TextField> m_Text;
    std::string m_hAlign = "left";
    std::string m_vAlign = "center";
    std::string mState = std::string(ButtonState_UP);
    std::string mFontName;
};

}  // namespace component
