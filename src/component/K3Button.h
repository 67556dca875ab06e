// The toolkit's four-state image button: a body image whose texture follows the state ("up",
// "over", "down", "disabled"), an optional caption, an optional front image (an icon centred on
// the body, following the state through its background variants) and an optional overlay.
//
// Looks are the background names at 1 (up), 11 (over), 21 (down) and 31 (disabled), from a
// K3ButtonParam or from setBgImage ("btn" with "1,11,21,31" names btn_1 ... btn_31). They are
// looked up in the button's atlas, then all in "ui_base" when the up look is missing there. A
// state without its look shows the up look; without a down look the contents shrink to 0.9
// about the centre when pressed, without a disabled look they fade to alpha 0.5 when disabled.
//
// A completed tap (began, then ended while still pressed) dispatches "triggered" (bubbling,
// data: the touch) unless the throttle of addActionListener holds it back, then runs the click
// hook doClick() in any case. A move cancels the press: inside a touch sheet a step of more
// than 10 on either axis, elsewhere a finger more than 10 beyond the stage bounds. While
// Selected is set, touches change nothing.
//
// The declared size follows the body's look whenever the look changes (a body without a
// texture leaves the declared size alone).
//
// The caption's text field is made when it is first needed: drawn, measured, handed out
// (getTextField, contents), or when the contents change (overlay). Until then the button keeps
// what its setters were given and makes the field from that, as the setters would have left it;
// while somebody could hear the field arrive or leave (the button on a stage, or an "added" or
// "removed" listener on its way up), the field is made at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/K3ButtonParam.h"
#include "component/K3Component.h"
#include "component/interfaces/ITextComponent.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/text/TextField.h"
#include "starling/textures/Texture.h"

namespace starling::events {
class Touch;
}

namespace component {

class K3Button : public K3Component, public interfaces::ITextComponent {
public:
    using TexturePtr = std::shared_ptr<starling::textures::Texture>;
    using FilterList = std::vector<std::shared_ptr<rt::Object>>;

    static constexpr std::string_view ButtonState_UP = "up";
    static constexpr std::string_view ButtonState_DOWN = "down";
    static constexpr std::string_view ButtonState_OVER = "over";
    static constexpr std::string_view ButtonState_DISABLED = "disabled";

    explicit K3Button(std::shared_ptr<K3ButtonParam> param = nullptr, std::string_view text = "",
                      std::string_view atlas = "atlas");
    ~K3Button() override;

    // ---- state ----
    const std::string& state() const { return mState; }
    // One of the four names; any other raises ArgumentError "Invalid button state: <name>".
    void setState(std::string_view v);
    bool enabled() const { return mEnabled; }
    void setEnabled(bool v);
    // true: "down", frozen there against touches; false: "up".
    void setSelected(bool v);
    bool isSelected() const { return isSelevcted; }

    // ---- taps ----
    // Listens to "triggered"; delay (ms, below 1: none) is the least time between two of them,
    // for all listeners (the latest call sets it).
    void addActionListener(const rt::Function& listener, int delay = 0);
    void removeActionListener(const rt::Function& listener);
    // A tap from code: "triggered" (not bubbling, no data) when the throttle allows; no state
    // change and no click hook.
    void onClick();

    // ---- caption ----
    std::string text() const override;
    // Non-empty: made and shown; empty: taken off the display, kept.
    void setText(std::string_view value) override;
    // The caption, or null.
    const std::shared_ptr<starling::text::TextField>& getTextField() const {
        makeCaption();
        return mTextField;
    }
    // Where the caption sits; used from the next caption layout on.
    void setTextFieldXY(int x, int y);
    std::string fontName() const override;
    void setFontName(std::string_view v) override;
    uint32_t fontsize() const override;
    void setFontsize(uint32_t v) override;
    double fontSize() const;
    void setFontSize(double v);
    uint32_t textColor() const override;
    void setTextColor(uint32_t v) override;
    uint32_t fontColor() const { return textColor(); }
    void setFontColor(uint32_t v) { setTextColor(v); }
    bool fontBold() const;
    void setFontBold(bool v);
    std::string textHAlign() const;
    void setTextHAlign(std::string_view v);
    std::string textVAlign() const;
    void setTextVAlign(std::string_view v);
    // The caption's filters (an empty list without caption or filters); setting makes the
    // caption and gives it a copy.
    FilterList fontnativeFilters() const;
    void setFontnativeFilters(const FilterList& list);

    // ---- images ----
    // The front image (made and added on top when missing) with its own background.
    void setFgImage(std::string_view fgname, std::string_view star = "");
    std::shared_ptr<K3Component> getFrontImage();
    // Centres the front image one point lower and further right.
    void setForcedSize();
    // The overlay sprite, made when missing, put on top of the contents on every call.
    std::shared_ptr<starling::display::Sprite> overlay();
    // The body takes its texture's size and the button the body's; the caption follows.
    void readjustSize(bool resetTextBounds = true);

    const TexturePtr& upState() const { return mUpState; }
    void setUpState(const TexturePtr& t);
    const TexturePtr& downState() const { return mDownState; }
    void setDownState(const TexturePtr& t);
    const TexturePtr& overState() const { return mOverState; }
    void setOverState(const TexturePtr& t);
    const TexturePtr& disabledState() const { return mDisabledState; }
    void setDisabledState(const TexturePtr& t);
    double scaleWhenDown() const { return mScaleWhenDown; }
    void setScaleWhenDown(double v) { mScaleWhenDown = v; }
    double alphaWhenDisabled() const { return mAlphaWhenDisabled; }
    void setAlphaWhenDisabled(double v) { mAlphaWhenDisabled = v; }
    bool useHandCursor() const { return mUseHandCursor; }
    void setUseHandCursor(bool v) { mUseHandCursor = v; }
    // The body's tint.
    uint32_t color() const;
    void setColor(uint32_t v);

    // The parts, for layouts and tests.
    const std::shared_ptr<starling::display::Sprite>& contents() const {
        makeCaption();
        return mContents;
    }
    const std::shared_ptr<starling::display::Image>& body() const { return mBody; }

    // ---- the base's operations ----
    void addtexture() override;
    void clone(const std::shared_ptr<K3Component>& tpl) override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3Button>(); }
    void dispose() override;
    starling::geom::Rectangle getBounds(const starling::display::DisplayObject* targetSpace) const override;
    void render(starling::rendering::Painter& painter) override;

    // Kept for callers; the button itself does not read them.
    std::string buttonGroup;
    std::string buttonGroupIndex;
    std::shared_ptr<K3ButtonParam> btnParam;

protected:
    void onTouch(rt::Event& event) override;
    bool isOwnPart(const K3Component& child) const override { return &child == m_frontImage.get(); }
    // Sets the cursor for the event and answers the button's touch, or null (also while
    // disabled, after the cursor).
    std::shared_ptr<starling::events::Touch> touchOf(rt::Event& event);
    // Whether a "moved" touch cancels the press.
    bool moveCancels(const starling::events::Touch& touch) const;
    // Dispatches "triggered" when the throttle allows, and stamps the time: for a tap, bubbling
    // with the touch as data unless a control inside the button reported it (reportTap); from
    // code (no touch), not bubbling and without data.
    bool sendTriggered(const std::shared_ptr<starling::events::Touch>& touch = nullptr);

    int mTextFieldX = 0;
    int mTextFieldY = 0;
    bool mUseHandCursor = true;
    bool mEnabled = true;
    int _delayCD = 0;
    int _clickTimePoint = 0;
    bool clickedOnce_ = false;
    bool isSelevcted = false;
    TexturePtr mUpState, mDownState, mOverState, mDisabledState;
    std::shared_ptr<starling::display::Sprite> mContents;
    std::shared_ptr<starling::display::Image> mBody;
    // Made by makeCaption, also from the const readers.
    mutable std::shared_ptr<starling::text::TextField> mTextField;
    std::shared_ptr<starling::display::Sprite> mOverlay;
    std::optional<FilterList> mNativeFilters;
    std::string mState = std::string(ButtonState_UP);
    std::shared_ptr<K3Component> m_frontImage;
    double mScaleWhenDown = 1.0;
    double mAlphaWhenDisabled = 1.0;

private:
    // The caption's settings while its field is not made yet.
    struct CaptionDraft {
        // Declared so that the optional below sees a default constructor before this class is
        // complete (some compilers judge it there).
        CaptionDraft() {}
        // The field's own format as the button sets it up: centred, in "msyh".
        starling::text::TextFormat format{"msyh"};
        std::string text;
        // The box and place of the last caption layout.
        double width = 0, height = 0, x = 0, y = 0;
        // Whether the field is on the contents (the topmost child there).
        bool shown = false;
    };

    // Whether there is a caption (made or kept as settings).
    bool hasCaption() const { return mTextField || draft_; }
    // Makes the field from the kept settings, placed where it is due, without events.
    void makeCaption() const;
    // The caption's format: the kept one until the field is made (made as settings when missing).
    starling::text::TextFormat& captionFormat();
    const starling::text::TextFormat* captionFormat() const;
    // Whether the field's arrival or leaving could be heard now.
    bool captionHeard() const;
    // Makes the caption when missing, then lays it over the button.
    void createTextField();
    void setStateTexture(const TexturePtr& t);

    mutable std::optional<CaptionDraft> draft_;
};

}  // namespace component
