// One row of the mail list: title, sender and send date of a mail, its state icon (unread, or
// read and without attachments to take) and its normal and selected backgrounds. A tap selects
// the row and asks the server for the mail; the dialog's "MAILEVENT_FRESHREAD" after an opened
// mail marks the row of that mail read.
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"
#include "ui/mail/MsgDef/stMailSummary.h"

namespace component {
class K3Label;
}

namespace ui::mail {

class mailpanel : public component::K3Panel {
public:
    mailpanel() = default;

    // Takes the row's parts once it is a copy of the template, and listens to the dialog.
    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<mailpanel>(); }

    void setValue(const std::shared_ptr<MsgDef::stMailSummary>& mail);
    // The local date of `num` seconds since 1970 as "2023.11.15" (no leading zeros).
    static std::string transDate(double num);
    // The mail's attachments were taken.
    void setAcced();
    void freshboRead(rt::Event& e);
    // Asks the server to delete the row's mail.
    void deleted();
    void setSelected(bool b);
    bool isSelected() const { return m_bIsSelected; }
    // The "triggered" handler: it takes a pointer, so that it never stands in for the component's
    // own touch handling, which turns a tap into "triggered".
    void onTouch(rt::Event* e = nullptr);
    void dispose() override;

    int m_dwMailID = 0;
    bool m_bIsAccessory = false;
    bool m_bIsSelected = false;
    // Whether the row shows the mail as not opened yet.
    bool m_bUnread = false;
    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Label> m_cThemelabel;
    std::shared_ptr<component::K3Label> m_cfromlabel;
    std::shared_ptr<component::K3Label> m_cTimelabel;
    std::shared_ptr<component::K3Panel> m_stateIcon;

private:
    void showState(bool unread);
};

}  // namespace ui::mail
