/*
 * Implements a text input that edits its own text and shows it through a texture. The stage passes
 * SDL text and key events to handleInput, which edits the UTF-8 text and a selection counted in
 * UTF-16 units, so edits convert between unit indices and byte offsets. Changes of state mark the
 * picture dirty; draw then repaints it into a bitmap, uploads that and draws it as one quad, while
 * an unchanged input reuses its texture. Measuring and drawing the letters go through one renderer
 * shared by all inputs, with the runtime's text field as the default. Input and stage point at
 * each other, so focus, stage changes and disposal have to follow a fixed order.
 */
#include "starling/native/StageText.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "rt/CurrentLoop.h"
#include "rt/Event.h"
#include "rt/FocusEvent.h"
#include "rt/Text.h"
#include "starling/native/Stage.h"
#include "starling/native/TextField.h"
#include "starling/native/TextFormat.h"
#include "starling/rendering/Painter.h"
#include "starling/textures/ConcreteTexture.h"

namespace starling::native {

namespace {

// Created on first use, so setRenderer works however early it is called. Both functions are empty
// until then.
StageText::Renderer& installed() {
    static StageText::Renderer r;
    return r;
}

// The runtime text field set up as the input shows its text: its font, size and colour.
void showAs(TextField& tf, const StageText& f, std::string_view text) {
    TextFormat format;
    format.font = f.fontFamily;
    format.size = f.fontSize;
    format.color = f.color;
    tf.setDefaultTextFormat(format);
    tf.setAutoSize("left");
    tf.setText(text);
}

// Without an installed renderer, text is measured and drawn by the runtime text field.
const StageText::Renderer& defaultRenderer() {
    static const StageText::Renderer r{
        [](const StageText& f, std::string_view text) {
            TextField tf;
            showAs(tf, f, text);
            return tf.textWidth();
        },
        [](const StageText& f, std::string_view text, BitmapData& target, double x, double y) {
            TextField tf;
            showAs(tf, f, text);
            tf.drawInto(target, x, y);
        }};
    return r;
}

const StageText::Renderer& renderer() {
    const StageText::Renderer& r = installed();
    // One installed function is enough to replace the default as a whole. With only draw
    // installed, textWidth uses its estimate; with only width installed, no letters are drawn.
    return r.width || r.draw ? r : defaultRenderer();
}

constexpr double kPadding = 2;  // pixels between the viewport's edge and the text
constexpr size_t kMaxTypedBytes = 4096;  // one text event never inserts more

// A coarse cut for the width estimate: U+4E2D counts as wide, U+00E9 as narrow.
bool isWide(char32_t cp) { return cp >= 0x1100; }

}  // namespace

void StageText::setRenderer(Renderer r) { installed() = std::move(r); }

StageText::StageText(bool multiline) : multiline_(multiline) {}

// Nothing has to be unregistered: the stage holds inputs weakly and skips or sweeps expired
// entries.
StageText::~StageText() {
    if (texture_) texture_->dispose();
}

// Text set by the program skips the restrict list and the length limit, which apply to insert(),
// and sends no CHANGE event. The caret goes to the end, measured after line breaks are stripped
// from a single-line input.
void StageText::setText(std::string_view t) {
    text_ = rt::toWellFormed(t);
    if (!multiline_) std::erase_if(text_, [](char c) { return c == '\n' || c == '\r'; });
    anchor_ = active_ = static_cast<int>(rt::utf16Length(text_));
    dirty_ = true;
}

std::string StageText::displayText() const {
    if (!password_) return text_;
    // One star per UTF-16 unit, not per character, so active_ can count stars directly when
    // paint() places the caret. An emoji outside the basic plane shows as two.
    return std::string(rt::utf16Length(text_), '*');
}

void StageText::setDisplayAsPassword(bool v) {
    password_ = v;
    dirty_ = true;
}

// Reads the list from left to right, where ^ switches between allowing and refusing and the last
// entry that matches decides. With "A-Z^Q", B matches the range and is allowed; Q matches it too,
// then matches again after ^ and is refused. With "^0-9", x matches nothing and is allowed because
// the list starts with ^. No list allows everything, an empty one nothing.
bool StageText::allows(char32_t cp) const {
    if (!restrict_) return true;
    const std::string& r = *restrict_;
    if (r.empty()) return false;
    // The list as code points.
    std::u32string list;
    for (size_t pos = 0; pos < r.size();) list.push_back(rt::decodeUtf8(r, pos));
    bool include = true;
    bool matched = false, answer = false;
    for (size_t i = 0; i < list.size(); ++i) {
        char32_t c = list[i];
        if (c == U'^') {
            include = !include;
            continue;
        }
        // A backslash makes the next character literal, so "\-" and "\^" list the signs
        // themselves. A backslash at the very end stands for itself.
        if (c == U'\\' && i + 1 < list.size()) c = list[++i];
        char32_t last = c;
        // A range needs a character on both sides: in "a-" the hyphen is an ordinary entry. For
        // "a-z" the index moves on to z and the loop steps past it; an escaped end takes one step
        // more.
        if (i + 2 < list.size() && list[i + 1] == U'-') {
            last = list[i + 2];
            if (last == U'\\' && i + 3 < list.size()) {
                last = list[i + 3];
                ++i;
            }
            i += 2;
        }
        if (cp >= c && cp <= last) {
            matched = true;
            answer = include;
        }
    }
    // Not listed at all: allowed only when the list starts by refusing.
    return matched ? answer : list.front() == U'^';
}

void StageText::setViewPort(const geom::Rectangle& r) {
    viewPort_ = r;
    dirty_ = true;
    // Tells SDL where the text now is, so that an input method's window can follow a focused input
    // that moves.
    if (hasFocus()) updateInputRect();
    if (stage_ && !completeSent_ && viewPort_.width > 0 && viewPort_.height > 0) setStage(stage_);
}

void StageText::setVisible(bool v) {
    visible_ = v;
    // A hidden input takes no keys: typing would go into text nobody sees.
    if (!v && hasFocus()) stage_->setFocus(nullptr);
}

void StageText::setStage(Stage* s) {
    if (stage_ && stage_ != s) {
        // The focus is given up while stage_ still names the old stage, because hasFocus() asks
        // that stage. It also comes before removeStageText, which would clear the focus without
        // sending focusOut.
        if (hasFocus()) stage_->setFocus(nullptr);
        stage_->removeStageText(this);
    }
    stage_ = s;
    if (!stage_ || disposed_) return;
    stage_->addStageText(sharedAs<StageText>());
    // "complete" once it can draw, on a later turn.
    if (!completeSent_) {
        // Set when the event is posted, not when it is sent, so further calls before that turn do
        // not post a second one. The weak pointer lets the input be destroyed while the call is
        // waiting.
        completeSent_ = true;
        std::weak_ptr<StageText> weak = sharedAs<StageText>();
        rt::CurrentLoop::post([weak] {
            if (auto self = weak.lock(); self && !self->disposed_ && self->stage_)
                self->dispatchGuardedWith(rt::Event::COMPLETE);
        });
    }
}

// The anchor stays where the selection began and the active end carries the caret, so the anchor
// may be the larger of the two; edits sort them first. Positions outside the text are clamped.
void StageText::selectRange(int anchor, int active) {
    int n = static_cast<int>(rt::utf16Length(text_));
    anchor_ = std::clamp(anchor, 0, n);
    active_ = std::clamp(active, 0, n);
    dirty_ = true;
}

bool StageText::hasFocus() const {
    return stage_ && stage_->focus().get() == static_cast<const rt::Object*>(this);
}

void StageText::assignFocus() {
    if (!stage_ || disposed_) return;
    stage_->setFocus(sharedAs<StageText>());
}

// Called by Stage::setFocus once the stage already names this input as focused. The rectangle is
// set before text input starts, so an input method has the right place from the beginning.
void StageText::focusGained(const std::shared_ptr<rt::Object>& related) {
    dirty_ = true;
    updateInputRect();
    SDL_StartTextInput();
    dispatchGuarded(std::make_shared<rt::FocusEvent>(rt::FocusEvent::FOCUS_IN, true, false, related));
}

void StageText::focusLost(const std::shared_ptr<rt::Object>& related) {
    dirty_ = true;
    // Unfinished composition is dropped: only text that arrives as SDL_TEXTINPUT enters the text.
    composition_.clear();
    // When another text input takes over, SDL's text input is left running for it instead of being
    // stopped and started again.
    if (!std::dynamic_pointer_cast<StageText>(related)) SDL_StopTextInput();
    dispatchGuarded(std::make_shared<rt::FocusEvent>(rt::FocusEvent::FOCUS_OUT, true, false, related));
}

// Called from the stage's destructor, so it only drops the pointer and does not call back into the
// stage. Text and selection stay, and the input can be put on another stage.
void StageText::stageGone(const Stage* s) {
    if (stage_ != s) return;
    stage_ = nullptr;
    composition_.clear();
    dirty_ = true;
}

void StageText::updateInputRect() const {
    SDL_Rect r{static_cast<int>(std::lround(viewPort_.x)), static_cast<int>(std::lround(viewPort_.y)),
               static_cast<int>(std::lround(viewPort_.width)),
               static_cast<int>(std::lround(viewPort_.height))};
    SDL_SetTextInputRect(&r);
}

// Replaces the selection, or inserts at the caret when it is empty, and answers whether the text
// changed so that callers know when to send CHANGE. With maxChars_ 5, text "abcd" and "bc"
// selected, two units are kept and three fit: typing "wxyz" gives "awxyd" with the caret at 4.
bool StageText::insert(std::string_view typed) {
    if (!editable_) return false;
    if (typed.size() > kMaxTypedBytes) typed = typed.substr(0, kMaxTypedBytes);
    // Done after the cut, which counts bytes and may fall inside a multi-byte character.
    std::string clean = rt::toWellFormed(typed);
    int from = std::min(anchor_, active_), to = std::max(anchor_, active_);
    size_t b0 = rt::utf16IndexToByte(text_, size_t(from)), b1 = rt::utf16IndexToByte(text_, size_t(to));
    size_t kept = rt::utf16Length(text_) - size_t(to - from);
    std::string add;
    size_t addUnits = 0;
    for (size_t pos = 0; pos < clean.size();) {
        char32_t cp = rt::decodeUtf8(clean, pos);
        if ((cp == U'\n' || cp == U'\r') && !multiline_) continue;
        // Also drops the carriage return in a multi-line input, so a pasted "\r\n" becomes a
        // single "\n".
        if (cp < 0x20 && cp != U'\n' && cp != U'\t') continue;
        if (!allows(cp)) continue;
        size_t units = cp > 0xFFFF ? 2 : 1;
        // Stops at the first character that does not fit instead of trying later ones. With one
        // unit left, an emoji followed by "a" inserts nothing, so what goes in is never a text
        // with a gap. A limit of 0 means none.
        if (maxChars_ > 0 && kept + addUnits + units > size_t(maxChars_)) break;
        rt::appendUtf8(add, cp);
        addUnits += units;
    }
    if (add.empty() && from == to) return false;
    text_ = text_.substr(0, b0) + add + text_.substr(b1);
    anchor_ = active_ = from + static_cast<int>(addUnits);
    return true;
}

bool StageText::deleteBackward() {
    if (!editable_) return false;
    int from = std::min(anchor_, active_), to = std::max(anchor_, active_);
    if (from == to) {
        if (from == 0) return false;
        // Going through a byte offset moves an index inside a surrogate pair to the pair's start.
        // In "a" plus an emoji the caret at the end is 3; index 2 lies within the pair and comes
        // back as 1, so the whole emoji is deleted.
        size_t b = rt::utf16IndexToByte(text_, size_t(from - 1));
        from = static_cast<int>(rt::byteToUtf16Index(text_, b));
    }
    size_t b0 = rt::utf16IndexToByte(text_, size_t(from)), b1 = rt::utf16IndexToByte(text_, size_t(to));
    text_.erase(b0, b1 - b0);
    anchor_ = active_ = from;
    return true;
}

bool StageText::deleteForward() {
    if (!editable_) return false;
    int from = std::min(anchor_, active_), to = std::max(anchor_, active_);
    int n = static_cast<int>(rt::utf16Length(text_));
    if (from == to) {
        if (to >= n) return false;
        size_t b = rt::utf16IndexToByte(text_, size_t(to));
        size_t pos = b;
        // Called only to move pos past one whole character, whatever its length in bytes.
        rt::decodeUtf8(text_, pos);
        to = static_cast<int>(rt::byteToUtf16Index(text_, pos));
    }
    size_t b0 = rt::utf16IndexToByte(text_, size_t(from)), b1 = rt::utf16IndexToByte(text_, size_t(to));
    text_.erase(b0, b1 - b0);
    anchor_ = active_ = from;
    return true;
}

void StageText::changed() {
    dirty_ = true;
    dispatchGuardedWith(rt::Event::CHANGE);
}

void StageText::handleInput(const SDL_Event& e) {
    if (disposed_) return;
    // Set for every event, since a caret move or a composition changes the picture without
    // changing the text.
    dirty_ = true;
    switch (e.type) {
    case SDL_TEXTINPUT: {
        composition_.clear();
        // The length is bounded by SDL's fixed array, so the read stays inside it even without a
        // terminating zero.
        std::string_view t(e.text.text, strnlen(e.text.text, sizeof e.text.text));
        if (insert(t)) changed();
        break;
    }
    case SDL_TEXTEDITING:
        composition_ = rt::toWellFormed(
            std::string_view(e.edit.text, strnlen(e.edit.text, sizeof e.edit.text)));
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        const int n = static_cast<int>(rt::utf16Length(text_));
        // With Shift the anchor stays and the selection grows or shrinks; without it both ends
        // meet at the new caret.
        auto moveTo = [&](int to) {
            active_ = std::clamp(to, 0, n);
            if (!shift) anchor_ = active_;
        };
        auto step = [&](int dir) {
            // By code points, so a pair is never split.
            if (dir < 0 && active_ > 0) {
                size_t b = rt::utf16IndexToByte(text_, size_t(active_ - 1));
                moveTo(static_cast<int>(rt::byteToUtf16Index(text_, b)));
            } else if (dir > 0 && active_ < n) {
                size_t pos = rt::utf16IndexToByte(text_, size_t(active_));
                rt::decodeUtf8(text_, pos);
                moveTo(static_cast<int>(rt::byteToUtf16Index(text_, pos)));
            } else {
                // At either end the caret cannot move, but without Shift the selection still
                // collapses: in "abc" selected from 0 to 3, Right leaves the caret at 3 with
                // nothing selected.
                moveTo(active_);
            }
        };
        if (!composition_.empty()) break;  // the IME owns the keys while it composes
        if (k == SDLK_BACKSPACE) {
            if (deleteBackward()) changed();
        } else if (k == SDLK_DELETE) {
            if (deleteForward()) changed();
        } else if (k == SDLK_LEFT) {
            step(-1);
        } else if (k == SDLK_RIGHT) {
            step(1);
        } else if (k == SDLK_HOME) {
            moveTo(0);
        } else if (k == SDLK_END) {
            moveTo(n);
        } else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && multiline_) {
            if (insert("\n")) changed();
        } else if (ctrl && k == SDLK_a) {
            anchor_ = 0;
            active_ = n;
        } else if (ctrl && (k == SDLK_c || k == SDLK_x) && anchor_ != active_ && !password_) {
            int from = std::min(anchor_, active_), to = std::max(anchor_, active_);
            size_t b0 = rt::utf16IndexToByte(text_, size_t(from));
            size_t b1 = rt::utf16IndexToByte(text_, size_t(to));
            SDL_SetClipboardText(text_.substr(b0, b1 - b0).c_str());
            // With a selection deleteBackward removes exactly that. In an input that is not
            // editable it refuses, so cutting there only copies.
            if (k == SDLK_x && deleteBackward()) changed();
        } else if (ctrl && k == SDLK_v) {
            if (char* clip = SDL_GetClipboardText()) {
                // SDL's buffer is copied and freed before the insert, whose CHANGE listeners can
                // run any code. Pasted text passes the same filters and limits as typed text.
                std::string pasted(clip);
                SDL_free(clip);
                if (insert(pasted)) changed();
            }
        }
        break;
    }
    default:
        break;
    }
}

double StageText::textWidth(std::string_view t) const {
    if (renderer().width) return renderer().width(*this, t);
    // An estimate until a text engine is installed: half the size for narrow characters, the
    // full size for wide ones.
    double w = 0;
    // At size 20, "ab" followed by one wide character measures 10 + 10 + 20 = 40.
    for (size_t pos = 0; pos < t.size();) w += isWide(rt::decodeUtf8(t, pos)) ? fontSize : fontSize / 2;
    return w;
}

void StageText::paint(BitmapData& bd, bool withCaret) const {
    const std::string shown = displayText();
    // Centres one line by the font size: height 30 and size 20 give 5. A font taller than the box
    // starts at 0 instead of above it.
    const double top = std::max(0.0, std::floor((bd.height() - fontSize) / 2));
    if (renderer().draw && !shown.empty()) renderer().draw(*this, shown, bd, kPadding, top);
    if (!withCaret) return;
    const uint32_t argb = 0xFF000000u | (color & 0xFFFFFF);
    const int w = bd.width(), h = bd.height();
    // The frame of the focused input.
    bd.fillRect(geom::Rectangle(0, 0, w, 1), argb);
    bd.fillRect(geom::Rectangle(0, h - 1, w, 1), argb);
    bd.fillRect(geom::Rectangle(0, 0, 1, h), argb);
    bd.fillRect(geom::Rectangle(w - 1, 0, 1, h), argb);
    // The caret after the text before it, then the composition, underlined.
    std::string before = password_ ? std::string(size_t(active_), '*')
                                   : text_.substr(0, rt::utf16IndexToByte(text_, size_t(active_)));
    double x = std::floor(kPadding + textWidth(before));
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs for a very low box.
    // Height 24 and size 30 give a caret of 22 pixels starting at 1, inside the frame.
    const double caretH = std::clamp(fontSize, 1.0, std::max(1.0, h - 2.0));
    const double caretTop = std::max(1.0, std::floor((h - caretH) / 2));
    if (!composition_.empty()) {
        double cw = std::ceil(textWidth(composition_));
        if (renderer().draw) renderer().draw(*this, composition_, bd, x, top);
        bd.fillRect(geom::Rectangle(x, caretTop + caretH - 1, cw, 1), argb);
        x += cw;
    }
    // Text wider than the box would put the caret outside it, so it is held at column w - 2, just
    // inside the frame's right edge.
    bd.fillRect(geom::Rectangle(std::min(x, w - 2.0), caretTop, 1, caretH), argb);
}

void StageText::drawViewPortToBitmapData(BitmapData& bd) const {
    // Written as "not greater than zero" so that a NaN size is refused too.
    if (!stage_ || disposed_ || !(viewPort_.width > 0) || !(viewPort_.height > 0)) return;
    paint(bd, false);
}

void StageText::draw(rendering::Painter& painter) {
    if (disposed_ || !visible_ || !stage_) return;
    const int w = static_cast<int>(std::ceil(viewPort_.width));
    const int h = static_cast<int>(std::ceil(viewPort_.height));
    // Tested before the bitmap is made, so an empty or oversized viewport allocates nothing.
    if (w <= 0 || h <= 0 || w > BitmapData::kMaxSide || h > BitmapData::kMaxSide) return;
    if (dirty_ || !texture_ || texture_->nativeWidth() != w || texture_->nativeHeight() != h ||
        texture_->currentDevice() == nullptr) {  // new, or its content was lost with the context
        BitmapData bd(w, h, true, 0);
        paint(bd, hasFocus());
        // A new texture is needed only when the size differs; otherwise the repaint goes into the
        // existing one.
        if (!texture_ || texture_->nativeWidth() != w || texture_->nativeHeight() != h) {
            if (texture_) texture_->dispose();
            try {
                texture_ = std::make_shared<textures::ConcreteTexture>(w, h, 1, false, "bgra");
            } catch (const rt::Error&) {
                texture_.reset();
                // dirty_ is still set here, so the next draw tries again.
                return;  // above the texture size limit
            }
        }
        texture_->uploadBitmapData(bd);
        dirty_ = false;
    }
    SDL_Texture* device = texture_->deviceTexture(painter.renderer());
    if (!device) return;
    // Whole-pixel corners, with the quad as large as the texture, map one texel to one pixel and
    // keep the letters sharp.
    const float l = float(std::lround(viewPort_.x)), t = float(std::lround(viewPort_.y));
    const float r = l + float(w), b = t + float(h);
    rendering::Vertex v[4] = {{l, t, 0, 0, 0xFFFFFF, 1}, {r, t, 1, 0, 0xFFFFFF, 1},
                              {l, b, 0, 1, 0xFFFFFF, 1}, {r, b, 1, 1, 0xFFFFFF, 1}};
    painter.drawQuad(v, device, false);
}

void StageText::dispose() {
    if (disposed_) return;
    if (stage_) {
        // The focus goes first, while the listeners are still attached, so focusOut is delivered;
        // removeEventListeners comes only afterwards.
        if (hasFocus()) stage_->setFocus(nullptr);
        stage_->removeStageText(this);
    }
    disposed_ = true;
    stage_ = nullptr;
    removeEventListeners();
    if (texture_) texture_->dispose();
    texture_.reset();
}

}  // namespace starling::native
