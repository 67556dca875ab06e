/*
 * Shows one activity row in full and closes itself when the cover laid over the stage is touched.
 * LoadokInit checks the layout's controls, keeps the two labels used later and builds the cover.
 * setActivity then copies the row's texts into the labels and builds the icon and award boxes,
 * with initDes arranging the panels by the row's type. Every box made by newItem is kept in
 * m_items, which dispose uses to release them, while the row itself is held weakly and has to be
 * locked before each later use.
 */
#include "ui/active/ActivityDetailDialog.h"

#include <cmath>

#include "Kelb_Main.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "starling/display/Canvas.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "ui/active/ActivityElement.h"
#include "ui/control.h"
#include "ui/item/itembox.h"

namespace ui::active {

using component::K3Label;
using component::K3Panel;

ActivityDetailDialog::ActivityDetailDialog() : SingletonDialog(kLayout, kFromLayout) {}

void ActivityDetailDialog::initUiLabel(const std::shared_ptr<K3Label>& label) {
    if (!label) return;
    label->setAutoSize("horizontal");
    label->setHAlign("left");
}

std::shared_ptr<K3Label> ActivityDetailDialog::getUiLabel(int id) const {
    auto l = requireControl<K3Label>(id, "label");
    initUiLabel(l);
    return l;
}

void ActivityDetailDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    // The controls are checked here, so a faulty layout fails on loading and the later getPanel
    // and getLabel calls can use their results without a null test.
    for (int id : {kIconHolder, kAwardStrip, kAwardTemplate, kPanel5, kTimesPanel, kIntroPanel, kAfterIntro, kPanel37})
        requireControl<K3Panel>(id, "panel");
    for (int id : {kLabel12, kTimes, kLevelDes, kIntro, kLiveness}) requireControl<K3Label>(id, "label");
    // The award template stays hidden; addAward copies it and makes each copy visible.
    getPanel(kAwardTemplate)->setVisible(false);
    getPanel(kPanel5)->setTouchable(false);
    getPanel(kIconHolder)->setTouchable(false);
    m_cNameLabel = getUiLabel(kName);
    m_cTimeLabel = getUiLabel(kCount);
    initUiLabel(getLabel(kLabel12));
    initCanvas();
}

void ActivityDetailDialog::initCanvas() {
    m_cCoverCanvas = std::make_shared<starling::display::Canvas>();
    m_cCoverCanvas->beginFill(0x000000, 1);
    m_cCoverCanvas->drawRectangle(0, 0, Kelb_Main::StageWidth, Kelb_Main::StageHeight);
    m_cCoverCanvas->endFill();
    // Invisible, still catching touches.
    m_cCoverCanvas->setAlpha(0);
    placeCanvas();
    // The cover's offset is worked out from the window's position at the moment of the call, so it
    // is taken again when the window comes onto the stage.
    addEventListener(starling::events::Event::ADDED_TO_STAGE, rt::fn(this, [this](rt::Event&) { placeCanvas(); }));
    m_cCoverCanvas->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &ActivityDetailDialog::onCanvas));
    // Inserted just under the topmost child: with 5 children the cover gets index 4, and the child
    // that held that index moves in front of it. An empty window gets it at index 0.
    addChildAt(m_cCoverCanvas, numChildren() > 0 ? numChildren() - 1 : 0);
}

void ActivityDetailDialog::placeCanvas() {
    // The cover is a child of the window, so the window's own offset is undone: a window at (100,
    // 40) puts it at (-100, -40), the stage's origin.
    if (m_cCoverCanvas) m_cCoverCanvas->setPosition(-x(), -y());
}

void ActivityDetailDialog::setActivity(const std::shared_ptr<ActivityElement>& activity) {
    if (!activity) return;
    m_cActivity = activity;
    const rt::Value& data = activity->tblData();
    m_cNameLabel->setText(ActivityElement::field(data, "name"));
    m_cTimeLabel->setText(activity->dailyTime());
    initDes(*activity);
    if (auto icon = newItem(ActivityElement::field(data, "icon"), "1")) getPanel(kIconHolder)->addChild(icon);
    const std::string award = ActivityElement::field(data, "award");
    if (award.empty()) return;
    auto strip = getPanel(kAwardStrip);
    int k = 0;
    for (const auto& piece : rt::split(award, "#")) {
        if (auto slot = addAward(piece)) {
            // k counts the slots made, not the pieces read, so an empty piece leaves no hole.
            // Slots 80 wide stand at x 0, 86 and 172.
            slot->setX(k++ * (slot->width() + AWARD_GAP));
            strip->addChild(slot);
            m_awardSlots.push_back(slot);
        }
    }
}

void ActivityDetailDialog::initDes(const ActivityElement& row) {
    const rt::Value& data = row.tblData();
    if (row.type() == ActivityElement::TYPE_DAILY) {
        getPanel(kTimesPanel)->setVisible(false);
        // The times panel is hidden for daily rows, and panel 37 takes over its vertical position.
        getPanel(kPanel37)->setY(getPanel(kTimesPanel)->y());
    } else if (row.type() == ActivityElement::TYPE_TIME) {
        getUiLabel(kTimes)->setHtmlText(ActivityElement::field(data, "time"));
    }
    getLabel(kLevelDes)->setHtmlText(ActivityElement::field(data, "levelDes"));
    auto intro = getLabel(kIntro);
    intro->setAutoSize("vertical");
    intro->setHAlign("left");
    intro->setWordWrap(true);
    intro->setHtmlText(ActivityElement::field(data, "introduce"));
    // The height is known only after wrapping is on and the text is set, so this stays below those
    // calls. A panel at y 100 with text 45.6 high gives floor(145.6) - 2 = 143.
    getPanel(kAfterIntro)->setY(std::floor(getPanel(kIntroPanel)->y() + intro->gettextBounds().height) - 2);
    getLabel(kLiveness)->setText(ActivityElement::field(data, "liveness"));
}

void ActivityDetailDialog::updateDailyTime() {
    auto row = m_cActivity.lock();
    // Does nothing when the row is gone, is not a daily one, or the labels have not been loaded
    // yet.
    if (!row || row->type() != ActivityElement::TYPE_DAILY || !m_cTimeLabel) return;
    m_cTimeLabel->setText(row->dailyTime());
}

void ActivityDetailDialog::onCanvas(rt::Event& e) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&e);
    if (!te || !m_cCoverCanvas) return;
    auto touch = te->getTouch(m_cCoverCanvas.get(), starling::events::TouchPhase::ENDED);
    if (!touch) return;
    auto hud = control::getme();
    hud->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<ActivityDetailDialog>()));
    hud->setBGpanelVisible(true, 1);
}

std::shared_ptr<ui::item::itembox> ActivityDetailDialog::newItem(const std::string& id, const std::string& count) {
    if (id.empty()) return nullptr;
    auto box = std::make_shared<ui::item::itembox>();
    box->setItemIdandCount(rt::parseIntLenient(id), rt::parseIntLenient(count.empty() ? "1" : count), 0, 0, 0);
    m_items.push_back(box);
    return box;
}

// An award piece is an id with an optional count after "=": "1001=5" is five of item 1001, and
// "1001" alone is one. Anything from a second "=" on is cut off, so "1001=5=1" still counts 5. An
// empty count, as in "1001=", is read as 1 by newItem.
std::shared_ptr<K3Panel> ActivityDetailDialog::addAward(const std::string& awardTbl) {
    if (awardTbl.empty()) return nullptr;
    auto slot = std::make_shared<K3Panel>();
    slot->clone(getPanel(kAwardTemplate));
    slot->setVisible(true);
    const size_t eq = awardTbl.find('=');
    const std::string id = awardTbl.substr(0, eq);
    std::string count = eq == std::string::npos ? "1" : awardTbl.substr(eq + 1);
    if (const size_t more = count.find('='); more != std::string::npos) count.resize(more);
    if (auto box = newItem(id, count)) slot->addChild(box);
    return slot;
}

void ActivityDetailDialog::dispose() {
    if (isDisposed()) return;
    m_cActivity.reset();
    if (m_cCoverCanvas) {
        // Removed with disposal, so the cover and its touch listener go together, before the base
        // class takes the window down.
        m_cCoverCanvas->removeFromParent(true);
        m_cCoverCanvas.reset();
    }
    for (const auto& box : m_items) box->dispose();
    m_items.clear();
    m_awardSlots.clear();
    SingletonDialog::dispose();
}

}  // namespace ui::active
