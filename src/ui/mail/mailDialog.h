// The mail dialog (layout "mail"): the mailbox's list on one side (list box 9, rows of
// mailpanel), the opened mail's text (label 25 in touch sheet 24) and its attachments (strip 49)
// on the other, and the buttons take all (10), clear up (11), take (12) and delete (47).
//
// It is also the handler of the mail family (module 8, network::MessageTables::mail()), while
// the dialog is closed as well: a new-mail announcement reaches the main screen's mail icon. A
// list answer without a dialog is dropped; a detail or take answer is read in full before
// anything changes (a malformed one throws RangeError 2006 and changes nothing).
//
// The unread count handed to the mail icon on closing is lowered only when the opened mail's
// row showed it unread, and never below 0. A player's mail shows its body as plain text; system
// mail keeps the server's markup.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/SingletonDialog.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "starling/utils/HashMap.h"
#include "ui/mail/MsgDef/stMailDetail.h"
#include "ui/mail/MsgDef/stMailSummary.h"

namespace component {
class K3Label;
class K3ListBox;
}  // namespace component

namespace ui::mail {

class mailpanel;

class mailDialog : public component::SingletonDialog<mailDialog> {
public:
    static constexpr int ITEM_WIDTH = 102;
    static constexpr int ITEM_GAP = 20;
    static constexpr const char* MAILEVENT_FRESHREAD = "MAILEVENT_FRESHREAD";

    mailDialog();

    void LoadokInit() override;
    void dispose() override;
    void onClose() override;

    void addMail(const std::vector<std::shared_ptr<MsgDef::stMailSummary>>& mails);
    void readMail(const std::shared_ptr<MsgDef::stMailDetail>& detail);
    void setMaillAcced(int id);
    bool setIsAcc(bool b);
    void setAnnex(const std::vector<std::shared_ptr<StructDefines::stItem>>& items);
    void addItem(const std::shared_ptr<StructDefines::stItem>& st, double x, double y);
    void adjustAwardsPos(int count);
    void __onGetAll(rt::Event& e);
    // The ids of the rows with attachments to take, in list order.
    std::vector<int> getAllCanAcc() const;
    void __onClearUp(rt::Event& e);
    void selsect(const std::shared_ptr<mailpanel>& mail);
    void __onPickup(rt::Event& e);
    void __onDel(rt::Event& e);
    void clearMaillContent();

    // One message of the family, from the router.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);
    // The reactions of the family's table.
    static void onQueryRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onNewMail(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onDetailRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGetItemRet(const std::shared_ptr<rt::ByteArray>& pbuf);

    int m_nOpenID = 0;
    int cur_count = 0;
    int unread_count = 0;
    std::shared_ptr<component::K3ListBox> m_clistbox;
    std::shared_ptr<component::K3Label> m_cDisLabel;
    // The row of each mail, by mail id.
    std::shared_ptr<starling::utils::HashMap> m_mails;
    std::shared_ptr<mailpanel> m_cCurMail;

private:
    // The row of the mail, or null.
    std::shared_ptr<mailpanel> rowOf(int id) const;
    std::shared_ptr<component::K3Panel> strip() const;
    void emptyStrip();
    // Shows the "mailsystem" text of a refusal over the stage.
    static void showError(int code);
};

}  // namespace ui::mail
