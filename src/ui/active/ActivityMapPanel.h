// The side panel of an activity map, shared by the treasure-snatch, contest and carnival panels:
// a description (label 2), a back button that takes the player out of the map, and a fold
// button (with a strip panel shown while folded) that slides body panel 1 out to the left and
// back. The panels differ only in the ids, images, texts and sizes of their ActivityMapLook.
//
// The fold decides by panel 1's x, not by a flag (component/FoldPanel.h): a tap during a slide
// goes by where the body is at that moment.
#pragma once

#include <memory>
#include <string>

#include "component/FoldPanel.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "starling/events/Event.h"

namespace ui::active {

struct ActivityMapLook {
    const char* layout;
    int backButton;
    int foldButton;
    int strip;
    // The fold button's x while the body is in.
    int foldInX;
    const char* foldImageOut;
    const char* foldImageIn;
    // The description's text section (number 0) and the size of its label.
    const char* description;
    int descriptionWidth;
    int descriptionHeight;
};

namespace activitymap {

// The body's and the fold button's x while folded.
inline constexpr int kFoldedX = -274;
inline constexpr int kFoldButtonFoldedX = 274;
inline constexpr int kDescriptionLabel = 2;
inline constexpr const char* kDefaultTarget = "1001~50~35~";

constexpr component::FoldLook foldLook(const ActivityMapLook& look) {
    return component::FoldLook::sliding(1, look.foldButton, look.strip, kFoldedX, kFoldButtonFoldedX, look.foldInX, look.foldImageOut,
                                        look.foldImageIn);
}
// Fills label 2 with the description.
void describe(component::K3Dialog& panel, const ActivityMapLook& look);
// Text `section` number 0 when present and not empty, else `fallback`.
std::string travelTarget(const char* section, const std::string& fallback);
// The main screen applies the map's row again, the travel request goes out with the target,
// and the panel closes.
void leave(component::K3Dialog& panel, const std::string& target);

}  // namespace activitymap

template <class T>
class ActivityMapPanel : public component::SingletonDialog<T> {
public:
    // A side panel is of the activity's map.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    explicit ActivityMapPanel(const ActivityMapLook& look) : component::SingletonDialog<T>(look.layout, true), look_(look) {}

    void LoadokInit() override {
        component::K3Dialog::LoadokInit();
        this->template requireControl<component::K3Button>(look_.backButton, "button")
            ->addActionListener(rt::fn(this, &ActivityMapPanel::onbacktoBq), 0);
        this->template requireControl<component::K3Button>(look_.foldButton, "button")
            ->addActionListener(rt::fn(this, &ActivityMapPanel::__onFBInfoMove), 0);
        this->template requireControl<component::K3Panel>(look_.strip, "panel")
            ->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &ActivityMapPanel::__onFBInfoMove));
        (void)this->template requireControl<component::K3Panel>(1, "panel");
        (void)this->template requireControl<component::K3Label>(activitymap::kDescriptionLabel, "label");
    }
    void __onFBInfoMove(rt::Event&) { fold(); }
    void onbacktoBq(rt::Event&) { back(); }
    void fold() {
        if (!this->isDisposed()) component::fold(*this, activitymap::foldLook(look_));
    }
    void back() {
        if (!this->isDisposed()) activitymap::leave(*this, travelTarget());
    }
    virtual std::string travelTarget() const = 0;
    const ActivityMapLook& look() const { return look_; }

protected:
    void describe() { activitymap::describe(*this, look_); }

private:
    ActivityMapLook look_;
};

}  // namespace ui::active
