/*
 * Turns one tap into a slide of the body plus a change of the button and strip. fold reads the
 * side from the body's position, starts the slide and applies the new look through showLook,
 * either straight away or from the slide's completion. The look is captured by copy for that
 * completion, but its image names are bare pointers, so their text has to outlive the slide.
 */
#include "component/FoldPanel.h"

#include "component/K3Button.h"
#include "component/K3Dialog.h"

namespace component {

namespace {

double along(const K3Component& c, FoldAxis axis) { return axis == FoldAxis::X ? c.x() : c.y(); }
double extent(const K3Component& c, FoldAxis axis) { return axis == FoldAxis::X ? c.width() : c.height(); }

void slide(K3Component& c, FoldAxis axis, int at, int ms, const rt::Function& done = {}) {
    if (axis == FoldAxis::X)
        c.moveto(at, static_cast<int>(c.y()), ms, done);
    else
        c.moveto(static_cast<int>(c.x()), at, ms, done);
}

// Offset 1 past a panel 200 wide gives 201 on X; a named panel the dialog lacks adds nothing.
int placeOf(const K3Dialog& dialog, const FoldPlace& place, FoldAxis axis) {
    double at = place.offset;
    if (place.past)
        if (const auto p = dialog.getComponent(*place.past)) at += extent(*p, axis);
    return static_cast<int>(at);
}

int foldedPlace(const K3Dialog& dialog, const K3Component& body, const FoldLook& look) {
    if (look.foldedAt) return *look.foldedAt;
    // On Y a body 300 high in a dialog at y 40 goes to -340: 300 to leave the dialog and 40 more
    // to clear the screen's top.
    return static_cast<int>(look.axis == FoldAxis::X ? -body.width() : -(body.height() + dialog.y()));
}

void showLook(K3Dialog& dialog, const FoldLook& look, bool isFolded) {
    const auto button = dialog.getButton(look.button);
    if (!button) return;
    if (const auto& place = isFolded ? look.buttonFolded : look.buttonIn) {
        const int at = placeOf(dialog, *place, look.axis);
        if (look.buttonMs > 0)
            slide(*button, look.axis, at, look.buttonMs);
        else if (look.axis == FoldAxis::X)
            button->setPosition(at, static_cast<int>(button->y()));
        else
            button->setPosition(static_cast<int>(button->x()), at);
    }
    button->setBgImage(isFolded ? look.imageFolded : look.imageIn, "1", false);
    if (look.strip)
        if (const auto strip = dialog.getComponent(*look.strip)) strip->setVisible(isFolded);
}

}  // namespace

bool folded(const K3Dialog& dialog, const FoldLook& look) {
    const auto body = dialog.getComponent(look.body);
    return body && along(*body, look.axis) < 0;
}

void fold(K3Dialog& dialog, const FoldLook& look, const rt::Function& arrived) {
    const auto body = dialog.getComponent(look.body);
    if (!body || !dialog.getButton(look.button)) return;
    const bool out = !folded(dialog, look);
    const bool lookLater = out && look.lookWhenArrived;
    K3Dialog* const d = &dialog;
    slide(*body, look.axis, out ? foldedPlace(dialog, *body, look) : 0, look.ms, rt::fn(d, [d, look, lookLater, arrived] {
              // The dialog can be disposed while the body is still moving; its controls must not
              // be looked up then.
              if (d->isDisposed()) return;
              if (lookLater) showLook(*d, look, true);
              if (arrived) arrived();
          }));
    if (!lookLater) showLook(dialog, look, out);
}

}  // namespace component
