/*
 * Keeps one row of the boss list and its selected state in step with its neighbours. The owner
 * calls setInfo, sets handle, adds the row to its container and then calls addevents, because the
 * rows talk through events on that shared parent. A tap runs the handler first, then tells all
 * rows to deselect, then selects this one.
 */
#include "ui/bossChallenge/bossChallengeCell.h"

#include "component/K3Button.h"
#include "mydb_gamecfg.h"
#include "starling/utils/K3Filter.h"

namespace ui::bossChallenge {

namespace {

constexpr int kButton = 35;

// "Ogre_2" becomes "Ogre"; a name without '_' stays whole, because find then gives npos.
std::string cutName(const std::string& name) { return name.substr(0, name.find('_')); }

// The table key is the monster id and the record's bxx, so id 1001 with bxx 3 reads "1001_3".
std::string placeOf(int id, const rt::Value& record) {
    return mydb_gamecfg::mydb_monster_fly_mapstr2_get(std::to_string(id) + "_" + record.get("bxx").toString());
}

}  // namespace

bossChallengeCell::bossChallengeCell(const std::shared_ptr<component::K3Component>& tpl) {
    clone(tpl);
    m_cBtn = getButton(kButton);
    if (m_cBtn) {
        m_cBtn->addActionListener(rt::fn(this, &bossChallengeCell::onclicck));
        m_cBtn->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
    }
}

void bossChallengeCell::setInfo(int id, const rt::Value& record) {
    _id = id;
    _name = mydb_gamecfg::mydb_monster_name_get(id);
    if (m_cBtn) m_cBtn->setText(_name);
    // A row without a record stops here; _bossdata stays as it was, and callHandle passes only the
    // id while that is no object.
    if (!record.isObject()) return;
    _bossdata = record;
    _cds = record.get("bcd").toInt();
    _twMapid = record.get("bxx").toInt();
    gotolst = {placeOf(id, record)};
}

void bossChallengeCell::addevents() {
    auto* p = parent();
    if (!p) return;
    p->addEventListener(kAddBossFresh, rt::fn(this, &bossChallengeCell::addGotoBtn));
    p->addEventListener(kCloseAllSelected, rt::fn(this, &bossChallengeCell::onfreshselevted));
    // Remembered weakly: dispose must find the container it listened on, even if the row has left
    // it, without keeping it alive.
    listenedOn_ = p->sharedAs<starling::display::DisplayObjectContainer>();
}

void bossChallengeCell::valueselect() {
    if (m_cBtn) m_cBtn->setSelected(true);
}

void bossChallengeCell::disselect() {
    if (m_cBtn) m_cBtn->setSelected(false);
}

bool bossChallengeCell::selected() const { return m_cBtn && m_cBtn->isSelected(); }

std::string bossChallengeCell::places() const {
    std::string out;
    for (size_t i = 0; i < gotolst.size(); ++i) out += (i ? "," : "") + gotolst[i];
    return out;
}

void bossChallengeCell::callHandle() {
    // A copy: the window may clear the list and dispose this row from the call.
    const rt::Function h = handle;
    if (_bossdata.isObject())
        h(_id, _cds, _twMapid, places());
    else
        h(_id);
}

void bossChallengeCell::getHandleCall() {
    if (handle) callHandle();
}

void bossChallengeCell::onclicck(rt::Event&) {
    if (!handle) return;
    // Holds the row until the end of the tap, since the handler may drop the list's last reference
    // to it.
    const auto self = sharedAs<bossChallengeCell>();
    callHandle();
    if (auto* p = parent()) p->dispatchEventWith(kCloseAllSelected, false, rt::Value(_id));
    valueselect();
}

void bossChallengeCell::onfreshselevted(rt::Event& e) {
    // The event carries the tapped row's id, so that row is spared.
    if (e.data.toInt() != _id) disselect();
}

void bossChallengeCell::addGotoBtn(rt::Event& e) {
    const rt::Value record = e.data.get("data");
    if (!record.isObject()) return;
    const rt::Value row = record.get("data");
    addPlace(row.isObject() ? cutName(row.get("name").toString()) : std::string(), e.data.get("id").toInt(), record);
}

void bossChallengeCell::addPlace(const std::string& name, int id, const rt::Value& record) {
    if (name == _name) gotolst.push_back(placeOf(id, record));
}

void bossChallengeCell::dispose() {
    if (isDisposed()) return;
    if (auto p = listenedOn_.lock()) {
        p->removeEventListener(kAddBossFresh, rt::fn(this, &bossChallengeCell::addGotoBtn));
        p->removeEventListener(kCloseAllSelected, rt::fn(this, &bossChallengeCell::onfreshselevted));
    }
    handle = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::bossChallenge
