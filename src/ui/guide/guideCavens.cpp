#include "ui/guide/guideCavens.h"

#include "Kelb_Main.h"
#include "component/SessionScope.h"

namespace ui {

namespace {

// Every quad keeps its own size of 1 × 1 and takes its size as its scale, so that a size of 0
// shrinks it to nothing and the next call can grow it again, and a negative size mirrors it
// past its corner.
void size(starling::display::Quad& q, double w, double h, double x, double y) {
    q.setScaleX(1);
    q.setScaleY(1);
    q.setWidth(w);
    q.setHeight(h);
    q.setPosition(x, y);
}

// The mask goes with the guide layer it was put on: a run that starts over has a new scene, and
// the last one disposed the mask with its layer. The run's first mask is made anew.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Process, "ui::guideCavens mask", [] {
        if (guideCavens::sp_g) guideCavens::sp_g->removeFromParent();
        guideCavens::sp_g.reset();
        for (auto* q : {&guideCavens::qaud_u, &guideCavens::qaud_l, &guideCavens::qaud_r, &guideCavens::qaud_b}) q->reset();
    });

}  // namespace

std::shared_ptr<starling::display::Sprite> guideCavens::getCavens(int x, int y, int w, int h) {
    const double W = Kelb_Main::StageWidth, H = Kelb_Main::StageHeight;
    const double sizes[4][4] = {{W, double(y), 0, 0},
                                {double(x), H - y, 0, double(y)},
                                {W - x - w, H - y, double(x + w), double(y)},
                                {double(w), H - y - h, double(x), double(y + h)}};
    if (!sp_g) {
        sp_g = std::make_shared<starling::display::Sprite>();
        for (auto* q : {&qaud_u, &qaud_l, &qaud_r, &qaud_b}) {
            *q = std::make_shared<starling::display::Quad>(1, 1, 0);
            sp_g->addChild(*q);
        }
        sp_g->setAlpha(0.3);
    }
    int i = 0;
    for (const auto& q : {qaud_u, qaud_l, qaud_r, qaud_b}) {
        size(*q, sizes[i][0], sizes[i][1], sizes[i][2], sizes[i][3]);
        ++i;
    }
    return sp_g;
}

}  // namespace ui
