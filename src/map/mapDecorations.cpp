/*
 * Drives two kinds of picture laid over map cells. The animation registers its frame step with the
 * stage timer, and that step loads a texture, centres it on the cell and advances the counter
 * until Clear takes the listener off again. The marker gets a single texture and no timer.
 */
#include "gamemap.h"
#include "map/mapAnimatStruct.h"
#include "map/safepointStruct.h"
#include "rt/Log.h"
#include "starling/core/Starling.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"

namespace map {

mapAnimatStruct::mapAnimatStruct(int id, int x, int y, int Did, int dx, int dy, bool b,
                                 std::string texstr, int max)
    : Smapid(id), Dmapid(Did), nSX(x), nSY(y), nDX(dx), nDY(dy), clientshow(b),
      strUrl(std::move(texstr)), MAXCOUNT(max) {}

std::string mapAnimatStruct::packagePath() {
    return "assets/" + starling::utils::SystemUtil::platDir() + "/map/ani/mapani.vmpk";
}

void mapAnimatStruct::showainmation() {
    if (strUrl.empty()) {
        rt::trace("地图传送点信息出错");
        return;
    }
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &mapAnimatStruct::__onTime), kFrameMs, -1);
}

bool mapAnimatStruct::isPaly() const {
    auto* s = starling::core::Starling::current();
    // The running state isn't stored: it is asked of the timer service with the same object and
    // method pair that was registered.
    return s && s->hasStageEnterFrameListener(
                    rt::fn(const_cast<mapAnimatStruct*>(this), &mapAnimatStruct::__onTime));
}

void mapAnimatStruct::__onTime(starling::core::StageTimerData&) {
    // Wraps before loading: with MAXCOUNT 3 the frames run 1, 2, 3, then 4 becomes 1.
    if (MAXCOUNT < count) count = 1;
    setTexture(starling::utils::AssetManager::getme()->loadSyncTexture(
        packagePath(), "", strUrl + std::to_string(count), true, false, true, false));
    const auto t = texture();
    if (!t) {
        ++count;
        return;
    }
    // A trimmed atlas texture carries its untrimmed size in frame(); centring by that keeps
    // differently trimmed frames from shifting.
    const double w = t->frame() ? t->frame()->width : t->width();
    const double h = t->frame() ? t->frame()->height : t->height();
    setX(nSX * gamemap::CELL_WITDH + gamemap::CELL_WITDH * 0.5 - w * 0.5);
    setY(nSY * gamemap::CELL_HEIGHT + gamemap::CELL_HEIGHT * 0.5 - h * 0.5);
    ++count;
}

void mapAnimatStruct::Clear() {
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &mapAnimatStruct::__onTime));
    count = 1;
    setTexture(nullptr);
}

void safepointStruct::show() {
    setTexture(starling::utils::AssetManager::getme()->getTexture(url + "_1"));
    setX(nx * gamemap::CELL_WITDH + gamemap::CELL_WITDH * 0.5 - width() * 0.5);
    setY(ny * gamemap::CELL_HEIGHT + gamemap::CELL_HEIGHT * 0.5 - height() * 0.5);
}

// Unlike the animation's Clear, this disposes the image as well.
void safepointStruct::Clear() {
    setTexture(nullptr);
    dispose();
}

}  // namespace map
