/*
 * Runs a tabbed window whose pages are filled by server answers. LoadokInit asks for the tab list,
 * showCells builds a tab for each known id and selects the first, and setCurCell notes the shown
 * page and starts its request. OnScriptMsg then routes each answer by its leading number and drops
 * page answers that do not belong to m_shownPage. The pages share the description, the title and
 * one count-down, so a change of page has to reset these in a fixed order.
 */
#include "ui/active/yunOpenserDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "component/LabelFit.h"
#include "component/SessionScope.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/text/TextField.h"
#include "starling/utils/AwardFields.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/PictureLoad.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/StringProcess.h"
#include "starling/utils/TimeText.h"
#include "ui/active/YunOpenFinanceCell.h"
#include "ui/active/YunOpenSerCell.h"
#include "ui/active/yunData.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

using starling::utils::BdfManager;
using starling::utils::PictureLoad;

namespace {

std::string text(std::string_view section, int id) { return BdfManager::globalText(section, id); }

// Compares as text, so the number 1 and the string "1" both count.
bool isOne(const rt::Value& v) { return v.toString() == "1"; }

}  // namespace

const std::map<std::string, std::string>& yunOpenserDialog::RED_TBL() {
    // Maps the number used in a red-dot answer to the id of the tab it marks, so 15 marks tab 12.
    // The tab ids are text because m_cells is keyed by text.
    static const std::map<std::string, std::string> t = {{"3", "2"}, {"4", "3"}, {"5", "4"},
                                                         {"6", "5"}, {"7", "6"}, {"15", "12"}};
    return t;
}

void yunOpenserDialog::clearStores() {
    // These stores are static and outlive the window, so dispose leaves them alone; the session
    // hook at the end of the code calls this.
    yunData::clear();
    m_sLevelData.clear();
    m_snatchData.clear();
    m_rankData.clear();
}

yunOpenserDialog::yunOpenserDialog() : SingletonDialog("yunOpenSerdialog", kFromLayout) {
    m_sHour = text("system", 27);
    m_sMinute = text("system", 26);
    m_sSecond = text("system", 25);
}

void yunOpenserDialog::send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// The 21 in the request is the answer number that OnScriptMsg hands to refreshRedTip.
void yunOpenserDialog::askRedDots() { send("shifouyoujianglingqu", "yunOpenserDialog`21,1"); }

// ---- building ----

void yunOpenserDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto b = getButton(kGiftBuyBtn)) b->addActionListener(rt::fn(this, &yunOpenserDialog::onGetactive1));
    // The table's keys are button ids written as text; std::stoi throws on a key that does not
    // start with a number.
    for (const auto& [tab, row] : GIFTBAG_TBL())
        if (auto b = getButton(std::stoi(tab))) b->addActionListener(rt::fn(this, &yunOpenserDialog::onActive1params));
    if (auto b = getButton(kSbkGetBtn)) b->addActionListener(rt::fn(this, &yunOpenserDialog::getsbkGetbossrewards));
    if (auto b = getButton(kBossPageUp)) b->addActionListener(rt::fn(this, &yunOpenserDialog::onPageup));
    if (auto b = getButton(kBossPageDown)) b->addActionListener(rt::fn(this, &yunOpenserDialog::onPageDown));
    for (int id : {290, 291})
        if (auto l = getLabel(id)) l->setHVAlign("left");
    if (auto l = getLabel(kCountDownLabel)) l->setAutoSize("horizontal");
    std::vector<std::string> bosses = rt::split(text("yunbossactivelst", 0), "^");
    // The piece before the first "^" is not a boss: "a^b^c" leaves b and c.
    if (!bosses.empty()) bosses.erase(bosses.begin());
    bosslst = std::move(bosses);
    if (auto list = getListBox(kContestList)) {
        list->setCross(false);
        list->setRowHeight(ROW_HEIGHT);
    }
    // The finance rows' kind is the list's from the start: rows made by any answer are finance
    // rows, whichever page was opened first.
    if (auto list = getListBox(kFinanceList)) {
        list->setTemplateClass<YunOpenFinanceCell>(getPanel(kFinanceTemplate));
        list->setRowHeight(ROW_HEIGHT);
    }
    // Child index 0 is the back of the parent, so both panels are drawn behind their siblings. If
    // they share a parent, the title, moved last, ends up behind the description.
    for (int id : {kDesPanel, kTitlePanel})
        if (auto p = getPanel(id))
            if (auto parent = p->parent()) parent->setChildIndex(p, 0);
    // Without this the panel would take the touches meant for what lies beneath it.
    if (auto p = getPanel(kDecorPanel)) p->setTouchable(false);
    for (int id : {kListTab, kRankTab})
        if (auto b = getButton(id)) {
            b->addActionListener(rt::fn(this, &yunOpenserDialog::onLevelTab));
            b->setTextFieldXY(0, 2);
            b->readjustSize(true);
            b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
        }
    initNativeLabels({37, 38, 39, 40, 346, 345, 344, 343, 290, 291});
    // Asked last, when the listeners and lists are set up; answer 1 then builds the tabs.
    send("huodong_KaiQu", "yunOpenserDialog`1");
}

// ---- replies ----

void yunOpenserDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const std::vector<std::string> parts = rt::split(args[0], "+");
    // An answer is a number and its fields joined by "+": "12+5+7" gives n = 12 with parts[1] =
    // "5". A head that is not a number is dropped below.
    const double number = rt::parseInt(parts[0]);
    if (std::isnan(number)) return;
    const int n = rt::toInt32(number);
    switch (n) {
        case 1:
            showCells(parts);
            break;
        case 21:
            refreshRedTip(parts);
            break;
        case 99:
            // Asks for the current page's data again without touching the tab selection or the
            // description.
            if (auto cell = curCell()) setCurCell(cell->getId());
            break;
        default:
            if ((n >= 2 && n <= 16) || (n >= 95 && n <= 98)) {
                // A late answer of a page no longer shown would draw over the shown one.
                if (pageOwns(m_shownPage, n))
                    pageReply(n, parts);
                else
                    rt::trace("yunOpenserDialog: answer", n, "not of the shown page", m_shownPage, "dropped");
                // This stands outside the page test, so an answer that came too late to be drawn
                // still brings the red dots up to date. Within this branch n >= 95 means 95 to 98.
                if (n == 3 || (n >= 5 && n <= 8) || n >= 95) askRedDots();
            }
            break;
    }
}

// ---- tabs ----

bool yunOpenserDialog::pageOwns(int activity, int answer) {
    switch (activity) {
        case 1: return answer == 2;
        case 2: return answer == 3;
        case 3: return answer == 5 || answer == 95;
        // The level-rank pages: the gate, the rank view and their kind's list and claims.
        case 4:
        case 5:
        // Page 4 takes 6 and 96, page 5 takes 7 and 97, page 6 takes 8 and 98, besides the shared
        // 15 and 16. A new answer number must be entered in this switch, or OnScriptMsg drops it.
        case 6: return answer == 15 || answer == 16 || answer == activity + 2 || answer == activity + 92;
        case 7: return answer == 4;
        case 8: return answer == 9;
        case 9: return answer == 10;
        case 10: return answer == 11;
        case 11: return answer == 12 || answer == 13;
        case 12: return answer == 14;
        default: return false;
    }
}

void yunOpenserDialog::showCells(const std::vector<std::string>& parts) {
    // The selected tab's page goes with its tab, whatever the new list selects.
    if (const auto current = curCell()) setCellSelected(current, false);
    // Must follow the deselection above, which can itself show the description and title panels
    // from the old tab's row.
    for (int id : {kDesPanel, kTitlePanel, kCountDownPanel})
        if (auto p = getPanel(id)) p->setVisible(false);
    // No page owns an answer while this is 0, so page answers are dropped until a tab is selected,
    // and stay dropped if none is.
    m_shownPage = 0;
    if (auto sheet = getTouchSheet(kTabSheet)) sheet->Clear(true);
    // The tabs of an earlier list are gone with the column: forget them and the selection.
    m_cells.clear();
    m_cCurCell.reset();
    const auto tpl = getPanel(kTabTemplate);
    const auto sheet = getTouchSheet(kTabSheet);
    if (parts.size() > kRowCap + 1) rt::trace("yunOpenserDialog: tabs past", kRowCap, "dropped:", parts.size() - 1 - kRowCap);
    // parts[0] is the answer number, so kRowCap tabs take kRowCap + 1 entries.
    const size_t end = std::min(parts.size(), kRowCap + 1);
    for (size_t i = 1; i < end; ++i) {
        const std::string& id = parts[i];
        const rt::Value row = mydb_gamecfg::mydb_yunOpenSer_get(id);
        // An id without a table row gets no tab and is not in m_cells, so cellOf gives null for
        // it.
        if (!row.isObject() || !tpl) continue;
        auto cell = std::make_shared<YunOpenSerCell>(tpl);
        cell->setX(0);
        // The place comes from the entry's position in the answer, not from the count of tabs
        // built: the third id sits at 2 * CELL_HEIGHT.
        cell->setY(double(i - 1) * CELL_HEIGHT);
        cell->setInfo(row, rt::fn(this, &yunOpenserDialog::onCellBtn));
        if (sheet) sheet->addChild(cell);
        m_cells[id] = cell;
    }
    if (parts.size() < 2) return;
    // The selection was reset above, so this takes the full path of onCellBtn: it shows the page
    // and sends its request.
    if (auto first = cellOf(parts[1])) onCellBtn(first);
}

std::shared_ptr<YunOpenSerCell> yunOpenserDialog::cellOf(const std::string& id) const {
    const auto it = m_cells.find(id);
    return it == m_cells.end() ? nullptr : it->second;
}

void yunOpenserDialog::onCellBtn(const std::shared_ptr<YunOpenSerCell>& cell, bool refresh) {
    if (!cell) return;
    cell->setSelected(true);
    const auto current = curCell();
    // A tap on the tab already selected sends nothing; only refresh passes here for the current
    // tab.
    if (cell == current && !refresh) return;
    if (!refresh) {
        // The old tab goes first because setCellSelected fills the shared description and title
        // from its row even when deselecting. The last call wins, so the new tab's call must be
        // the second.
        if (current) setCellSelected(current, false);
        m_cCurCell = cell;
        setCellSelected(cell, true);
    }
    setCurCell(cell->getId());
}

void yunOpenserDialog::setCellSelected(const std::shared_ptr<YunOpenSerCell>& cell, bool selected) {
    if (!cell) return;
    const rt::Value& row = cell->getTbl();
    if (!row.isObject()) return;
    cell->setSelected(selected);
    // The row names its own page panel, so deselecting hides exactly the panel that selecting
    // showed.
    if (auto page = getPanel(row.get("showPanel").toInt())) page->setVisible(selected);
    if (auto des = getPanel(kDesPanel)) {
        // This depends on the row alone, not on `selected`; callers that want the panel gone hide
        // it afterwards.
        des->setVisible(isOne(row.get("hasDes")));
        if (des->visible()) {
            auto desLabel = getLabel(kDesLabel);
            auto timeLabel = getLabel(kTimeLabel);
            if (desLabel) {
                desLabel->setWordWrap(true);
                desLabel->setHVAlign("topleft");
                desLabel->setAutoSize("vertical");
            }
            if (timeLabel) {
                timeLabel->setHVAlign("left");
                timeLabel->setAutoSize("horizontal");
                timeLabel->setHtmlText(text("yunactivedes", row.get("time").toInt()));
            }
            if (desLabel) desLabel->setHtmlText(text("yunactivedes", row.get("des").toInt()));
            if (timeLabel) component::fitToText(*timeLabel);
        }
    }
    if (auto title = getPanel(kTitlePanel)) {
        const rt::Value bg = row.get("titleBg");
        // A row without titleBg counts as an empty name, which hides the title panel.
        const std::string titleBg = bg.isNullish() ? std::string() : bg.toString();
        title->setVisible(!titleBg.empty());
        if (!titleBg.empty()) title->setBgImage(titleBg, "1", false);
    }
}

void yunOpenserDialog::setCurCell(int id) {
    // Set before any request goes out, since OnScriptMsg checks each answer against it.
    m_shownPage = id;
    if (auto p = getPanel(kCountDownPanel)) p->setVisible(false);
    // Pages 4 to 6 share the rank panel, so it is left as it is when moving among them and hidden
    // for the others.
    if (id < 4 || id > 6)
        if (auto p = getPanel(kRankPanel)) p->setVisible(false);
    switch (id) {
        case 1:
            // The number after the backtick is the one the answer comes back under, here 2, and
            // has to agree with pageOwns for this page.
            send("libaogoumai_sys", "yunOpenserDialog`2,0");
            break;
        case 2:
            initBoss();
            send("bossjisha_sys", "yunOpenserDialog`3,0");
            break;
        case 3:
            setLevelTitle(3);
            send("jingjihuodong_sys", "yunOpenserDialog`5,1,0");
            break;
        case 4:
        case 5:
        case 6:
            setCurLevelType(id);
            break;
        case 7:
            send("shachengzhengba_sys", "yunOpenserDialog`4,0");
            break;
        case 8:
            initConsumeSnatch();
            break;
        case 9:
            initConsumeRank();
            send("xiaofeipaihang_sys", "yunOpenserDialog`10,0");
            break;
        case 10:
            initFund();
            send("chaobajijin_sys", "yunOpenserDialog`11,0");
            break;
        case 11:
            initTurntable();
            send("chaobazhuanpan_sys", "yunOpenserDialog`12,0");
            break;
        case 12:
            initFinance();
            send("chaozhilicai_sys", "yunOpenserDialog`14,0");
            break;
        default:
            break;
    }
}

void yunOpenserDialog::refreshCurAct() {
    // With refresh set, the tab and its panels stay as they are and only setCurCell runs again.
    if (auto cell = curCell()) onCellBtn(cell, true);
}

void yunOpenserDialog::refreshRedTip(const std::vector<std::string>& parts) {
    // The pairs start at index 3. "15=0" takes the dot off tab 12; "15=1", or "15" with no state,
    // shows it. Numbers not in RED_TBL and tabs not in the list are skipped.
    for (size_t i = 3; i < parts.size(); ++i) {
        const std::vector<std::string> pair = rt::split(parts[i], "=");
        const auto key = RED_TBL().find(pair[0]);
        if (key == RED_TBL().end()) continue;
        if (auto cell = cellOf(key->second)) cell->showRedTip(!(pair.size() > 1 && pair[1] == "0"));
    }
}

// ---- count-down ----

void yunOpenserDialog::showCountDown(const std::vector<std::string>& parts) {
    removeCountDown();
    // A missing or unreadable field counts as 0, which hides the panel and starts nothing.
    const int64_t seconds = parts.size() > 1 ? starling::utils::ReplyFields::read(parts[1]).value_or(0) : 0;
    if (auto p = getPanel(kCountDownPanel)) p->setVisible(seconds > 0);
    if (seconds < 1) return;
    // Reaching this line means parts[1] exists and read as at least 1.
    startCountDown(rt::stringToNumber(parts[1]), getLabel(kCountDownLabel));
}

void yunOpenserDialog::startCountDown(double seconds, const std::shared_ptr<component::K3Label>& label) {
    m_nResidueTime = seconds;
    m_cCountDownLabel = label;
    // Remembers which page the count belongs to; onEnterFrame compares it with the shown page to
    // end a count left behind by a change of tab.
    m_countDownPage = m_shownPage;
    m_countDown.start(starling::utils::TimeText::wholeSeconds(seconds));
    m_countDown.tickEachFrame(rt::fn(this, &yunOpenserDialog::onEnterFrame));
}

void yunOpenserDialog::onEnterFrame() {
    // Each page's count-down ends when another page is shown (its own answer starts it again).
    if (m_countDownPage != m_shownPage) {
        removeCountDown();
        return;
    }
    // The remaining time is read from m_countDown at each frame; nothing is subtracted here. Time
    // run out and a missing label both take the else branch.
    const int64_t left = m_countDown.left();
    if (left > 0 && m_cCountDownLabel) {
        m_cCountDownLabel->setText(formatTime(static_cast<double>(left)));
    } else {
        countDownOver();
    }
}

bool yunOpenserDialog::countDownRunning() const {
    return m_countDown.ticking();
}

std::string yunOpenserDialog::formatTime(double seconds) const {
    using starling::utils::TimeText;
    // The unit words go in the order hour, minute, second and must stay so to match the figures.
    return TimeText::units(TimeText::wholeSeconds(seconds), {m_sHour, m_sMinute, m_sSecond});
}

void yunOpenserDialog::removeCountDown() {
    m_countDown.stop();
    m_nResidueTime = 0;
}

void yunOpenserDialog::countDownOver() {
    // Stopped before anything is sent, so the next frame cannot end the same count a second time.
    removeCountDown();
    const auto cell = curCell();
    if (!cell) return;
    // Only pages 8 and 9 ask for new data when their time is up. The requests carry 9 and 10, the
    // answers those pages own; page 8 also names its period.
    if (cell->getId() == 8) {
        send("xiaofeipazmo_sys", "yunOpenserDialog`9," + std::to_string(m_snatchPeriod) + ",0");
    } else if (cell->getId() == 9) {
        send("xiaofeipaihang_sys", "yunOpenserDialog`10,0");
    }
}

// ---- shared services ----

void yunOpenserDialog::scrollTo(const std::shared_ptr<component::K3ListBox>& list, int index, bool smooth) {
    if (!list) return;
    const auto& contents = list->getContents();
    if (!contents) return;
    const int rowH = static_cast<int>(list->rowHeight());
    // The content's lowest allowed y, zero or negative when the rows fill the view. A view of 300
    // with ten rows of 50 gives -200; with four rows it gives 100, and there is nothing to scroll.
    const int minY = static_cast<int>(list->height() - list->comCount() * rowH);
    if (minY > 0) return;
    const int curY = static_cast<int>(contents->y());
    // index counts from 1: row 1 has its top at 0, row 3 at -100 with rows of 50.
    const int target = -rowH * (index - 1);
    int newY;
    // The row starts above the view, so its top is brought to the view's top: from y -100, row 2
    // gives -50.
    if (curY < target) {
        newY = target;
    } else {
        const double bottom = std::abs(contents->y()) + list->height();
        // The row already ends within the view. From y -100 with a view of 300 the bottom is 400,
        // and row 8 ends at 400, so nothing moves.
        if (std::abs(target) + rowH <= bottom) return;
        // Moves only as far as the row's end needs: row 9 ends at 450, 50 past the bottom, so y
        // goes from -100 to -150.
        newY = static_cast<int>(curY + (bottom - (std::abs(target) + rowH)));
    }
    if (newY < minY) {
        newY = minY;
        // A target past the end, such as an index beyond the last row, is set at once; the
        // comparison below then finds y equal to newY and returns without an animation.
        contents->setY(minY);
    }
    if (contents->y() == newY) return;
    if (smooth) {
        contents->moveto(static_cast<int>(contents->x()), newY, 250, rt::fn(list.get(), &component::K3ListBox::refreshview));
    } else {
        contents->setY(newY);
    }
}

int yunOpenserDialog::getAwardBegin(const std::vector<std::string>& parts) {
    return static_cast<int>(starling::utils::awardBegin(parts));
}

std::string yunOpenserDialog::getRealName(const std::string& name) {
    return starling::utils::StringProcess::getRealName(name);
}

void yunOpenserDialog::loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name,
                                 const std::string& key, const std::string& prefix) {
    if (!image) return;
    // Booked for the key until it is removed or the window goes; a picture arriving after that
    // is released. The image keeps the size it has when it shows the picture already.
    PictureLoad::load(*this, m_loadedOps, key, name, prefix, {PictureLoad::into(image), PictureLoad::Fit::NewTexture});
}

void yunOpenserDialog::removeJpgOpsByKey(const std::string& key) { PictureLoad::release(*this, m_loadedOps, key); }

void yunOpenserDialog::removeAllJpgOps() { PictureLoad::releaseAll(*this, m_loadedOps); }

void yunOpenserDialog::onCharge(rt::Event&) {
    try {
        // The window closes before the charge dialog is opened. An exception from either call ends
        // in the alert below, so it does not leave the button handler.
        onClose();
        lua::LuaScript::script("opendialog`ChongZhiDialog");
    } catch (const std::exception&) {
        alertdialogmanager::setAlertDialog(nullptr, text("system", 213), "", {}, "", {}, 1, 0, "", true);
        control::getme()->setBGpanelVisible(false, 14);
    }
}

// ---- closing ----

void yunOpenserDialog::onClose() {
    // The same question as askRedDots, but addressed to control, because this window is about to
    // go.
    send("shifouyoujianglingqu", "control`21,1");
    // shared_from_this needs the window to be owned by a shared_ptr at this point.
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void yunOpenserDialog::dispose() {
    if (isDisposed()) return;
    clearGiftBag();
    clearSbk();
    clearConsumeSnatch();
    clearConsumeRank();
    clearFund();
    clearTurntable();
    clearItems(m_levelItems);
    removeAllJpgOps();
    // The frame tick is bound to a method of this object, so it is stopped before the base class
    // disposes of the window.
    removeCountDown();
    m_cells.clear();
    m_cCurCell.reset();
    SingletonDialog::dispose();
}

namespace {

// The open-server pages and the activity list of the server: another role or server has its own.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::active::yunOpenserDialog stores", [] {
        // Joined during static initialisation, so the stores are cleared even if the window was
        // not opened; clearStores is static and needs no instance. The constant exists only to run
        // the join.
        yunOpenserDialog::clearStores();
    });

}  // namespace

}  // namespace ui::active
