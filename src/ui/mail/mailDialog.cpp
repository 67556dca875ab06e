/*
 * Runs the mailbox window and reacts to the server's mail messages. A list answer goes through
 * addMail, which builds one row per mail and indexes it by id; tapping a row requests its detail,
 * which readMail then shows with its attachments. Taking and deleting only send requests, and a
 * row's attachment mark changes when the take answer arrives. m_nOpenID names the mail whose
 * content was last shown, m_cCurMail the row last tapped, and the two can differ while an answer
 * is on its way. The message handlers are static, so they also run without a dialog.
 */
#include "ui/mail/mailDialog.h"

#include <algorithm>
#include <climits>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3TouchSheet.h"
#include "component/LabelFit.h"
#include "network/MessageTables.h"
#include "network/ResultCode.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/Markup.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/mail/MsgDef/stMailDeleteMailEncoder.h"
#include "ui/mail/MsgDef/stMailGetItemEncoder.h"
#include "ui/mail/MsgDef/stMailGetItemRetDecoder.h"
#include "ui/mail/MsgDef/stMailGetNewMailDecoder.h"
#include "ui/mail/MsgDef/stMailQueryDetailRetDecoder.h"
#include "ui/mail/MsgDef/stMailQueryRetDecoder.h"
#include "ui/mail/mailpanel.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::mail {

using component::K3Panel;

namespace {

// Component ids in the "mail" layout; each must match the component type it is fetched as in
// LoadokInit or the helpers below.
constexpr int kGetAllBtn = 10;
constexpr int kClearUpBtn = 11;
constexpr int kPickupBtn = 12;
constexpr int kDeleteBtn = 47;
constexpr int kList = 9;
constexpr int kTextSheet = 24;
constexpr int kText = 25;
constexpr int kRowTemplate = 28;
constexpr int kStrip = 49;
constexpr int kRowHeight = 110;
constexpr int kEmptyMailbox = 15;
// The item cells of the strip show items only.
constexpr int kDisplayOnly = -999;
constexpr double kCellY = 6;

}  // namespace

mailDialog::mailDialog() : SingletonDialog("mail", kFromLayout), m_mails(std::make_shared<starling::utils::HashMap>()) {}

void mailDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    const std::pair<int, void (mailDialog::*)(rt::Event&)> buttons[] = {{kGetAllBtn, &mailDialog::__onGetAll},
                                                                          {kClearUpBtn, &mailDialog::__onClearUp},
                                                                          {kPickupBtn, &mailDialog::__onPickup},
                                                                          {kDeleteBtn, &mailDialog::__onDel}};
    for (const auto& [id, handler] : buttons) {
        auto b = getButton(id);
        // A layout without one of these buttons fails here at once rather than at a later click.
        if (!b) rt::throwNullReference();
        b->addActionListener(rt::fn(this, handler));
    }
    m_clistbox = getListBox(kList);
    m_cDisLabel = getLabel(kText);
    auto sheet = getTouchSheet(kTextSheet);
    if (!m_clistbox || !m_cDisLabel || !sheet || !getComponent(kRowTemplate) || !strip()) rt::throwNullReference();
    m_clistbox->setRowHeight(kRowHeight);
    // From here on Addcom yields mailpanel rows cloned from the template, which addMail relies on
    // in its cast.
    m_clistbox->setTemplateClass<mailpanel>(getComponent(kRowTemplate));
    m_cDisLabel->setHVAlign("topleft");
    // The label wraps its text and grows downwards, so a long mail makes it taller inside the
    // touch sheet.
    m_cDisLabel->setAutoSize("vertical");
    m_cDisLabel->setWordWrap(true);
    m_cDisLabel->setText("");
    m_cDisLabel->setX(0);
    m_cDisLabel->setY(0);
    auto holder = std::make_shared<K3Panel>();
    holder->addChild(m_cDisLabel);
    sheet->addChild(holder);
    sheet->setCross(false);
}

void mailDialog::dispose() {
    // A second call must not run the base disposal again. After the first, m_mails is null, which
    // rowOf and setMaillAcced check for.
    if (isDisposed()) return;
    if (m_mails) m_mails->clear();
    m_mails.reset();
    m_cCurMail.reset();
    SingletonDialog::dispose();
}

void mailDialog::onClose() {
    // Drops the listeners of every row at once, before the dialog goes.
    removeEventListeners(MAILEVENT_FRESHREAD);
    auto screen = control::getme();
    // The exact tally of unread mails reaches the icon here; while the list is built the icon is
    // only handed 1 at each unread row.
    screen->setNewMailCount(unread_count);
    screen->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<mailDialog>()));
}

std::shared_ptr<mailpanel> mailDialog::rowOf(int id) const {
    if (!m_mails) return nullptr;
    return m_mails->get(rt::Value(id)).instanceAs<mailpanel>();
}

std::shared_ptr<K3Panel> mailDialog::strip() const { return getPanel(kStrip); }

void mailDialog::emptyStrip() {
    // The attachments' cells go; the strip's own background stays.
    auto s = strip();
    if (!s) return;
    // Runs backwards because each removal shifts the later children down by one. Children that are
    // not itembox cells are skipped.
    for (int i = s->numChildren() - 1; i >= 0; --i) {
        if (auto cell = std::dynamic_pointer_cast<item::itembox>(s->getChildAt(i))) s->removeChild(cell, true);
    }
}

void mailDialog::addMail(const std::vector<std::shared_ptr<MsgDef::stMailSummary>>& mails) {
    // The index and the selection let go of the old rows before the list box is cleared, so
    // neither points at a row of the former list.
    m_mails->clear();
    m_cCurMail.reset();
    clearMaillContent();
    m_clistbox->Clear(false);
    // The count is of this list: a list that follows another counts its unread mails anew.
    unread_count = 0;
    for (const auto& summary : mails) {
        auto row = std::dynamic_pointer_cast<mailpanel>(m_clistbox->Addcom());
        if (!row) continue;
        row->setX(0);
        row->setValue(summary);
        // setValue has to come first, since the key is the id it stores in the row.
        m_mails->put(rt::Value(row->m_dwMailID), rt::Value(row));
        if (!summary->GetValue("boRead").toBoolean()) {
            control::getme()->setNewMailCount(1);
            ++unread_count;
        }
    }
    cur_count = static_cast<int>(mails.size());
}

void mailDialog::readMail(const std::shared_ptr<MsgDef::stMailDetail>& detail) {
    // A player's text never becomes markup; system mail keeps the server's.
    using starling::utils::Markup;
    const std::string notice = detail->GetString("szNotice");
    m_cDisLabel->setHtmlText(detail->GetValue("boSystem").toBoolean() ? Markup::trusted(notice) : Markup::text(notice));
    // The strip is filled only when there are attachments; otherwise setIsAcc just hides it, and
    // the old cells stay in it until the next emptyStrip.
    if (setIsAcc(!detail->items.empty())) setAnnex(detail->items);
    // The same cast is used for the ids of rows and take answers, so an id above INT_MAX still
    // compares equal on both sides.
    m_nOpenID = static_cast<int>(detail->GetUint("dwMailID"));
}

void mailDialog::setMaillAcced(int id) {
    if (!m_mails || m_mails->isEmpty()) return;
    if (auto row = rowOf(id)) row->setAcced();
}

// Take and delete exclude each other: with attachments waiting only take shows, and delete appears
// once there are none. Returns b so that readMail can test it directly.
bool mailDialog::setIsAcc(bool b) {
    if (auto s = strip()) s->setVisible(b);
    if (auto take = getButton(kPickupBtn)) take->setVisible(b);
    if (auto del = getButton(kDeleteBtn)) del->setVisible(!b);
    return b;
}

void mailDialog::setAnnex(const std::vector<std::shared_ptr<StructDefines::stItem>>& items) {
    emptyStrip();
    double x = 0;
    for (const auto& item : items) {
        // A skipped item does not advance x, so no hole is left between the cells.
        if (!item || !item->ItemBase) continue;
        addItem(item, x, kCellY);
        x += ITEM_WIDTH;
    }
    adjustAwardsPos(static_cast<int>(items.size()));
}

void mailDialog::addItem(const std::shared_ptr<StructDefines::stItem>& st, double x, double y) {
    // The cell keeps a copy: the message's records are cleared once it is handled.
    auto bytes = std::make_shared<rt::ByteArray>(*st->data());
    // The record reads from the array's position, so the copy is rewound to its first byte.
    bytes->setPosition(0);
    auto cell = std::make_shared<item::itembox>(kDisplayOnly);
    cell->setitem(std::make_shared<StructDefines::stItem>(bytes));
    cell->setX(x);
    cell->setY(y);
    strip()->addChild(cell);
}

void mailDialog::adjustAwardsPos(int count) {
    auto s = strip();
    // ITEM_WIDTH is the step from cell to cell and includes the gap, so the gap after the last
    // cell is taken off: 3 items give 3 * 102 - 20 = 286.
    s->setWidth(static_cast<int>(count * ITEM_WIDTH - ITEM_GAP));
    const double parentWidth = s->parent() ? s->parent()->width() : 0;
    component::centreIn(*s, parentWidth);
}

std::vector<int> mailDialog::getAllCanAcc() const {
    std::vector<int> ids;
    if (!m_clistbox) return ids;
    for (const auto& c : m_clistbox->getAllChild()) {
        auto row = std::dynamic_pointer_cast<mailpanel>(c);
        if (row && row->m_bIsAccessory) ids.push_back(row->m_dwMailID);
    }
    return ids;
}

// Sends one request per mail. The rows keep their attachment marks until onGetItemRet gets a
// successful answer for each.
void mailDialog::__onGetAll(rt::Event&) {
    for (int id : getAllCanAcc()) {
        MsgDef::stMailGetItemEncoder m;
        m.SetValue("dwMailID", id);
        m.send();
        m.Clear();
    }
}

void mailDialog::__onClearUp(rt::Event&) {
    MsgDef::stMailDeleteMailEncoder m;
    m.SetValue("bodeleteAll", rt::Value(true));
    m.send();
    m.Clear();
}

void mailDialog::selsect(const std::shared_ptr<mailpanel>& mail) {
    // Tapping the selected row again changes nothing here. A null mail just deselects the current
    // row.
    if (mail == m_cCurMail) return;
    if (m_cCurMail) m_cCurMail->setSelected(false);
    m_cCurMail = mail;
    if (mail) mail->setSelected(true);
}

void mailDialog::__onPickup(rt::Event&) {
    MsgDef::stMailGetItemEncoder m;
    // Uses the mail whose content is shown, not the row last tapped, whose detail may not have
    // arrived yet.
    m.SetValue("dwMailID", m_nOpenID);
    m.send();
    m.Clear();
}

void mailDialog::__onDel(rt::Event&) {
    // Without a selected row the click does nothing.
    if (m_cCurMail) m_cCurMail->deleted();
}

// Hides both buttons, as neither has a mail to act on until a detail is shown.
void mailDialog::clearMaillContent() {
    if (m_cDisLabel) m_cDisLabel->setText("");
    if (auto take = getButton(kPickupBtn)) take->setVisible(false);
    if (auto del = getButton(kDeleteBtn)) del->setVisible(false);
    emptyStrip();
}

// ---- the family's messages ----

void mailDialog::ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf) {
    network::MessageTables::mail().dispatch(ncmd, pbuf);
}

void mailDialog::showError(int code) {
    tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("mailsystem", code), 6);
}

void mailDialog::onNewMail(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stMailGetNewMailDecoder m(pbuf);
    const uint32_t c = m.GetUint("dwCount");
    m.Clear();
    if (c < 1) return;
    // The field is unsigned 32-bit, so larger values are capped at INT_MAX instead of turning
    // negative.
    const int count = static_cast<int>(std::min<uint32_t>(c, INT_MAX));
    if (auto d = ifLaidOut()) d->cur_count = count;
    control::getme()->setNewMailCount(count);
}

void mailDialog::onQueryRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    // A list for no dialog is dropped.
    const auto d = instance();
    if (!d) return;
    MsgDef::stMailQueryRetDecoder m(pbuf);
    const int code = network::resultCode(m, "bterrorcode");
    if (code == kEmptyMailbox) {
        d->addMail({});
        d->cur_count = 0;
        d->unread_count = 0;
        // addMail only touches the icon for unread rows, so an empty mailbox has to reset it
        // explicitly.
        control::getme()->setNewMailCount(0);
    } else if (code == 0) {
        d->addMail(m.mails);
    } else {
        showError(code);
    }
    m.Clear();
}

void mailDialog::onDetailRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stMailQueryDetailRetDecoder m(pbuf);
    const int code = network::resultCode(m, "bterrorcode");
    if (code != 0) {
        showError(code);
        m.Clear();
        return;
    }
    // The message is already read in full here; without a laid-out dialog its content is dropped.
    const auto d = ifLaidOut();
    if (!d) {
        m.Clear();
        return;
    }
    d->readMail(m.MailDetail);
    const auto row = d->rowOf(d->m_nOpenID);
    // Must come before the event below, whose handler clears the row's m_bUnread. Opening the same
    // mail again finds the mark cleared and does not lower the count twice.
    if (row && row->m_bUnread && d->unread_count > 0) --d->unread_count;
    d->dispatchEventWith(MAILEVENT_FRESHREAD, false, rt::Value(d->m_nOpenID));
    // Clearing also clears the detail's items, which is why it waits until readMail has made its
    // copies.
    m.Clear();
}

void mailDialog::onGetItemRet(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDef::stMailGetItemRetDecoder m(pbuf);
    const int code = network::resultCode(m, "bterrorcode");
    // The id is copied out because the message is cleared before it is used.
    const int id = static_cast<int>(m.GetUint("dwMailID"));
    m.Clear();
    if (code != 0) {
        showError(code);
        return;
    }
    const auto d = instance();
    if (!d) return;
    // The buttons and strip belong to the opened mail, so an answer for another mail changes only
    // that mail's row.
    if (id == d->m_nOpenID) d->setIsAcc(false);
    d->setMaillAcced(id);
}

}  // namespace ui::mail
