/*
 * Shows the pending requests of one kind as a column of rows and rebuilds the whole column on each
 * change. setInfo remembers the type, so Reflst can repeat the build after a row was answered, and
 * onClose knows which list to empty.
 */
#include "ui/mainiconalertdialog.h"

#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "ui/control.h"
#include "ui/mainiconalertcell.h"

namespace ui {

void mainiconalertdialog::LoadokInit() { K3Dialog::LoadokInit(); }

void mainiconalertdialog::setInfo(int type) {
    cur_type = type;
    msp = std::make_shared<component::K3Component>();
    const auto sheet = getTouchSheet(kSheet);
    if (!sheet) return;
    sheet->Clear(true);
    const auto hud = control::getme();
    // The range test keeps other types, such as the initial -1, away from alertList; they end with
    // an empty container on the sheet.
    const auto* list = type >= 0 && type <= 2 ? hud->alertList(type) : nullptr;
    if (list) {
        const auto tpl = getPanel(kRowTemplate);
        for (size_t i = 0; i < list->size(); ++i) {
            auto cell = std::make_shared<mainiconalertcell>(tpl);
            cell->setinfo(type, (*list)[i], static_cast<int>(i));
            // Rows are placed by list index: index 2 sits at y 170.
            cell->setPosition(0, static_cast<int>(i) * kRowHeight);
            msp->addChild(cell);
        }
    }
    sheet->addChild(msp);
    sheet->setStyle(component::K3TouchSheet::TOUCH_STYLE_VERTICAL);
    sheet->setCross(false);
}

void mainiconalertdialog::onClose() {
    const auto hud = control::getme();
    if (cur_type >= 0 && cur_type <= 2) {
        // The list is emptied before RefIconNums, so that the icons are refreshed from the new
        // state.
        if (auto* list = hud->alertList(cur_type)) list->clear();
        hud->RefIconNums();
    }
    hud->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

}  // namespace ui
