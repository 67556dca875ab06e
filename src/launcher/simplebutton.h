// The launcher's bitmap button: a picture for normal, hover, pressed and disabled (the last may
// be null), a caption, and an action called on a click. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "rt/Event.h"
#include "rt/Function.h"
#include "starling/native/Bitmap.h"
#include "starling/native/BitmapData.h"
#include "starling/native/Sprite.h"
#include "starling/native/TextField.h"

namespace launcher {

class simplebutton : public starling::native::Sprite {
public:
    using Picture = std::shared_ptr<starling::native::BitmapData>;
    simplebutton(Picture normal, Picture hover, Picture pressed, Picture disabled);

    // Sets the caption; the first call also makes the button take the mouse (a listener cannot
    // bind the button while it is being constructed).
    void Caption(const std::string& text);
    // Called with the click event.
    void AddActionFunction(rt::Function f) { m_f = std::move(f); }
    void setEnabled(bool enabled);
    bool enabled() const { return _enable; }

    std::array<Picture, 4> m_images;
    std::shared_ptr<starling::native::Bitmap> m_iamge;
    std::shared_ptr<starling::native::TextField> m_text;
    rt::Function m_f;

private:
    void show(int index);
    void onOver(rt::Event&) { show(1); }
    void onOut(rt::Event&) { show(0); }
    void onDown(rt::Event&) { show(2); }
    void onUp(rt::Event&) { show(0); }
    void onClick(const std::shared_ptr<rt::Event>& e);
    bool listening_ = false;
    bool _enable = true;
};

}  // namespace launcher
