// The minimap window on the headless stage over a kit map: the UI layers in the root, the
// window's layout, its atlas and "ui_base" as the texture packages dialogs load, its texts, the
// map's picture where the window loads it and the map's row of the map table.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "assetkit/MapWriter.h"
#include "component/K3UIManager.h"
#include "gamemap.h"
#include "rt/DynamicObject.h"
#include "rt/FileUtil.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "support/TempDir.h"
#include "support/map/MapViewFixture.h"
#include "ui/minimap/minimapDialog.h"
#include "support/UiLayers.h"
#include "support/Wait.h"

namespace maptest {

// The window's layout as "assets/ui/minimapnew.Xml" of the application folder.
inline void installMinimapLayout(const testsupport::TempDir& dir) {
    const auto bytes = assetkit::LayoutWriter::write(kitSource("assets/ui/minimapnew.json"),
                                                     assetkit::LayoutWriter::Encoding::Json, false);
    dir.write("app/assets/ui/minimapnew.Xml", std::string(bytes.begin(), bytes.end()));
}

// The window's texts in the global text table.
inline void installMinimapTexts() {
    const auto bytes = assetkit::GlobalTextWriter::encode(
        assetkit::GlobalTextWriter::fromSource(kitSource("assets/texts/minimap.json")));
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
    starling::utils::BdfManager::setGlobalString("string");
}

class MinimapFixture : public MapViewFixture {
protected:
    using minimapDialog = ui::minimap::minimapDialog;

    void SetUp() override {
        MapViewFixture::SetUp();
        installUiLayers({"ui_base", "ui_minimap", "ui_control"});
        installMinimapLayout(dir);
        installMinimapTexts();
    }

    // Enters the kit map (its picture where the window loads it) with its map table row of the
    // given size in map pixels; the player stands on (x, y).
    void enterWithRow(const assetkit::MapSource& m, int x, int y, int pwidth, int pheight) {
        enter(m, x, y);
        picture(m.fileId, m);
        mapRow(m.fileId, pwidth, pheight);
    }
    void picture(int id, const assetkit::MapSource& m) {
        app("assets/icon/minimap/map_minimap_" + std::to_string(id) + ".jpg", assetkit::MapWriter::minimap(m));
    }
    static void mapRow(int fileId, int pwidth, int pheight) {
        auto row = rt::DynamicObject::make();
        row->set("id", rt::Value(fileId));
        row->set("pwidth", rt::Value(pwidth));
        row->set("pheight", rt::Value(pheight));
        gamemap::m_MapInfoHashMap->put(rt::Value(fileId), rt::Value(row));
    }

    // The window, shown once its atlas is in memory and its picture is set.
    std::shared_ptr<minimapDialog> open() {
        auto m = minimapDialog::getme();
        m->setVisible(true);
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return m->isVisible() && m->m_cminiImage->texture(); }, [&] { stage->frame(); });
        EXPECT_TRUE(m->isVisible());
        EXPECT_TRUE(m->m_cminiImage->texture());
        return m;
    }
    // A touch that begins and ends on the picture's local point.
    void touchPicture(const minimapDialog& m, double lx, double ly) {
        const auto g = m.m_cminiImage->localToGlobal(starling::geom::Point(lx, ly));
        stage->touch(1, starling::events::TouchPhase::BEGAN, g.x, g.y);
        stage->frame();
        stage->touch(1, starling::events::TouchPhase::ENDED, g.x, g.y);
        stage->frame();
    }
};

}  // namespace maptest
