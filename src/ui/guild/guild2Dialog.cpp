#include "ui/guild/guild2Dialog.h"

#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/guildDialog.h"

namespace ui::guild {

void guild2Dialog::onCreateSuccess() { m_calls.push_back("onCreateSuccess"); }

void guild2Dialog::testHandle(bool canCreate) {
    m_calls.push_back(canCreate ? "testHandle(true)" : "testHandle(false)");
}

void guild2Dialog::showGuildLst(const std::vector<std::shared_ptr<StructDef::stSingleGuildinfo>>& lst,
                                int maxpage) {
    m_calls.push_back("showGuildLst");
    m_shownNames = guildDialog::namesOf(lst);
    m_shownMaxPage = maxpage;
}

void guild2Dialog::onJionsendSuccess() { m_calls.push_back("onJionsendSuccess"); }

void guild2Dialog::ongetJionLstSuccess(
    const std::vector<std::shared_ptr<StructDef::stSingleGuildinfo>>& lst) {
    m_calls.push_back("ongetJionLstSuccess");
    m_shownNames = guildDialog::namesOf(lst);
}

}  // namespace ui::guild
