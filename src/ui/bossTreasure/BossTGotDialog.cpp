/*
 * Shows what a dig gave and closes itself after a short count-down. setGotInfo does the whole
 * filling: the title from the boss the treasure window remembers, the item from the text, then the
 * count-down with a per-frame listener. Each frame onTick looks at the time left and ends in
 * onClose, the same way out as the close button. dispose takes the listener off again.
 */
#include "ui/bossTreasure/BossTGotDialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/LabelFit.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/utils/ReplyFields.h"
#include "ui/bossTreasure/BossTreasureDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"

namespace ui::bossTreasure {

namespace {

constexpr int kWidthRef = 1, kCloseBtn = 2, kItemHolder = 3, kItemLabel = 4, kTitle = 5, kBossName = 7, kTitlePicture = 8;

// Null without a current Starling or its timer service; callers check for it, and the window then
// has no automatic closing.
starling::core::Starling* timers() {
    auto* s = starling::core::Starling::current();
    return s && s->stageTimerService() ? s : nullptr;
}

}  // namespace

BossTGotDialog::BossTGotDialog() : SingletonDialog("bossTGot", kFromLayout) {}

void BossTGotDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    if (const auto l = getLabel(kItemLabel)) {
        l->setHVAlign("center");
        l->setAutoSize("horizontal");
    }
    if (const auto l = getLabel(kBossName)) {
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
    if (const auto b = getButton(kCloseBtn)) b->addActionListener(rt::fn(this, &BossTGotDialog::onCloseBtn));
}

void BossTGotDialog::setGotInfo(const std::string& text) {
    const std::string key = BossTreasureDialog::getBossMId();
    const rt::Value row = key.empty() ? rt::Value() : mydb_gamecfg::mydb_clientboss_get(key);
    const auto name = getLabel(kBossName);
    const auto picture = getPanel(kTitlePicture);
    const auto title = getPanel(kTitle);
    const auto ref = getPanel(kWidthRef);
    if (row.isObject() && name) {
        const std::string full = row.get("name").toString();
        // Only the part before the first underscore is shown: "Boss_7" gives "Boss". A name
        // without one stays whole, as find then answers npos.
        name->setText(full.substr(0, full.find('_')));
        if (picture && title && ref) {
            // With the name at x 10 and 80 wide, a picture 50 wide goes to x 90 and the title
            // becomes 140 wide, which is then centred on the reference panel.
            picture->setX(name->x() + name->gettextBounds().width);
            title->setWidth(picture->x() + picture->width());
            component::centreIn(*title, ref->width());
        }
    }
    const auto parts = rt::split(text, "=");
    // The title is already set here; a text without both parts leaves the item cell and the
    // count-down as they were.
    if (text.empty() || parts.size() < 2) return;
    // A second filling replaces the cell, so the earlier one is taken off the panel and disposed
    // first.
    if (m_cItem) {
        m_cItem->removeFromParent();
        m_cItem->dispose();
    }
    m_cItem = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    m_cItem->isShowOpera = false;
    m_cItem->setisSelect(true);
    using starling::utils::ReplyFields;
    m_cItem->setItemIdandCount(ReplyFields::read32(parts[0], ReplyFields::Rule::Leading),
                               ReplyFields::readAmount(parts[1], ReplyFields::Rule::Leading));
    if (const auto holder = getPanel(kItemHolder)) holder->addChild(m_cItem);
    if (const auto l = getLabel(kItemLabel)) {
        // The name is asked for after the cell got its item, and the count is shown as received:
        // "5=20" ends in "x20".
        l->setText(m_cItem->showname() + "x" + parts[1]);
        if (ref) l->setX((ref->width() - l->gettextBounds().width) / 2);
    }
    m_countDown.start(CLOSE_TIME);
    if (auto* s = timers()) {
        // Removing first keeps a repeated filling from registering the same listener twice.
        s->removeStageEnterFrameListener(tick());
        s->addStageEnterFrameListener(tick(), 0, -1);
    }
}

void BossTGotDialog::onTick() {
    if (isDisposed()) return;
    if (m_countDown.left() <= 0) onClose();
}

// Adding, removing and querying each build this function anew, so they rely on rt::fn giving equal
// functions for the same object and method.
rt::Function BossTGotDialog::tick() { return rt::fn(this, &BossTGotDialog::onTick); }

bool BossTGotDialog::counting() const {
    auto* s = timers();
    // The cast is needed because tick binds a non-const method; nothing is changed here.
    return s && s->hasStageEnterFrameListener(const_cast<BossTGotDialog*>(this)->tick());
}

void BossTGotDialog::stopTick() {
    if (auto* s = timers()) s->removeStageEnterFrameListener(tick());
}

void BossTGotDialog::onCloseBtn(rt::Event&) { onClose(); }

void BossTGotDialog::onClose() { control::getme()->ClosethisDialog(sharedAs<component::K3Dialog>()); }

void BossTGotDialog::dispose() {
    if (isDisposed()) return;
    stopTick();
    if (m_cItem) {
        m_cItem->removeFromParent();
        m_cItem->dispose();
        m_cItem.reset();
    }
    SingletonDialog::dispose();
}

}  // namespace ui::bossTreasure
