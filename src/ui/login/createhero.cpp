/*
 * Runs the role-creation screen, where a job and a sex drive the pictures, the animations and the
 * random name, and Start turns them into a message to the server. LoadokInit wires the controls
 * and fills the name lists, then initSelect makes the first choice. Clicks change m_nJob or m_nSex
 * and go on to setjobpanel, setsexpanel and setHeroImage, which redraw the screen. The hero magic
 * lives in an atlas shared with role selection, so it is looked up again at each showing.
 * __StartGame checks the name before it sends, and onBack hands over to role selection or to the
 * login screen.
 */
#include "ui/login/createhero.h"

#include <algorithm>

#include "Kelb_Main.h"
#include "MsgDefines/LoginCreateCharacterEncoder.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Panel.h"
#include "network/TcpSock.h"
#include "rt/Clock.h"
#include "rt/Log.h"
#include "rt/Random.h"
#include "rt/Text.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/text/BitmapFont.h"
#include "starling/text/TextField.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/Markup.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/heroMagic.h"
#include "ui/login/selectrole.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::login {

using component::K3Component;
using starling::events::Event;
using starling::utils::AssetManager;
using starling::utils::BdfManager;

namespace {

constexpr int kJobTitle = 2;
constexpr int kMale = 6;
constexpr int kFemale = 7;
constexpr int kNameEdit = 14;
constexpr int kRandomBtn = 16;
constexpr int kStartBtn = 17;
constexpr int kHeroPanel = 18;
constexpr int kBackBtn = 19;
// Both arrays are indexed by job - 1, so job 2 has button 24 and animation 27. chooseJob repeats
// the button ids in its switch, so a changed id has to be changed there too.
constexpr int kJobBtns[] = {22, 24, 25};
constexpr int kJobAnis[] = {26, 27, 28};
constexpr int kMagic1 = 29;
constexpr int kMagic2 = 30;
constexpr int kJobBtnMs = 200;
constexpr int kJobBtnFrames = 10;

// The entry at int((count - 1) * r): the last entry never comes up, so a list of two always
// gives its first and a list of one its only entry; an empty list gives nothing.
std::string drawFrom(const std::vector<std::string>& list) {
    // This test has to come first: size() is unsigned, so size() - 1 on an empty list would wrap
    // to a huge number and the index would point outside the list.
    if (list.empty()) return "";
    const auto i = static_cast<size_t>(static_cast<double>(list.size() - 1) * rt::mathRandom());
    return list[std::min(i, list.size() - 1)];
}

std::vector<std::string> nameList(int id) {
    const std::string text = BdfManager::globalText("name", id);
    if (text.empty()) return {};
    return rt::split(text, ",");
}

}  // namespace

createhero::createhero() : SingletonDialog("createhero", kFromLayout) {}

void createhero::LoadokInit() {
    SingletonDialog::LoadokInit();
    if (auto b = getButton(kStartBtn)) b->addActionListener(rt::fn(this, [this](rt::Event&) { __StartGame(nullptr); }));
    if (auto b = getButton(kRandomBtn)) b->addActionListener(rt::fn(this, [this](rt::Event&) { __ChangeName(nullptr); }));
    if (auto b = getButton(kBackBtn)) b->addActionListener(rt::fn(this, [this](rt::Event&) { onBack(nullptr); }));
    m_cNameEdit = getEdit(kNameEdit);
    // The name edit is required and its absence stops the setup here, while a missing button or
    // panel is skipped.
    if (!m_cNameEdit) rt::throwNullReference();
    m_cNameEdit->setMaxChar(MAX_CHAR);
    m_cNameEdit->setFontsize(26);
    m_cNameEdit->setTextAlign("center");
    m_cNameEdit->setFilter(true);
    m_cNameEdit->setIsTextChange(true);
    m_cNameEdit->addEventListener(Event::CHANGE, rt::fn(this, &createhero::__onTextChange));
    // The lists have to be filled before initSelect below, which already draws the first random
    // name from them.
    m_cSurname = nameList(0);
    m_cManname = nameList(1);
    m_cWomanname = nameList(2);
    for (int id : {kMale, kFemale})
        if (auto p = getPanel(id)) p->addEventListener(Event::TRIGGERED, rt::fn(this, &createhero::__SelectSexEvent));
    if (auto hero = getPanel(kHeroPanel)) hero->setTouchable(false);
    for (int id : kJobBtns)
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &createhero::__SelectjobEvent));
    // Both layers are fetched and prepared before initSelect, because its call to setjobpanel
    // already tries to show the magic on them.
    m_cAni1 = getAnimation(kMagic1);
    m_cAni2 = getAnimation(kMagic2);
    heroMagic::prepareLayers(m_cAni1, m_cAni2);
    initSelect();
    addEventListener("movecomplete", rt::fn(this, &createhero::onMoveComplete));
}

void createhero::onMoveComplete(rt::Event&) {
    // Hides the screen once a move has ended anywhere but at the centre. With a stage 1000 wide
    // and a screen 600 wide the centre is 200: an x of 200 stays visible, while the x of 1000 that
    // onBack moves to is hidden. Both sides are cut to whole numbers, so a fraction of a pixel
    // does not count as off centre.
    if (static_cast<int>(x()) != static_cast<int>((Kelb_Main::StageWidth - width()) * 0.5)) setVisible(false);
}

// ---- choices ----

void createhero::initSelect() {
    // Adding 1 before the cut gives the range: a draw of 0.4 makes 1.8 and so job 1, a draw of 0.7
    // makes 2.4 and so job 2. Job and sex are both set before the panel calls below, since
    // setjobpanel also reads m_nSex for the magic.
    m_nJob = static_cast<int>(2 * rt::mathRandom() + 1);
    m_nSex = rt::mathRandom() > 0.5 ? 1 : 2;
    nWeightX = 11;
    nWeightY = 3;
    setjobpanel(m_nJob);
    setsexpanel(m_nSex);
    setHeroImage();
}

bool createhero::IntervalJobBtnAnimation() {
    m_nBtnInterval = static_cast<int>(rt::getTimer());
    return true;
}

void createhero::__SelectjobEvent(rt::Event& e) {
    if (!IntervalJobBtnAnimation()) return;
    // Runs before chooseJob changes the offsets, and puts an animated panel back to its saved
    // picture and place.
    stopJobBtnAni();
    auto target = e.currentTargetAs<K3Component>();
    chooseJob(target ? target->ID() : 0);
}

// Maps a button id to its job and to the offset that jobBtnStep adds to the animated panel. An
// unknown id, such as the 0 passed for a missing target, keeps the current job and offset and just
// redraws them.
void createhero::chooseJob(int id) {
    switch (id) {
        case 22: m_nJob = 1; nWeightX = 11; nWeightY = 3; break;
        case 24: m_nJob = 2; nWeightX = 10; nWeightY = 6; break;
        case 25: m_nJob = 3; nWeightX = 10; nWeightY = 3; break;
        default: break;
    }
    setjobpanel(m_nJob);
    setHeroImage();
}

void createhero::setjobpanel(int id) {
    if (auto title = getPanel(kJobTitle)) title->setBgImage("login_jobtl" + std::to_string(id), "1");
    // The chosen job's button stands pressed (its selected look), the others up.
    for (int i = 0; i < 3; ++i)
        if (auto button = getButton(kJobBtns[i])) button->setSelected(i + 1 == id);
    // The previous animation is hidden and stopped before m_cCurJobAni is replaced, as that field
    // is the way back to it; otherwise two job animations would run side by side.
    if (m_cCurJobAni) {
        m_cCurJobAni->setVisible(false);
        m_cCurJobAni->stop();
    }
    if (id >= 1 && id <= 3) {
        m_cCurJobAni = getAnimation(kJobAnis[id - 1]);
        if (m_cCurJobAni) {
            m_cCurJobAni->setVisible(true);
            m_cCurJobAni->start();
        }
    }
    // The magic follows the fields and not the id parameter, so callers have to set m_nJob before
    // they call setjobpanel.
    showHeroMagic(m_nJob, m_nSex);
}

void createhero::__SelectSexEvent(rt::Event& e) {
    auto target = e.currentTargetAs<K3Component>();
    const int before = m_nSex;
    if (target && target->ID() == kMale) m_nSex = 1;
    else if (target && target->ID() == kFemale) m_nSex = 2;
    setsexpanel(m_nSex);
    setHeroImage();
    // Clicking the sex that is already chosen leaves the running magic alone, where another show
    // would stop and restart it. setsexpanel above runs in either case, so such a click still
    // draws a new name while the name is not locked.
    if (m_nSex != before) showHeroMagic(m_nJob, m_nSex);
}

void createhero::setsexpanel(int sex) {
    auto male = getPanel(kMale);
    auto female = getPanel(kFemale);
    if (male) male->setBgImage(sex == 1 ? "login_sex1_2" : "login_sex1_1", "1");
    if (female) female->setBgImage(sex == 1 ? "login_sex2_1" : "login_sex2_2", "1");
    // The name is drawn for m_nSex and not for the parameter, so m_nSex has to be set before this
    // method runs. Once the player has typed, m_bLockname keeps their name.
    if (!m_bLockname) __ChangeName(nullptr);
}

void createhero::setHeroImage() {
    auto hero = getPanel(kHeroPanel);
    if (!hero) return;
    if (hero->x() != HEROIMAGEX || hero->y() != HEROIMAGEY) hero->setPosition(HEROIMAGEX, HEROIMAGEY);
    // Sex comes before job in this picture name: sex 2 with job 3 gives "login_hero23". The magic
    // textures in heroMagic use the opposite order.
    hero->setBgImage("login_hero" + std::to_string(m_nSex) + std::to_string(m_nJob), "1");
}

// ---- hero magic ----

void createhero::loadHeroMagic() { m_cHeroAtlas = heroMagic::load(rt::fn(this, &createhero::onHeroMagicProgress)); }

void createhero::onHeroMagicProgress(double ratio) {
    // Progress reports below 1 are ignored, since the atlas is looked up once the queue has
    // finished.
    if (ratio < 1) return;
    loadweaponMagic();
}

void createhero::loadweaponMagic() {
    m_cHeroAtlas = AssetManager::getme()->getTextureAtlas(heroMagic::kAtlas);
    // The -1 tests hold the magic back until initSelect has chosen a hero, and m_bIsLoaded keeps a
    // late call from restarting magic that already plays.
    if (!m_bIsLoaded && m_nJob != -1 && m_nSex != -1) showHeroMagic(m_nJob, m_nSex);
}

void createhero::showHeroMagic(int job, int sex) {
    // The atlas is asked for anew because clear() may have removed it since the last showing. When
    // the atlas or the table row is missing, m_bIsLoaded becomes false and loadweaponMagic may try
    // again.
    m_cHeroAtlas = AssetManager::getme()->getTextureAtlas(heroMagic::kAtlas);
    m_bIsLoaded = heroMagic::show(m_cHeroAtlas != nullptr, m_cAni1, m_cAni2, job, sex);
}

void createhero::clearHeroMagic() {
    heroMagic::clear();
    m_cHeroAtlas.reset();
}

// ---- names ----

std::string createhero::getValidName(const std::string& name) { return rt::substr(name, 0, MAX_CHAR); }

std::string createhero::selsectname(int sex) const {
    const std::string surname = drawFrom(m_cSurname);
    return surname + drawFrom(sex == 1 ? m_cManname : m_cWomanname);
}

void createhero::__ChangeName(rt::Event*) {
    // A drawn name is not the player's own, so the lock is lifted and a later change of sex may
    // replace it.
    m_bLockname = false;
    std::string name = selsectname(m_nSex);
    if (name.empty()) name = selsectname(m_nSex);
    if (m_cNameEdit) {
        m_cNameEdit->setText(testNameValid(name));
        // Reads the name back from the edit, so the field holds what the edit really took,
        // including any change made by its own limits.
        m_strSelectName = m_cNameEdit->text();
    }
}

void createhero::__onTextChange(rt::Event& e) {
    if (auto edit = e.currentTargetAs<component::K3Edit>()) m_strSelectName = edit->text();
    m_bLockname = true;
}

std::string createhero::testNameValid(const std::string& name) {
    const auto font = starling::text::TextField::getBitmapFont(kNameFont);
    if (!font) return name;
    std::string kept;
    std::vector<std::string> refused;
    const size_t n = rt::utf16Length(name);
    // Walks the name by UTF-16 unit and keeps the order. If the font lacks "<", the name "a<b<"
    // comes back as "ab" and the alert lists "<,<", repeats included.
    for (size_t i = 0; i < n; ++i) {
        const std::string ch = rt::charAt(name, static_cast<double>(i));
        if (font->getChar(static_cast<int>(rt::charCodeAt(name, static_cast<double>(i))))) {
            kept += ch;
        } else {
            refused.push_back(ch);
        }
    }
    if (!refused.empty()) {
        std::string list;
        for (size_t i = 0; i < refused.size(); ++i) list += (i ? "," : "") + refused[i];
        // The refused characters are what the player typed ("<" among them): text, not markup.
        alertdialogmanager::setAlertDialog(
            nullptr, (starling::utils::Markup::trusted("存在不允许使用的字符:") + starling::utils::Markup::text(list)).str());
    }
    return kept;
}

void createhero::__StartGame(rt::Event*) {
    const std::string typed = m_cNameEdit ? m_cNameEdit->text() : m_strSelectName;
    const std::string v = testNameValid(typed);
    // A name that lost characters in the check is not sent in its shortened form: the alert has
    // been shown, and the player has to correct the text.
    if (v.empty() || v != typed) return;
    m_strSelectName = v;
    const std::string forbidden = BdfManager::globalText("system", 239);
    const size_t n = rt::utf16Length(forbidden);
    // Text 239 is read as a set of single characters, and one of them anywhere in the name ends
    // the attempt with a tip.
    for (size_t i = 0; i < n; ++i) {
        if (rt::indexOf(m_strSelectName, rt::charAt(forbidden, static_cast<double>(i))) >= 0) {
            tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 238), 0);
            return;
        }
    }
    if (m_strSelectName.empty()) return;
    // The limit counts UTF-16 units: 7 are sent, while 8 bring the tip below and the edit is cut
    // by one unit to 7.
    if (rt::utf16Length(m_strSelectName) <= static_cast<size_t>(MAX_CHAR)) {
        Kelb_Main::selectroleid = -1;
        Kelb_Main::selectrolename.clear();
        auto msg = std::make_shared<MsgDefines::LoginCreateCharacterEncoder>();
        msg->SetValue("szAccount", Kelb_Main::getAccount());
        msg->playerinfo->SetValue("szName", getValidName(m_strSelectName));
        msg->playerinfo->SetValue("countryId", 1);
        msg->playerinfo->feature->SetValue("sex", m_nSex);
        msg->playerinfo->feature->SetValue("job", m_nJob);
        msg->send();
        msg->Clear();
        return;
    }
    tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 246), 0);
    if (m_cNameEdit) m_cNameEdit->setText(rt::substr(m_strSelectName, 0, static_cast<double>(rt::utf16Length(m_strSelectName) - 1)));
}

void createhero::immediateGame() { selectrole::sendSelection(m_nSelectID, m_strSelectName); }

void createhero::onBack(rt::Event*) {
    moveto(Kelb_Main::StageWidth, static_cast<int>(y()), 250);
    const auto roles = selectrole::getme();
    // With no roles there is nothing to select, so the connection is closed before the login
    // screen is brought back.
    if (roles->isEmpty()) {
        network::TcpSock::getMe()->close();
        Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
        return;
    }
    if (!Kelb_Main::isReconnect) roles->setVisible(true);
    roles->moveto(static_cast<int>((Kelb_Main::StageWidth - roles->width()) * 0.5), static_cast<int>(roles->y()), 250);
}

// ---- job-button animation ----

void createhero::startJobBtnAni(const std::shared_ptr<component::K3Panel>& p) {
    m_nBtnInterval = 1;
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &createhero::jobBtnStep), kJobBtnMs, -1);
    if (!p) return;
    if (p->data.isNullish()) p->data = rt::Value(std::make_shared<starling::display::Image>());
    m_cAnimationBtnPanel = p;
    // Remembers the panel's own place and picture, which stopJobBtnAni restores. Call
    // stopJobBtnAni before starting another panel, because these fields hold one panel at a time.
    nBtnAX = static_cast<int>(p->x());
    nBtnAY = static_cast<int>(p->y());
    url = p->getImageURL();
}

void createhero::jobBtnStep(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (!m_cAnimationBtnPanel) return;
    if (m_nBtnInterval > kJobBtnFrames) m_nBtnInterval = 1;
    const std::string name = url + "ani_" + std::to_string(m_nBtnInterval) + "_1";
    // A frame without a texture is skipped but still counted, so a gap in the pictures does not
    // hold up the cycle. With url "btn" and frame 3 the texture looked up is "btnani_3_1".
    if (!AssetManager::getme()->getTexture(name)) {
        ++m_nBtnInterval;
        return;
    }
    // The offset is added to the saved place and not to the current one, so repeated steps do not
    // make the panel drift.
    m_cAnimationBtnPanel->setPosition(nBtnAX + nWeightX, nBtnAY + nWeightY);
    m_cAnimationBtnPanel->setBgImage(url + "ani_" + std::to_string(m_nBtnInterval), "1");
    ++m_nBtnInterval;
}

void createhero::stopJobBtnAni() {
    if (m_cAnimationBtnPanel) {
        // The picture is restored before url is cleared, as url holds its name. Without an
        // animated panel this block is skipped, so a stop without a start does no harm.
        m_cAnimationBtnPanel->setBgImage(url, "1");
        m_cAnimationBtnPanel->setPosition(nBtnAX, nBtnAY);
        url.clear();
        if (!m_cAnimationBtnPanel->data.isNullish()) m_cAnimationBtnPanel->data = rt::Value::null();
        m_cAnimationBtnPanel.reset();
    }
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &createhero::jobBtnStep));
    m_nBtnInterval = 1;
}

void createhero::dispose() {
    if (isDisposed()) return;
    m_cSurname.clear();
    m_cManname.clear();
    m_cWomanname.clear();
    // Takes the step off the stage timer before the base class disposes the dialog, so the timer
    // does not go on calling into it.
    stopJobBtnAni();
    SingletonDialog::dispose();
}

}  // namespace ui::login
