// The HUD's displays of the own character's values: the portrait, the HP and MP bars and globes,
// the experience bar, the power gauge, the fight-power number and the PK button.
#include <algorithm>
#include <cmath>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/Value.h"
#include "starling/core/Starling.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/getNumberTextures.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"

namespace ui {

namespace {

// The fraction a bar or globe shows: 0 for a maximum of 0 or less, else clamped to 0..1.
double fraction(double value, double max) {
    if (!(max > 0)) return 0;
    return std::clamp(value / max, 0.0, 1.0);
}


// The globe's mask lets the liquid show from the bottom up to the fraction.
void showGlobe(const std::shared_ptr<component::K3Animation>& globe, double value, double max) {
    if (!globe) return;
    auto canvas = std::dynamic_pointer_cast<starling::display::Canvas>(globe->mask());
    if (!canvas) canvas = std::make_shared<starling::display::Canvas>();
    const double w = globe->width(), h = globe->height();
    canvas->clear();
    canvas->beginFill(0xFFFFFF, 1);
    canvas->drawRectangle(0, (1 - fraction(value, max)) * h, w, h);
    canvas->endFill();
    // The mask sits on the globe itself, so that it stays one canvas.
    globe->starling::display::DisplayObject::setMask(canvas);
}

std::string numberText(double v) { return rt::Value(v).toString(); }

}  // namespace

void control::showFraction(component::K3ProgressBar& bar, double value, double max) {
    bar.setMaxValue(max);
    bar.setPosition(fraction(value, max));
}

// A portrait in a panel: the panel's image (made on first use) shows the texture of that name,
// loaded from "assets/icon/face/<name>.png" when the store lacks it. The load applies to this
// screen only and to nothing once it is gone.
void control::showPortrait(int panelId, std::shared_ptr<starling::display::Image>& image, const std::string& name) {
    const auto panel = getPanel(panelId);
    if (!panel) return;
    if (!image) image = std::make_shared<starling::display::Image>();
    image->setTexture(nullptr);
    const auto assets = starling::utils::AssetManager::getme();
    if (const auto texture = assets->getTexture(name)) {
        image->setTexture(texture);
        panel->addChild(image);
        return;
    }
    if (!starling::core::Starling::current()) return;  // no display to load it on
    assets->enqueue(std::string("assets/icon/face/") + name + ".png");
    std::weak_ptr<starling::display::Image> wanted = image;
    assets->loadQueue(rt::fn(this, [this, panelId, wanted, name](double progress) {
        if (progress < 1 || isDisposed()) return;
        const auto img = wanted.lock();
        const auto panel = getPanel(panelId);
        const auto texture = starling::utils::AssetManager::getme()->getTexture(name);
        if (!img || img->isDisposed() || !panel || !texture) return;
        // A later call asked for another portrait meanwhile: that one is shown.
        if (img->texture()) return;
        img->setTexture(texture);
        panel->addChild(img);
    }));
}

void control::setFace(int job, int sex) {
    m_nFaceJob = job;
    m_nFaceSex = sex;
    m_nFace = job + (sex == 2 ? 3 : 0);
    showPortrait(kFacePanel, m_cFaceImage, "face_" + std::to_string(m_nFace));
}

void control::setHpMpValue(int hp, int maxhp, int mp, int maxmp, bool boinit) {
    (void)boinit;
    if (m_cHpbar) showFraction(*m_cHpbar, hp, maxhp);
    if (m_cMpbar) showFraction(*m_cMpbar, mp, maxmp);
    character::characterDialog::showhpValue = hp;
    character::characterDialog::showMaxhpValue = maxhp;
    character::characterDialog::showMpValue = mp;
    character::characterDialog::showMaxMpValue = maxmp;
    showGlobe(getAnimation(380), hp, maxhp);
    showGlobe(getAnimation(381), mp, maxmp);
}

void control::setMyExpbar(double value, double maxValue) {
    m_nExpShown = value;
    m_nExpMaxShown = maxValue;
    if (m_cExpbar) showFraction(*m_cExpbar, value, maxValue);
    if (auto label = getLabel(253)) label->setText(numberText(value) + "/" + numberText(maxValue));
}

void control::setMyBaseAbility() {
    const auto& p = Game::_mainPlayer();
    if (!p) return;
    auto& ab = *p->baseability;
    const double max = starling::utils::BaseFunctions::ReadInt64(ab.GetValue("i64MaxExp").asBytes());
    const double now = starling::utils::BaseFunctions::ReadInt64(ab.GetValue("i64NowExp").asBytes());
    setMyExpbar(now, max);
}

double control::getBaseAbilityExpMaxValue() const {
    const auto& p = Game::_mainPlayer();
    if (!p) return 0;
    return starling::utils::BaseFunctions::ReadInt64(p->baseability->GetValue("i64MaxExp").asBytes());
}

std::string control::getStageXY(const starling::display::DisplayObject* obj) {
    if (!obj) return "0,0";
    int x = rt::Value(obj->x()).toInt(), y = rt::Value(obj->y()).toInt();
    for (const auto* p = obj->parent(); p; p = p->parent()) {
        x = rt::Value(x + p->x()).toInt();
        y = rt::Value(y + p->y()).toInt();
    }
    return std::to_string(x) + "," + std::to_string(y);
}

std::string control::getExpstageXY() const {
    if (!m_cExpbar) return "0,0";
    const std::string at = getStageXY(m_cExpbar.get());
    const auto comma = at.find(',');
    const int x = rt::parseIntLenient(at.substr(0, comma), 10) + m_cExpbar->getPositionWidth();
    const int y = rt::parseIntLenient(at.substr(comma + 1), 10);
    return std::to_string(x) + "," + std::to_string(y);
}

void control::setpowervlaue(int value) {
    const size_t lit = value > 80 ? 5 : value > 60 ? 4 : value > 40 ? 3 : value > 20 ? 2 : 1;
    for (size_t i = 0; i < m_cPowerArr.size(); ++i) {
        const auto& segment = m_cPowerArr[i];
        if (!segment) continue;
        if (i < lit) {
            segment->setBgImage(value > 10 ? "main_powerup" : "main_powerlow", "1");
            segment->setVisible(true);
        } else {
            segment->setVisible(false);
        }
    }
}

void control::setFightImage(int num) {
    starling::utils::getNumberTextures("f" + std::to_string(num), false, "main_num", m_cFightNumber);
    oldnum = num;
}

void control::onChangeWeapon(rt::Event&) {
    const auto& p = Game::mainPlayer();
    if (!p) return;
    if (p->m_nWeaponID() != 0) {
        p->set_m_nWeaponID(0);
        p->set_m_nDress(0);
    } else {
        p->set_m_nWeaponID(23005);
        p->set_m_nDress(31005);
    }
}

}  // namespace ui
