// The native text input, drawn on the overlay above the native display list inside its
// viewport (window pixels). It edits through SDL text input: committed text (SDL_TEXTINPUT)
// joins the text, the IME's composition (SDL_TEXTEDITING) shows underlined at the caret until
// it is committed, and SDL_SetTextInputRect places the IME window at the viewport.
//
// Lengths count characters (UTF-16 units): maxChars 8 takes eight Chinese characters. restrict
// lists what may be typed: characters and ranges ("0-9a-f"), "^" switches to characters that
// are refused from there on, and "\\" takes the next character literally ("\\-", "\\^"); unset
// takes everything, an empty list nothing. Only typing and pasting are restricted: the text
// setter takes any text.
//
// Events: "focusIn" and "focusOut" (rt::FocusEvent, relatedObject the input that gains the
// focus, or null); "change" after each edit that changed the text (not after the setter);
// "complete" once, on a later turn, after the input is attached to a stage; "keyDown" and
// "keyUp" while it has the focus (the native stage sends them to it).
//
// Text is measured and drawn by the runtime text field, or by a renderer installed with
// setRenderer (an empty one restores the text field).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rt/EventDispatcher.h"
#include "starling/Forward.h"
#include "starling/geom/Rectangle.h"
#include "starling/native/BitmapData.h"

namespace starling::rendering {
class Painter;
}
namespace starling::textures {
class ConcreteTexture;
}

namespace starling::native {

class Stage;
class StageText;

class StageText : public rt::EventDispatcher {
public:
    // The text engine the input uses: the width of a text in its format, and drawing a text
    // into a bitmap at a point (the baseline box's top left).
    struct Renderer {
        std::function<double(const StageText& field, std::string_view text)> width;
        std::function<void(const StageText& field, std::string_view text, BitmapData& target,
                           double x, double y)>
            draw;
    };
    static void setRenderer(Renderer r);

    explicit StageText(bool multiline = false);
    ~StageText() override;

    // ---- content ----
    const std::string& text() const { return text_; }
    // Replaces the text (well-formed UTF-8; no restriction, no "change"); the caret goes to
    // the end.
    void setText(std::string_view t);
    // The composition the IME shows, not yet part of the text.
    const std::string& composition() const { return composition_; }
    // What the input shows: the text, or one "*" per character as a password.
    std::string displayText() const;

    bool multiline() const { return multiline_; }
    // 0: no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    const std::optional<std::string>& restrict() const { return restrict_; }
    void setRestrict(std::optional<std::string> r) { restrict_ = std::move(r); }
    // Whether restrict lets the code point be typed.
    bool allows(char32_t cp) const;

    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool v);
    bool editable() const { return editable_; }
    void setEditable(bool v) { editable_ = v; }

    std::string fontFamily = "Times New Roman";
    double fontSize = 12;  // pixels
    uint32_t color = 0x000000;
    std::string textAlign = "left";  // stored; text is drawn from the left
    std::string returnKeyLabel = "default";

    // ---- placement ----
    const geom::Rectangle& viewPort() const { return viewPort_; }
    void setViewPort(const geom::Rectangle& r);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    Stage* stage() const { return stage_; }
    // Attaches the input to a stage (null detaches it; the focus goes too).
    void setStage(Stage* s);

    // ---- selection and focus ----
    // In characters, clamped to the text; the caret is at the active end.
    int selectionAnchorIndex() const { return anchor_; }
    int selectionActiveIndex() const { return active_; }
    void selectRange(int anchor, int active);
    // Takes the keyboard focus on its stage; the input that had it loses it to this one.
    void assignFocus();
    bool hasFocus() const;

    // ---- drawing ----
    // Draws what the viewport shows (the text, no caret) into bd at its top left; bd should be
    // the viewport's size. Nothing without a stage or an empty viewport.
    void drawViewPortToBitmapData(BitmapData& bd) const;
    // Draws the input on the overlay (the painter's state is the window); while it has the
    // focus it shows a frame and the caret.
    void draw(rendering::Painter& painter);

    // Handles one SDL event while it has the focus (the stage calls it).
    void handleInput(const SDL_Event& e);

    void dispose();
    bool isDisposed() const { return disposed_; }

    // Called by the stage when the focus moves away; related is the object that gains it.
    void focusLost(const std::shared_ptr<rt::Object>& related);
    void focusGained(const std::shared_ptr<rt::Object>& related);
    // Called by a stage that is going away: the input is left without a stage (no events).
    void stageGone(const Stage* s);

private:
    // Inserts typed text in place of the selection, as restrict and maxChars allow; answers
    // whether the text changed.
    bool insert(std::string_view typed);
    bool deleteBackward();
    bool deleteForward();
    void changed();
    void updateInputRect() const;
    double textWidth(std::string_view t) const;
    void paint(BitmapData& bd, bool withCaret) const;

    std::string text_;
    std::string composition_;
    bool multiline_;
    int maxChars_ = 0;
    std::optional<std::string> restrict_;
    bool password_ = false;
    bool editable_ = true;
    geom::Rectangle viewPort_;
    bool visible_ = true;
    Stage* stage_ = nullptr;
    int anchor_ = 0;
    int active_ = 0;
    bool disposed_ = false;
    bool completeSent_ = false;
    bool dirty_ = true;
    std::shared_ptr<textures::ConcreteTexture> texture_;
};

}  // namespace starling::native
