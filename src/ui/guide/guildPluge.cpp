/*
 * Keeps one guide arrow in a shared slot and lays it out from a small table keyed by direction.
 * The direction has to be set before the arrow is placed, because the pivot, the edge chosen by
 * setLocal and the axis of the bobbing all follow from it. Once shown, the frame event drives the
 * movement while the arrow has a parent.
 */
#include "ui/guide/guildPluge.h"

#include <utility>

#include "component/K3Label.h"
#include "rt/Function.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui {

namespace {

std::shared_ptr<guildPluge>& slot() {
    static std::shared_ptr<guildPluge> s;
    return s;
}

struct Layout {
    std::string_view degree;
    double pivotX, pivotY, txtX, txtY, mvX, mvY;
};

// The pivot is the spot of the plate that lands on the target: "top" has it 88 down, so the plate
// sits above the target, while "bottom" has it at 0 and hangs below.
constexpr Layout kLayouts[] = {
    {guildPluge::DEGREE_TOP, 84, 88, 11, 16, -20, -20},
    {guildPluge::DEGREE_BOTTOM, 84, 0, 11, 45, -21, -18},
    {guildPluge::DEGREE_LEFT, 199, 29, 11, 16, -8, -10},
    {guildPluge::DEGREE_RIGHT, 0, 29, 42, 16, -6, -6},
};

const Layout* layoutOf(std::string_view degree) {
    for (const auto& l : kLayouts)
        if (l.degree == degree) return &l;
    return nullptr;
}

std::shared_ptr<starling::textures::Texture> texture(const std::string& name) {
    return starling::utils::AssetManager::getme()->getTexture(name);
}

}  // namespace

guildPluge::guildPluge() {
    _txt = std::make_shared<component::K3Label>();
    _bg = std::make_shared<starling::display::Image>(texture("guild_top_arrow_1"));
    _mv = std::make_shared<starling::display::Image>(texture("guild_top_arrowmc_1"));
    // Replaces the two "top" textures just given, since _degree starts as "right".
    reloadTextures();
    _txt->setText("");
    _txt->setFontsize(24);
    _txt->setWidth(148);
    _txt->setHeight(28);
    addChild(_bg);
    addChild(_txt);
    addChild(_mv);
}

std::shared_ptr<guildPluge> guildPluge::Instance() {
    if (!slot()) slot() = std::make_shared<guildPluge>();
    return slot();
}

std::shared_ptr<guildPluge> guildPluge::self() { return slot(); }

void guildPluge::discard() {
    // Emptying the slot first leaves this local reference to keep the arrow alive through the
    // clean-up.
    const auto arrow = std::exchange(slot(), nullptr);
    if (!arrow) return;
    arrow->removeFromParent();
    arrow->visibleRect.reset();
}

void guildPluge::setDegree(std::string_view direction) {
    // An unknown direction is stored too, so setLocal and the bobbing then leave the position
    // alone.
    _degree = std::string(direction);
    if (const Layout* l = layoutOf(_degree)) {
        setPivotX(l->pivotX);
        setPivotY(l->pivotY);
        _txt->setPosition(l->txtX, l->txtY);
        _mv->setPosition(l->mvX, l->mvY);
    }
    reloadTextures();
}

void guildPluge::reloadTextures() {
    if (!_bg || !layoutOf(_degree)) return;
    _bg->setTexture(texture("guild_" + _degree + "_arrow_1"));
    _mv->setTexture(texture("guild_" + _degree + "_arrowmc_1"));
    if (!_bg->texture())
        tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("system", 152), 6);
}

void guildPluge::setTxt(std::string_view text) {
    if (_txt->text() != text) _txt->setText(text);
}

// For a 100 by 40 target at (10, 20), "top" gives (60, 20) and "right" gives (110, 40).
void guildPluge::setLocal(int w, int h, int x, int y) {
    if (_degree == DEGREE_TOP) setPosition(x + w * 0.5, y);
    else if (_degree == DEGREE_BOTTOM) setPosition(x + w * 0.5, y + h);
    else if (_degree == DEGREE_LEFT) setPosition(x, y + h * 0.5);
    else if (_degree == DEGREE_RIGHT) setPosition(x + w, y + h * 0.5);
}

void guildPluge::setPoint(int x, int y, int rx, int ry, int rw, int rh) {
    setPosition(x, y);
    if (rw > 0 && rh > 0) visibleRect = starling::geom::Rectangle(rx, ry, rw, rh);
}

void guildPluge::show() {
    addEventListener(starling::events::Event::ENTER_FRAME, rt::fn(this, &guildPluge::onEnterframe));
}

void guildPluge::onEnterframe(rt::Event&) {
    if (!parent()) return;
    // From 2 the count needs three frames to reach -1, so the first move comes on the fourth; the
    // reset and the decrement below then leave 1, which makes it every third frame.
    if (step < 0) {
        step = 2;
        bob();
    }
    --step;
}

void guildPluge::bob() {
    const bool vertical = _degree == DEGREE_TOP || _degree == DEGREE_BOTTOM;
    const bool horizontal = _degree == DEGREE_LEFT || _degree == DEGREE_RIGHT;
    if (vertical || horizontal) {
        const double d = addtype ? 1 : -1;
        if (vertical) setY(y() + d);
        else setX(x() + d);
        // The first sweep is 7 moves, until moveframe is 7; going back to -1 takes 8, and so does
        // each later sweep.
        if (addtype) {
            if (++moveframe > 6) addtype = false;
        } else if (--moveframe < 0) {
            addtype = true;
        }
    }
    _mv->setAlpha(_mv->alpha() + (addtype ? -0.08 : 0.08));
}

void guildPluge::Close() {
    if (!parent()) return;
    const auto keep = slot();  // the slot may hold the last reference
    removeFromParent();
    if (keep.get() == this) slot().reset();
    visibleRect.reset();
}

}  // namespace ui
