// The list of the pending requests of one kind behind an alert icon of the main screen (layout
// "ui_mainalerticon": scroll sheet 6, row template 7): one row per request, 85 apart, read from
// the main screen's lists each time. Closing the list drops the requests of its kind
// unanswered.
#pragma once

#include <memory>
#include <vector>

#include "component/SingletonDialog.h"

namespace component {
class K3Component;
}

namespace ui {

class mainiconalertdialog : public component::SingletonDialog<mainiconalertdialog> {
public:
    static constexpr int kSheet = 6;
    static constexpr int kRowTemplate = 7;
    static constexpr int kRowHeight = 85;

    mainiconalertdialog() : SingletonDialog("ui_mainalerticon", kFromLayout) {}
    void LoadokInit() override;
    // Builds the rows of one list (0 friends, 1 guilds, 2 team invitations); another type gives
    // an empty sheet.
    void setInfo(int type);
    void Reflst() { setInfo(cur_type); }
    void onClose() override;

    int cur_type = -1;
    std::shared_ptr<component::K3Component> msp;
};

}  // namespace ui
