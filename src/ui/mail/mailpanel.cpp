/*
 * Fills and drives one row of the mail list. The list box clones it from the template, then
 * mailDialog::addMail calls setValue with the mail's summary. A tap selects the row through the
 * dialog and requests the detail; when the detail has been shown, the dialog's event reaches the
 * rows and the one with the matching id turns read. The row listens to the dialog from clone until
 * dispose.
 */
#include "ui/mail/mailpanel.h"

#include "component/K3Label.h"
#include "rt/Date.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "starling/utils/K3Filter.h"
#include "ui/mail/MsgDef/stMailDeleteMailEncoder.h"
#include "ui/mail/MsgDef/stMailQueryDetailEncoder.h"
#include "ui/mail/mailDialog.h"

namespace ui::mail {

using component::K3Label;
using starling::events::Event;

namespace {

constexpr int kLabels = 44;
constexpr int kTitle = 29;
constexpr int kSender = 31;
constexpr int kDate = 32;
constexpr int kState = 45;
constexpr int kNormalBg = 42;
constexpr int kSelectedBg = 43;
// The date's gap to the row's right edge.
constexpr double kDateRight = 34;

}  // namespace

void mailpanel::clone(const std::shared_ptr<component::K3Component>& tpl) {
    // The base clone brings in the template's children, so the lookups below work only after it.
    K3Panel::clone(tpl);
    auto labels = getPanel(kLabels);
    if (!labels) rt::throwNullReference();
    m_cThemelabel = labels->getLabel(kTitle);
    m_cfromlabel = labels->getLabel(kSender);
    m_cTimelabel = labels->getLabel(kDate);
    m_stateIcon = labels->getPanel(kState);
    if (!m_cThemelabel || !m_cfromlabel || !m_cTimelabel || !m_stateIcon) rt::throwNullReference();
    for (const auto& l : {m_cThemelabel, m_cfromlabel, m_cTimelabel}) {
        l->setHAlign("left");
        l->setAutoSize("horizontal");
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    }
    addEventListener(Event::TRIGGERED, rt::fn(this, &mailpanel::onTouch));
    mailDialog::getme()->addEventListener(mailDialog::MAILEVENT_FRESHREAD, rt::fn(this, &mailpanel::freshboRead));
    // A new row starts unselected, whatever the template shows.
    if (auto selected = getComponent(kSelectedBg)) selected->setVisible(false);
}

void mailpanel::showState(bool unread) { m_stateIcon->setBgImage(unread ? "mail_state1" : "mail_state2", "1"); }

void mailpanel::setValue(const std::shared_ptr<MsgDef::stMailSummary>& mail) {
    m_bUnread = !mail->GetValue("boRead").toBoolean();
    showState(m_bUnread);
    m_cfromlabel->setText(mail->GetString("szSenderName"));
    m_cThemelabel->setText(mail->GetString("szTitle"));
    m_cTimelabel->setText(transDate(mail->GetValue("tSendTime").toNumber()));
    // The text has to be set before it is measured. In a row 500 wide, a date 90 wide starts at
    // 500 - 90 - 34 = 376.
    m_cTimelabel->setX(width() - m_cTimelabel->gettextBounds().width - kDateRight);
    m_bIsAccessory = mail->GetValue("boAccessory").toBoolean();
    m_dwMailID = static_cast<int>(mail->GetUint("dwMailID"));
}

std::string mailpanel::transDate(double num) {
    // Date takes milliseconds, hence the factor. Its month counts from 0, so 10 is printed as 11.
    const rt::Date d(num * 1000);
    return std::to_string(d.fullYear()) + "." + std::to_string(d.month() + 1) + "." + std::to_string(d.date());
}

void mailpanel::onTouch(rt::Event*) {
    mailDialog::getme()->selsect(sharedAs<mailpanel>());
    // Sent even when the row was already selected, so another tap fetches the mail again.
    MsgDef::stMailQueryDetailEncoder m;
    m.SetValue("dwMailID", m_dwMailID);
    m.send();
    m.Clear();
}

void mailpanel::freshboRead(rt::Event& e) {
    // The event carries the opened mail's id and goes to each listening row, so the others leave
    // here.
    if (e.data.toInt() != m_dwMailID) return;
    m_bUnread = false;
    showState(false);
}

void mailpanel::setAcced() {
    // Takes the row out of getAllCanAcc, so take all no longer asks for this mail.
    m_bIsAccessory = false;
    showState(false);
}

void mailpanel::deleted() {
    MsgDef::stMailDeleteMailEncoder m;
    // With the flag false the request names a single mail by its id; __onClearUp sends it true and
    // no id.
    m.SetValue("bodeleteAll", rt::Value(false));
    m.SetValue("dwMailIDs0", m_dwMailID);
    m.send();
    m.Clear();
}

void mailpanel::setSelected(bool b) {
    // The two backgrounds are shown in turn; either may be absent from the template.
    if (auto normal = getComponent(kNormalBg)) normal->setVisible(!b);
    if (auto selected = getComponent(kSelectedBg)) selected->setVisible(b);
    m_bIsSelected = b;
}

void mailpanel::dispose() {
    if (isDisposed()) return;
    // The dialog may already be gone, so it is looked up and tested. Otherwise the row is
    // unhooked, lest the event call a disposed row.
    if (auto d = mailDialog::instance()) {
        d->removeEventListener(mailDialog::MAILEVENT_FRESHREAD, rt::fn(this, &mailpanel::freshboRead));
    }
    K3Panel::dispose();
}

}  // namespace ui::mail
