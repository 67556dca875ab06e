/*
 * Builds the shop's list from one text as soon as the layout is loaded, with a row for each piece
 * between "+" signs. Closing hides the window and keeps the rows; disposing clears them.
 */
#include "ui/seafantasy/CanghaiShopDialog.h"

#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "ui/seafantasy/seafantasycell.h"

namespace ui::seafantasy {

CanghaiShopDialog::CanghaiShopDialog() : SingletonDialog("canghaishop", kFromLayout) {}

void CanghaiShopDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    const auto list = requireControl<component::K3ListBox>(kList, "list box");
    // Set before initList, because Addcom makes its rows from this template and the cast there
    // expects seafantasycell.
    list->setTemplateClass<seafantasycell>(requireControl<component::K3Panel>(kRow, "panel"));
    list->setRowHeight(kRowHeight);
    list->setCross(false);
    initList();
}

void CanghaiShopDialog::initList() {
    const auto list = getListBox(kList);
    if (!list) return;
    for (const std::string& row : rt::split(starling::utils::BdfManager::globalText("canghai", 2), "+")) {
        if (const auto cell = std::dynamic_pointer_cast<seafantasycell>(list->Addcom())) {
            cell->setX(0);
            cell->setInfo(row);
        }
    }
}

void CanghaiShopDialog::onClose() { setVisible(false); }

void CanghaiShopDialog::dispose() {
    if (isDisposed()) return;
    // The list is emptied while the layout still exists, before the base class disposes it.
    if (const auto list = getListBox(kList)) list->Clear(true);
    SingletonDialog::dispose();
}

}  // namespace ui::seafantasy
