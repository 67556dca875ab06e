/*
 * Shows a button as one bitmap whose picture is swapped by state, with a caption on top. The mouse
 * handlers pass show an index into m_images: 0 normal, 1 hover, 2 pressed, 3 disabled. They are
 * attached by the first Caption call, so a button needs a caption, even an empty one, before it
 * reacts to the mouse.
 */
#include "launcher/simplebutton.h"

#include "launcher/Utils.h"

namespace launcher {

simplebutton::simplebutton(Picture normal, Picture hover, Picture pressed, Picture disabled)
    : m_images{std::move(normal), std::move(hover), std::move(pressed), std::move(disabled)},
      m_iamge(std::make_shared<starling::native::Bitmap>(m_images[0])),
      m_text(std::make_shared<starling::native::TextField>()) {
    addChild(m_iamge);
    m_text->setDefaultTextFormat(Utils::textFormat(25));
    m_text->setTextColor(0xFFFF99);
    m_text->setAutoSize("center");
    // Keeps the caption from taking the mouse in place of the button beneath it.
    m_text->mouseEnabled = false;
    m_text->selectable = false;
    // Without a normal picture the size is taken as 0 and the caption is placed from that.
    const double w = m_images[0] ? m_images[0]->width() : 0;
    const double h = m_images[0] ? m_images[0]->height() : 0;
    m_text->x = 0;
    m_text->setWidth(w);
    m_text->setHeight(20);
    // Moves up from the middle by half the font size of 25 and then by 5 more: a picture 60 high
    // gives 30 - 12.5 - 5 = 12.5.
    m_text->y = h * 0.5 - 12.5 - 5;
    addChild(m_text);
}

void simplebutton::Caption(const std::string& text) {
    m_text->setText(text);
    // Later calls change the text alone; adding listeners stays a one-time step.
    if (!listening_) {
        listening_ = true;
        addEventListener("mouseOver", rt::fn(this, &simplebutton::onOver));
        addEventListener("mouseOut", rt::fn(this, &simplebutton::onOut));
        addEventListener("mouseDown", rt::fn(this, &simplebutton::onDown));
        addEventListener("mouseUp", rt::fn(this, &simplebutton::onUp));
        addEventListener("click", rt::fn(this, &simplebutton::onClick));
    }
}

void simplebutton::show(int index) {
    // A null picture leaves the present one in place, so disabling a button without a disabled
    // picture does not change its look.
    if (m_images[static_cast<size_t>(index)]) m_iamge->setBitmapData(m_images[static_cast<size_t>(index)]);
}

void simplebutton::onClick(const std::shared_ptr<rt::Event>& e) {
    // A click before AddActionFunction, or with an empty function, does nothing.
    if (m_f) m_f(e);
}

void simplebutton::setEnabled(bool enabled) {
    _enable = enabled;
    show(enabled ? 0 : 3);
}

}  // namespace launcher
