// The opening-celebration window on the shell's headless stage: the kit's layout "celebration",
// its atlas and act table, the item table, its texts, the charge picture in the application
// folder, and the server script calls the window sends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ActRowWindowFixture.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/WorldWriter.h"
#include "component/K3TouchSheet.h"
#include "starling/display/Sprite.h"
#include "support/TempDir.h"
#include "ui/active/YunCelebrationDialog.h"

namespace celebrationtest {

using ui::active::YunCbGeneralCell;
using ui::active::YunCelebrationCell;
using ui::active::YunCelebrationDialog;

struct CelebrationKit {
    static constexpr const char* kName = "YunCelebrationDialog";
    static constexpr const char* kAtlas = "ui_celebration";
    static constexpr const char* kLayout = "celebration";
    static constexpr const char* kTable = "clientdb_yunCelebration";
    static constexpr const char* kTexts[] = {"ui.json", "celebration.json", "scriptbridge.json", "setting.json"};
    static void installPictures(testsupport::TempDir& dir) {
        const auto jpg = assetkit::ImageWriter::jpeg(assetkit::PictureWriter::render(assetkit::WorldWriter::celebrationPicture()));
        dir.write("app/assets/icon/picture/celebration_op1.jpg", std::string(jpg.begin(), jpg.end()));
    }
    static void clearCaches() { YunCelebrationDialog::m_generalData.clear(); }
};

class Celebration : public actrowtest::ActRowWindowShell<YunCelebrationDialog, YunCelebrationCell, CelebrationKit> {
public:
    static std::vector<std::shared_ptr<YunCbGeneralCell>> rows(const YunCelebrationDialog& d, const std::string& act) {
        const auto it = d.m_generalArrayCells.find(act);
        return it == d.m_generalArrayCells.end() ? std::vector<std::shared_ptr<YunCbGeneralCell>>{} : it->second;
    }
    // The rows that sit in the reward view now, in place order.
    static std::vector<std::shared_ptr<YunCbGeneralCell>> inView(const YunCelebrationDialog& d) {
        std::vector<std::shared_ptr<YunCbGeneralCell>> out;
        const auto sheet = d.getTouchSheet(YunCelebrationDialog::kRewardSheet);
        for (int i = 0; sheet && i < sheet->getContentNumChild(); ++i)
            if (auto r = std::dynamic_pointer_cast<YunCbGeneralCell>(sheet->getContentChild(i))) out.push_back(r);
        return out;
    }
    static double contentY(const YunCelebrationDialog& d) {
        return d.getTouchSheet(YunCelebrationDialog::kRewardSheet)->getContents()->y();
    }
    // "btn", "stamp", "cant" and "off" (an untouchable button) for what a row's state shows.
    static std::string mark(const YunCbGeneralCell& r) {
        std::string out;
        if (shown(r.m_cBtn)) out += r.m_cBtn->touchable() ? "btn" : "off";
        if (shown(r.m_cgotPanel)) out += "stamp";
        if (shown(r.m_cCantLabel)) out += "cant";
        return out;
    }
};

}  // namespace celebrationtest
