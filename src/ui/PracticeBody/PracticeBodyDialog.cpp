/*
 * Sends training requests to the server and redraws the window from the replies. The constructor
 * fills the lookup maps, then LoadokInit binds controls and listeners. A tap on a part asks for
 * its data, which OnScriptMsg receives as reply 1 and hands out to the show methods; reply 2
 * answers a training step. showPartLevels, showTitle and showOrder share pin and jie, so they call
 * ShowNum right before reading them. isbool records that an automatic run is on; stopAuto does not
 * clear it, so its callers see to that themselves.
 */
#include "ui/PracticeBody/PracticeBodyDialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/text/TextField.h"
#include "starling/text/TextFormat.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::PracticeBody {

using starling::events::Event;
using starling::utils::BdfManager;

namespace {

// The backtick separates the route name from the comma-separated arguments that follow it.
constexpr const char* kRoute = "PracticeBodyDialog`";
constexpr const char* kFontFormat = "<font size='24' color='#%s'>";
constexpr const char* kButtonBg = "lianti_bbtt";
constexpr const char* kButtonBgOff = "lianti_bbtt1";
constexpr int kGrades = 5;

// part index, panel id, animation id
constexpr int kParts[][3] = {{0, 3, 64},  {1, 8, 67},  {2, 28, 72},  {3, 9, 74},   {4, 11, 71},
                             {5, 7, 68},  {6, 18, 73}, {7, 4, 69},   {8, 19, 77},  {9, 10, 70},
                             {16, 5, 65}, {17, 30, 76}, {18, 6, 66}, {19, 29, 75}};
constexpr const char* kGradeFrames[kGrades] = {"lianti_white", "lianti_green", "lianti_blue", "lianti_purple",
                                               "lianti_orange"};
constexpr int kGradeColours[kGrades] = {0xE9E0C3, 0x66CC00, 0x0CBDFF, 0xC158F2, 0xFF8A18};

// How a property code fills its property.
enum class Half { Max, Min, Single };
struct PropertyCode {
    int code;
    const char* key;
    Half half;
};
// A property with a range takes two codes, one per half: "3=20" and "4=10" together describe DC
// from 10 to 20. A Single code carries the whole property.
constexpr PropertyCode kCodes[] = {
    {3, "DC", Half::Max},         {4, "DC", Half::Min},        {5, "MC", Half::Max},
    {6, "MC", Half::Min},         {7, "SC", Half::Max},        {8, "SC", Half::Min},
    {9, "AC", Half::Max},         {10, "AC", Half::Min},       {11, "MAC", Half::Max},
    {12, "MAC", Half::Min},       {22, "Crit", Half::Single},  {23, "CritResi", Half::Single},
    {24, "AtkCrit", Half::Single}, {25, "Toughness", Half::Single}, {27, "ReduceInjuries", Half::Single},
};
// Property key, display order, name text ("lianti" number).
struct PropertyName {
    const char* key;
    int order;
    int text;
};
constexpr PropertyName kNames[] = {{"DC", 1, 0},      {"MC", 2, 1},       {"SC", 3, 2},        {"AC", 4, 3},
                                   {"MAC", 5, 4},     {"Crit", 6, 5},     {"AtkCrit", 7, 7},   {"CritResi", 8, 6},
                                   {"Toughness", 9, 9}, {"ReduceInjuries", 10, 10}};

std::string text(std::string_view section, int n) { return BdfManager::globalText(section, n); }

int num(std::string_view s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Leading); }

std::string field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

int intField(const std::vector<std::string>& f, size_t i) { return num(field(f, i)); }

std::string hex(uint32_t c) { return rt::toStringRadix(c, 16); }

std::string fontOf(uint32_t colour) { return starling::utils::sprintf(kFontFormat, hex(colour)); }

// "a=b": the number before and after the first "=" (0 where missing).
std::pair<int, int> pairOf(std::string_view entry) {
    const size_t eq = entry.find('=');
    if (eq == std::string_view::npos) return {num(entry), 0};
    const std::string_view rest = entry.substr(eq + 1);
    // Cutting at a further "=" drops a third piece, so "3=20=7" gives {3, 20}.
    return {num(entry.substr(0, eq)), num(rest.substr(0, rest.find('=')))};
}

// "-"-separated entries; an empty text has none.
std::vector<std::string> entries(const std::string& list) {
    if (list.empty()) return {};
    // The minus sign is the separator, so an entry cannot carry a negative number: "3=-5" falls
    // apart into "3=" and "5".
    return rt::split(list, "-");
}

}  // namespace

PracticeBodyDialog::PracticeBodyDialog() : SingletonDialog("ui_lianti", kFromLayout) {
    for (const auto& p : kParts) {
        // A tap knows only the panel id and a reply only the part index, so the two maps have
        // different keys. The row {16, 5, 65} gives obj[5] = 16 and Ani[16] = 65.
        obj[p[1]] = p[0];
        Ani[p[0]] = p[2];
    }
    // Grades count from 1, as ShowNum computes them, while the table starts at 0.
    for (int g = 1; g <= kGrades; ++g) Colour[g] = kGradeColours[g - 1];
    for (const auto& n : kNames) {
        Sorting[n.key] = n.order;
        obj_str[n.key] = text("lianti", n.text);
    }
}

// ---- building ----

void PracticeBodyDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    for (const auto& p : kParts)
        if (auto panel = getPanel(p[1])) panel->addEventListener(Event::TRIGGERED, rt::fn(this, &PracticeBodyDialog::onDown));
    if (auto l = getLabel(kOrder)) l->addEventListener(Event::TRIGGERED, rt::fn(this, &PracticeBodyDialog::onProperty));
    for (int id : kOrderClosers)
        if (auto panel = getPanel(id)) panel->addEventListener(Event::TRIGGERED, rt::fn(this, &PracticeBodyDialog::onPan));
    // The window itself listens too, so that a tap elsewhere closes the help panel; closePan
    // leaves out the help button.
    addEventListener(Event::TRIGGERED, rt::fn(this, &PracticeBodyDialog::closePan));
    if (auto b = getButton(kHelpBtn)) b->addActionListener(rt::fn(this, &PracticeBodyDialog::openPan));
    if (auto b = getButton(kStepBtn)) b->addActionListener(rt::fn(this, &PracticeBodyDialog::onLianti), kStepTapDelayMs);
    if (auto b = getButton(kAutoBtn)) b->addActionListener(rt::fn(this, &PracticeBodyDialog::onAutoLianti));
    m_cCheck = getCheckbox(kBuyBox);
    if (m_cCheck) m_cCheck->addEventListener(Event::TRIGGERED, rt::fn(this, &PracticeBodyDialog::onCheck));
    m_cExpbar = getProgressbar(kExpBar);
    if (m_cExpbar) {
        m_cExpbar->setValue(0);
        m_cExpbar->setMaxValue(100);
    }
    m_cAnimat = getAnimation(kMark);
    if (m_cAnimat) m_cAnimat->setVisible(false);
    m_cLable = getLabel(kList1);
    // Both property lists get the same format because DisplayDate fills either one with the same
    // markup.
    for (const auto& l : {m_cLable, getLabel(kList2)}) {
        if (!l) continue;
        l->setHVAlign("topleft");
        l->setAutoSize("bothDirections");
        l->m_TextField()->format().setLeading(4);
    }
    if (auto l = getLabel(kHelpText)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize("vertical");
        l->setHtmlText(text("lianti", 12));
    }
    if (auto l = getLabel(kTitle)) l->setHVAlign("center");
    if (auto l = getLabel(kOrderText)) {
        l->setHVAlign("left");
        l->setHtmlText(text("lianti", 13));
    }
    m_cAni = getAnimation(kLevelUpAni);
    for (const auto& a : {m_cAni, getAnimation(kLevelUpFx)}) {
        if (!a) continue;
        a->setVisible(false);
        a->playOnce(true);
    }
    if (m_cAnimat) {
        // m_cPanID starts at 3, which kParts assigns to part 0, the starting value of Parts. The
        // mark and the first training step therefore agree before a part is tapped.
        if (auto panel = getPanel(m_cPanID)) panel->addChild(m_cAnimat);
        m_cAnimat->start();
        m_cAnimat->setVisible(bool_);
    }
    initNativeLabels({13, 15, 23, 24, 25, 26, 27, 38, 39, 40, 41, 42, 43, 44, 47, 79, 83, 61, 63, 57, 59, 60, 88, 53});
}

// ---- replies ----

void PracticeBodyDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    const std::vector<std::string> res = rt::split(arr[0], "+");
    const int reply = intField(res, 0);
    // The part's data and the step's answer both answer a step.
    if (reply == 1 || reply == 2) stepAsked_ = false;
    switch (reply) {
    // Fields by position: 1 part levels, 2 the title's level, 3 the order's level, 4 and 9 the
    // property lists, 5 and 6 experience and its maximum, 7 material, 8 the fully trained flag. A
    // missing field reads as empty text or 0, so a short reply still runs through to the end.
    case 1: {
        showPartLevels(field(res, 1));
        DisplayDate(entries(field(res, 4)), true);
        DisplayDate(entries(field(res, 9)), false);
        // Must come before showFullyTrained: both set the visibility of the buy area, and the
        // hiding for a fully trained part has to win.
        showMaterial(field(res, 7));
        showFullyTrained(intField(res, 8) == 1);
        showTitle(intField(res, 2));
        // Kept in a field because a step's answer brings only the new experience and reuses this
        // maximum.
        NumBer = intField(res, 6);
        setExp(intField(res, 5), NumBer);
        showOrder(intField(res, 3));
        break;
    }
    case 2:
        // The second field is the outcome of the step: 0 ends the run, 1 updates the experience
        // and lets a run go on, 2 ends the run and plays the level-up animations.
        switch (intField(res, 1)) {
        case 0:
            stopAuto();
            // If this stayed set, the next tap on the automatic button would take the stop branch
            // instead of starting a run.
            isbool = false;
            break;
        case 1:
            setExp(intField(res, 2), NumBer);
            break;
        case 2:
            stopAuto();
            isbool = false;
            if (m_cAni) {
                // Moved on each level reached, because the selected part, and with it m_cPanID,
                // may have changed since the last one.
                if (auto panel = getPanel(m_cPanID)) panel->addChild(m_cAni);
            }
            if (auto fx = getAnimation(kLevelUpFx)) {
                fx->setVisible(true);
                fx->start();
            }
            if (m_cAni) m_cAni->start();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// Redraws the figure from "part=level" entries. For "16=9", Ani gives animation 65 and ShowNum
// turns level 9 into grade 2, so the frames are "lianti_green".
void PracticeBodyDialog::showPartLevels(const std::string& list) {
    for (const std::string& entry : entries(list)) {
        const auto [part, level] = pairOf(entry);
        const auto ani = Ani.find(part);
        if (ani == Ani.end()) continue;
        const auto a = getAnimation(ani->second);
        ShowNum(level);
        if (!a) continue;
        // Level 0 also yields pin 1, so the level itself has to be tested to hide an untrained
        // part.
        if (level == 0 || pin == 0) {
            a->setVisible(false);
        } else {
            // Level 41 gives grade 6, which has no frames: the image stays as it was. Without the
            // range check the index would run past kGradeFrames.
            if (pin >= 1 && pin <= kGrades) a->setBgImage(kGradeFrames[pin - 1], "1,2,3,4,5,6,7,8", false);
            // A shown part plays its frames from the first.
            a->start();
        }
    }
}

void PracticeBodyDialog::showMaterial(const std::string& entry) {
    const auto [id, count] = pairOf(entry);
    if (auto l = getLabel(kMaterial)) l->setText(text("lianti_str", id) + "x" + std::to_string(count));
    const bool buyable = id == kBuyableMaterial;
    if (auto p = getPanel(kBuyArea)) p->setVisible(buyable);
    // Worked out again for each material, so a box left selected does not put the buy flag into
    // steps that use a material the server does not sell.
    m_cCheckBox = buyable && m_cCheck && m_cCheck->selected();
}

void PracticeBodyDialog::showFullyTrained(bool full) {
    // Set before stopAuto runs, because stopAuto reads it to decide whether the training buttons
    // become usable again.
    m_cPD = full;
    // Nothing is left to train: the automatic run ends, as its buttons can no longer stop it.
    if (full && isbool) {
        stopAuto();
        isbool = false;
    }
    if (auto p = getPanel(kFullSign)) p->setVisible(full);
    if (auto p = getPanel(kTrainArea)) p->setVisible(!full);
    if (full) {
        if (auto p = getPanel(kBuyArea)) p->setVisible(false);
    }
    setTrainButtons(!full);
}

// Only the level is passed in; the part's name comes from Parts as onDown left it.
void PracticeBodyDialog::showTitle(int level) {
    ShowNum(level);
    if (auto l = getLabel(kTitle))
        l->setHtmlText(starling::utils::sprintf(text("lianti", 8), text("lianti_Pin", pin), jie, text("lianti_str", Parts)));
}

void PracticeBodyDialog::showOrder(int level) {
    ShowNum(level);
    const auto l = getLabel(kOrder);
    if (level == 0) {
        // onProperty checks this: while it is 0, a tap on the order label does not open the
        // details.
        pro = 0;
        if (l) l->setHtmlText(fontOf(m_cOrange) + text("lianti_order", 0));
        return;
    }
    // Set ahead of the colour lookup, so the details can be opened even for a grade that has no
    // colour.
    pro = 1;
    // A grade without a colour (above the last) leaves the order as it was.
    const auto colour = Colour.find(pin);
    if (colour == Colour.end() || !l) return;
    l->setHtmlText(fontOf(static_cast<uint32_t>(colour->second)) +
                   starling::utils::sprintf(text("lianti", 11), text("lianti_Pin", pin), jie));
}

void PracticeBodyDialog::ShowNum(int Num) {
    pin = static_cast<int>(std::trunc(Num * 0.125)) + 1;
    jie = Num % 8;
    if (pin == 0) pin = 1;
    // Level 0 has to be caught first: its remainder is 0 as well, and the branch below would turn
    // it into grade 0 step 8.
    if (Num == 0) {
        pin = 1;
        jie = 0;
    } else if (jie == 0) {
        // Steps run from 1 to 8, so a multiple of 8 is the last step of the grade before. Level 16
        // first gives grade 3 with remainder 0 and is corrected to grade 2 step 8; level 12 gives
        // grade 2 step 4 and needs no correction.
        jie = 8;
        --pin;
    }
}

void PracticeBodyDialog::setExp(int now, int max) {
    if (m_cExpbar) {
        m_cExpbar->setMaxValue(max);
        m_cExpbar->setValue(now);
    }
    if (auto l = getLabel(kExpLabel)) l->setText(starling::utils::sprintf("%s/%s", now, max));
}

// ---- property lists ----

void PracticeBodyDialog::DisplayDate(const std::vector<std::string>& arr, bool first) {
    // Holds either min and max, which arrive under two separate codes, or a finished line in str.
    struct Entry {
        std::string NAME;
        std::optional<int> min;
        std::optional<int> max;
        std::optional<std::string> str;
    };
    std::map<std::string, Entry> map;
    const std::string nameFont = fontOf(m_cYellow);
    const std::string valueFont = fontOf(m_cGreen);
    auto nameOf = [&](const std::string& key) {
        const auto it = obj_str.find(key);
        return it == obj_str.end() ? std::string() : it->second;
    };
    // A value of -1 marks the half that this call does not bring, so the two codes may come in
    // either order and still complete one entry. A repeated code overwrites the earlier value.
    auto Merge = [&](const std::string& key, int min, int max, bool range) {
        if (range) {
            Entry& e = map[key];
            if (min >= 0) e.min = min;
            if (max >= 0) e.max = max;
            e.NAME = key;
            return;
        }
        // These two keys are shown as plain numbers. The other single values are hundredths of a
        // percent: 250 under code 22 becomes "2.5%".
        const bool whole = key == "AtkCrit" || key == "CritResi";
        const std::string value = whole ? std::to_string(min) : rt::numberToString(min / 100.0) + "%";
        map[key] = Entry{key, std::nullopt, std::nullopt, nameFont + nameOf(key) + valueFont + value + "</font><br>"};
    };
    // Both lists build their text in this one field, so what the previous call left must go first.
    stri.clear();
    for (const std::string& element : arr) {
        const std::pair<int, int> entry = pairOf(element);
        const int value = entry.second;
        const auto c = std::find_if(std::begin(kCodes), std::end(kCodes),
                                    [&](const PropertyCode& p) { return p.code == entry.first; });
        // An unknown code is skipped and does not disturb the entries around it.
        if (c == std::end(kCodes)) continue;
        switch (c->half) {
        case Half::Max:
            Merge(c->key, -1, value, true);
            break;
        case Half::Min:
            Merge(c->key, value, -1, true);
            break;
        case Half::Single:
            Merge(c->key, value, 0, false);
            break;
        }
    }
    std::vector<const Entry*> list;
    // The pointers stay valid because the map is not changed after this point.
    for (const auto& [key, e] : map) list.push_back(&e);
    auto order = [&](const Entry* e) {
        const auto it = Sorting.find(e->NAME);
        return it == Sorting.end() ? 0 : it->second;
    };
    // The map is ordered by key, which would put AC before DC; Sorting restores the display order.
    std::stable_sort(list.begin(), list.end(), [&](const Entry* a, const Entry* b) { return order(a) < order(b); });
    for (const Entry* e : list) {
        // A range needs both halves: "3=20" alone adds no line, while "4=10" beside it gives
        // "10-20".
        if (e->min && e->max) {
            stri += nameFont + nameOf(e->NAME) + valueFont + std::to_string(*e->min) + "-" + std::to_string(*e->max) +
                    "</font><br>";
        } else if (e->str) {
            stri += *e->str;
        }
    }
    // The label shows the whole text once (as it would after each entry in turn); a list without
    // any entry leaves it as it was.
    const auto target = first ? m_cLable : getLabel(kList2);
    if (list.empty() || !target) return;
    target->setHtmlText(stri);
    adjustPropLabel(target.get());
}

// Has to run after the text is set, since it measures that text. A parent 300 wide and a text 120
// wide give x = 90. Without a parent only the size changes.
void PracticeBodyDialog::adjustPropLabel(component::K3Label* label) {
    if (!label) return;
    const auto b = label->gettextBounds();
    label->setWidth(b.width);
    label->setHeight(b.height);
    if (const auto* parent = label->parent()) {
        label->setX((std::trunc(parent->width()) - b.width) * 0.5);
        label->setY((std::trunc(parent->height()) - b.height) * 0.5);
    }
}

// ---- taps ----

void PracticeBodyDialog::onDown(rt::Event& e) {
    const auto* panel = dynamic_cast<const component::K3Component*>(e.targetPtr());
    if (!panel) return;
    // The part is found from the id of the event's target; a target that is no part panel ends the
    // call before anything changes.
    const auto part = obj.find(panel->m_nID);
    if (part == obj.end()) return;
    // The run ends before Parts changes, otherwise its next tick would train the newly chosen
    // part.
    stopAuto();
    isbool = false;
    if (m_cAnimat) {
        if (auto p = getPanel(part->first)) p->addChild(m_cAnimat);
        m_cAnimat->setVisible(bool_);
    }
    lua::LuaScript::sendLuaPack(kFunction, std::string(kRoute) + "1,0," + std::to_string(part->second) + ",0", 1, false,
                                false);
    // Later steps read Parts through stepArgs, and the level-up animation finds its panel through
    // m_cPanID, so the two must change together.
    Parts = part->second;
    m_cPanID = part->first;
}

// A tap sends at once without looking at stepAsked_; only the run's tick waits for an answer.
void PracticeBodyDialog::onLianti(rt::Event&) { sendStep(); }

// Ticks keep their pace even when the server is slow. One that finds a step unanswered sends
// nothing, and the next tick looks again.
void PracticeBodyDialog::onLianTi(const std::shared_ptr<starling::core::StageTimerData>&) {
    // The run asks for the next step only once the last one is answered.
    if (isDisposed() || stepAsked_) return;
    sendStep();
}

// Part 3 with buying switched on gives "PracticeBodyDialog`2,1,3,1"; the last number is the buy
// flag.
std::string PracticeBodyDialog::stepArgs() const {
    return std::string(kRoute) + "2,1," + std::to_string(Parts) + (m_cCheckBox ? ",1" : ",0");
}

void PracticeBodyDialog::sendStep() {
    // Set before sending, so that an answer handled during the call would clear it and not be
    // overwritten afterwards.
    stepAsked_ = true;
    lua::LuaScript::sendLuaPack(kFunction, stepArgs(), 1, false, false);
}

void PracticeBodyDialog::onAutoLianti(rt::Event&) {
    if (isbool) {
        stopAuto();
    } else {
        onAutoStar();
    }
    // Flipped here for both branches, because neither stopAuto nor onAutoStar touches it.
    isbool = !isbool;
}

void PracticeBodyDialog::onCheck(rt::Event&) { m_cCheckBox = m_cCheck && m_cCheck->selected(); }

void PracticeBodyDialog::openPan(rt::Event&) {
    if (auto p = getPanel(kHelpPanel)) p->setVisible(!p->visible());
}

// Leaves out taps on the help button, whether it is the event's target or the target of the touch
// in the event's data. openPan already toggles the panel for those, and hiding it here as well
// would defeat the toggle.
void PracticeBodyDialog::closePan(rt::Event& e) {
    const auto btn = getButton(kHelpBtn);
    const rt::Object* help = btn.get();
    if (help && e.targetPtr() == help) return;
    if (const auto touch = e.data.instanceAs<starling::events::Touch>())
        if (help && touch->target().get() == help) return;
    if (auto p = getPanel(kHelpPanel)) p->setVisible(false);
}

void PracticeBodyDialog::onPan(rt::Event&) {
    if (auto p = getPanel(kOrderPanel)) p->setVisible(false);
}

void PracticeBodyDialog::onProperty(rt::Event&) {
    if (pro == 0) return;
    if (auto p = getPanel(kOrderPanel)) p->setVisible(true);
}

// ---- training ----

void PracticeBodyDialog::onAutoStar() {
    // Only the single-step button is disabled; the automatic one stays usable because it now stops
    // the run.
    setBtnInvalid(getButton(kStepBtn));
    if (auto b = getButton(kAutoBtn)) b->setText(kStopCaption);
    // stopAuto, onClose, dispose and autoRunning find this entry by the same object and method, so
    // a change to the callback here has to be made there too.
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &PracticeBodyDialog::onLianTi), kAutoMs, -1);
}

void PracticeBodyDialog::stopAuto() {
    // Comes before the disposed check, so the entry goes even when the window's controls may no
    // longer be touched. onDown also calls this with no run on.
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &PracticeBodyDialog::onLianTi));
    if (isDisposed()) return;
    if (auto b = getButton(kAutoBtn)) b->setText(kAutoCaption);
    // A fully trained part keeps both buttons disabled.
    if (!m_cPD) setTrainButtons(true);
}

bool PracticeBodyDialog::autoRunning() const {
    const auto* s = starling::core::Starling::current();
    // The const_cast serves only to build the callback that is looked up; nothing is called
    // through it.
    return s && s->hasStageEnterFrameListener(rt::fn(const_cast<PracticeBodyDialog*>(this), &PracticeBodyDialog::onLianTi));
}

void PracticeBodyDialog::setBtnInvalid(const std::shared_ptr<component::K3Button>& btn) {
    if (!btn) return;
    btn->setTouchable(false);
    btn->setBgImage(kButtonBgOff, "1", false);
}

// For a usable state this undoes setBtnInvalid on both buttons, touch and background alike, so the
// two methods must cover the same properties.
void PracticeBodyDialog::setTrainButtons(bool usable) {
    for (int id : {kStepBtn, kAutoBtn}) {
        const auto b = getButton(id);
        if (!b) continue;
        if (!usable) {
            setBtnInvalid(b);
            continue;
        }
        b->setTouchable(true);
        b->setBgImage(kButtonBg, "1", false);
    }
}

// ---- closing ----

void PracticeBodyDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
    // Removed directly and not through stopAuto, which would also reset captions and buttons of a
    // window that is closing.
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &PracticeBodyDialog::onLianTi));
}

void PracticeBodyDialog::dispose() {
    // A second call ends here. On the first, the timer entry goes and the control references are
    // released before the base class tears the window down.
    if (isDisposed()) return;
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &PracticeBodyDialog::onLianTi));
    m_cAnimat.reset();
    m_cAni.reset();
    m_cLable.reset();
    m_cExpbar.reset();
    m_cCheck.reset();
    K3Dialog::dispose();
}

}  // namespace ui::PracticeBody
