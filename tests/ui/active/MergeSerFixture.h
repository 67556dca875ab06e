// The merged-server window on the shell's headless stage: the kit's layout "mergeSer", its atlas
// and act table, the item table, its texts, the act pictures in the application folder, and the
// server script calls the window sends.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "ActRowWindowFixture.h"
#include "assetkit/EventPictures.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "ui/active/YunMergeSerDialog.h"

namespace mergesertest {

using ui::active::YunMergeSerCell;
using ui::active::YunMergeSerDialog;

struct MergeSerKit {
    static constexpr const char* kName = "YunMergeSerDialog";
    static constexpr const char* kAtlas = "ui_mergeSer";
    static constexpr const char* kLayout = "mergeSer";
    static constexpr const char* kTable = "clientdb_yunMergeSer_tbl";
    static constexpr const char* kTexts[] = {"ui.json", "mergeser.json", "festivalgift.json", "mysteryshop.json", "scriptbridge.json",
                                             "setting.json"};
    static void installPictures(testsupport::TempDir& dir) {
        for (int act = 2; act <= 9; ++act) {
            const auto jpg = assetkit::ImageWriter::jpeg(assetkit::PictureWriter::render(assetkit::mergeSerPicture(act)));
            dir.write("app/assets/icon/picture/mergeSer_op" + std::to_string(act) + ".jpg", std::string(jpg.begin(), jpg.end()));
        }
    }
    static void clearCaches() { YunMergeSerDialog::clearCaches(); }
};

class MergeSer : public actrowtest::ActRowWindowShell<YunMergeSerDialog, YunMergeSerCell, MergeSerKit> {
public:
    // Frames until the act's picture has loaded (or a while has passed).
    void loadPicture(const YunMergeSerDialog& d, const std::string& act) {
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d.m_loadedOps.contains(act); }, [&] { stage.frame(); });
    }
    // A button's look: image, touchable, text colour and caption.
    struct Look {
        std::string image;
        bool touchable = false;
        uint32_t color = 0;
        std::string text;
        bool operator==(const Look&) const = default;
    };
    static Look look(const YunMergeSerDialog& d, int id) {
        const auto b = d.getButton(id);
        if (!b) return {"(none)", false, 0, ""};
        return {b->getImageURL(), b->touchable(), b->textColor(), b->text()};
    }
};

inline std::ostream& operator<<(std::ostream& o, const MergeSer::Look& l) {
    return o << l.image << (l.touchable ? " on " : " off ") << std::hex << l.color << std::dec << " \"" << l.text << "\"";
}

}  // namespace mergesertest
