// The full-package gift window, from the layout "downloadTip": two reward cells (panel 8), a
// fold-out information panel (3, folded out and in by button 2, in by button 5) and the action
// button 9, which claims the gift ("download_gift()") when the installed application is the full
// package (the property-list value "ISFULLPACKAGE" is "1") and otherwise opens the download
// page in a browser window.
//
// Server scripts reach it by name ("downloadfullpackage", see registerScriptNames), and so does
// the main screen's reply 51. The download page opens only for an http or https address with a
// host; any other is refused with one trace line.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::item {
class itembox;
}

namespace ui::active {

class downloadfullpackage : public component::SingletonDialog<downloadfullpackage> {
public:
    static constexpr const char* kLayout = "downloadTip";
    static constexpr int kShowBtn = 2, kInfoPanel = 3, kCloseInfoBtn = 5, kItemsPanel = 8, kActionBtn = 9;
    static constexpr int kInfoX = 15, kInfoY = 143;
    static constexpr int kItem1X = 115, kItem2X = 264, kItemY = 6;
    // The cells' container type.
    static constexpr int kCellType = -999;

    downloadfullpackage();

    void LoadokInit() override;
    void dispose() override;

    // Places the window beside the main screen's panel 5, keeps the address, reads the package
    // state and shows the two items of the gift ("<i id='…' co='…'/>-<i …/>").
    void showlog(const std::string& url, const std::string& awards);
    // The action button by the package state.
    void setbutton();
    void __onSHOWClick(rt::Event& e);
    void __oncloseClick(rt::Event& e);
    void __onClick(rt::Event& e);

    // Makes "downloadfullpackage" reachable by server scripts: getme() answering an object with
    // showlog, and nothing else.
    static void registerScriptNames();

    // 1 claim the gift, 0 open the download page.
    int statBut = 0;
    std::shared_ptr<item::itembox> itembox1;
    std::shared_ptr<item::itembox> itembox2;
    // The download page's address.
    static inline std::string uarl;

private:
    void showCaption();
};

}  // namespace ui::active
