#include "ui/guide/guideCavens.h"

#include "Kelb_Main.h"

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
