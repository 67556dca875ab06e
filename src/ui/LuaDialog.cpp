/*
 * Runs a dialog that the server describes and steers by text commands. getme builds the single
 * instance; OnScriptMsg cuts an answer into commands, and luaViewManager reads each one, finds its
 * component, checks the class and hands it to apply. Filling a list comes back into luaViewManager
 * through paramsAdd, once for each command of a cell. Tap bindings gather in handleLst, where
 * onClick looks them up, while cellBindings_ notes which of them a refill must withdraw.
 */
#include "ui/LuaDialog.h"

#include <algorithm>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "component/SessionScope.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

using component::K3Component;
using component::K3Panel;

namespace ui {

namespace {

// The step between item boxes in both directions: the box in column 2 of row 1 stands at 172, 86.
constexpr int kItemCell = 86;

// In the dialog class registry for the server's close word; it is only ever made by getme.
const bool registered = [] {
    // The first function throws when no dialog is open instead of making one; the second answers
    // null then.
    const component::K3UIManager::DialogClass entry{
        [] {
            if (!LuaDialog::instance()) rt::throwNullReference();
            return std::static_pointer_cast<component::K3Dialog>(LuaDialog::instance());
        },
        [] { return std::static_pointer_cast<component::K3Dialog>(LuaDialog::instance()); }};
    return component::K3UIManager::registerDialogClass("LuaDialog", entry) &&
           component::K3UIManager::registerDialogClass("ui::LuaDialog", entry);
}();

// "5$1$0$Hello" reads as component 5, kind 1 (label), action 0 (set text) and body "Hello". A
// cell's commands arrive inside a list body that is itself split on "*", so they write "#" for it:
// "5&1&1&10#20" gets the body "10*20".
void readRecord(LuaDialog::dovo& vo, const std::string& code, const char* sep, const char* error, bool cell) {
    const auto parts = rt::split(code, sep);
    if (parts.size() != 4) {
        // A fresh record stays at -1 throughout, so find gives null for it and luaViewManager
        // stops before touching a component.
        rt::trace(error);
        return;
    }
    vo.comp_index = rt::parseIntLenient(parts[0]);
    vo.comp_type = rt::parseIntLenient(parts[1]);
    vo.comp_active = rt::parseIntLenient(parts[2]);
    vo.comp_body = cell ? rt::replaceAll(parts[3], "#", "*") : parts[3];
}

// The component as class T, or a TypeError naming the action's need.
template <class T>
std::shared_ptr<T> as(const std::shared_ptr<K3Component>& comp, const char* cls) {
    auto t = std::dynamic_pointer_cast<T>(comp);
    if (!t) rt::throwTypeCoercion(comp->className(), cls);
    return t;
}

// The class an action needs of its component, checked before anything changes.
void checkClass(int action, const std::shared_ptr<K3Component>& comp) {
    using L = LuaDialog;
    // apply uses the results of its casts without a null test and relies on this check, so a new
    // action that casts its component needs a case here too.
    switch (action) {
        case L::LABELADDTXT: as<component::K3Label>(comp, "component::K3Label"); break;
        case L::ANIMPLAY:
        case L::ANIMSTOP:
        case L::ANIMONCE: as<component::K3Animation>(comp, "component::K3Animation"); break;
        case L::PROGRESSBARVALUE: as<component::K3ProgressBar>(comp, "component::K3ProgressBar"); break;
        case L::EDITADDTXT: as<component::K3Edit>(comp, "component::K3Edit"); break;
        case L::BUTTONADDTXT: as<component::K3Button>(comp, "component::K3Button"); break;
        default: break;
    }
}

}  // namespace

void LuaDialog::dovo::setdata(const std::string& code) {
    readRecord(*this, code, "$", "【LuaDialog】:发生错误1！lua控制ui发生错误，发来的脚本无法编译", false);
}

void LuaDialog::dovo::setdata2(const std::string& code) {
    readRecord(*this, code, "&", "【LuaDialog】:发生错误2！lua控制ui发生错误，发来的脚本无法编译", true);
}

std::shared_ptr<LuaDialog> LuaDialog::getme(const std::string& _name, const rt::Value& data,
                                            const std::string& localCXml) {
    // An open dialog of the same name is returned as it stands; data and localCXml are not looked
    // at.
    if (instance_ && !instance_->isDisposed() && instance_->curName == _name) return instance_;
    if (data.isString() && !data.asString().empty()) {
        try {
            rt::JSON::parse(data.asString());
        } catch (const rt::Error& e) {
            rt::trace("Could not parse JSON: ", e.message());
            return nullptr;
        }
    }
    if (instance_) {
        // The static is emptied first, so code reached from Close no longer finds the old dialog
        // as the open one; the local reference keeps it alive during the call.
        const auto old = instance_;
        instance_.reset();
        old->Close();
    }
    auto d = std::make_shared<LuaDialog>();
    d->curName = _name;
    if (data.isString() && data.asString().empty()) {
        component::K3UIManager::createdialog(localCXml, d, rt::Value::null());
    } else {
        component::K3UIManager::createdialog(_name, d, data);
    }
    // Set only after the build succeeded: when createdialog throws, no dialog is current, the old
    // one being closed already.
    instance_ = d;
    return d;
}

void LuaDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    // "99+5$1$0$Hi+6$0$2$0" puts "Hi" into label 5 and shows button 6. A body cannot contain "+",
    // as the split comes before the commands are read.
    const auto pieces = rt::split(arr[0], "+");
    rt::trace(arr[0]);
    if (rt::parseIntLenient(pieces[0]) != 99) return;
    // Keeps the dialog alive through the loop even if a command drops the last other reference;
    // the commands left over are skipped once it is disposed.
    const auto keep = std::static_pointer_cast<LuaDialog>(shared_from_this());
    for (size_t i = 1; i < pieces.size() && !isDisposed(); ++i) luaViewManager(pieces[i], nullptr);
}

std::shared_ptr<K3Component> LuaDialog::find(const dovo& vo, const std::shared_ptr<K3Panel>& superv) const {
    const int id = vo.comp_index;
    if (!superv) {
        switch (vo.comp_type) {
            case BUTTON: return getButton(id);
            case LABEL: return getLabel(id);
            case ANIMATION: return getAnimation(id);
            case PANEL: return getPanel(id);
            case TABBUTTON: return getTabButton(id);
            case TOUCHSHEET: return getTouchSheet(id);
            case PROGRESSBAR: return getProgressbar(id);
            default: return nullptr;
        }
    }
    const auto c = superv->getComponent(id);
    // The id alone finds the component in a cell; the cast then makes one of another kind count as
    // not found.
    switch (vo.comp_type) {
        case BUTTON: return std::dynamic_pointer_cast<component::K3Button>(c);
        case LABEL: return std::dynamic_pointer_cast<component::K3Label>(c);
        case ANIMATION: return std::dynamic_pointer_cast<component::K3Animation>(c);
        case PANEL: return std::dynamic_pointer_cast<K3Panel>(c);
        case TABBUTTON: return std::dynamic_pointer_cast<component::K3TabButton>(c);
        case TOUCHSHEET: return std::dynamic_pointer_cast<component::K3TouchSheet>(c);
        case PROGRESSBAR: return std::dynamic_pointer_cast<component::K3ProgressBar>(c);
        default: return nullptr;
    }
}

void LuaDialog::luaViewManager(const std::string& code, const std::shared_ptr<K3Panel>& superv) {
    dovo vo;
    if (superv) vo.setdata2(code);
    else vo.setdata(code);
    const auto comp = find(vo, superv);
    if (!comp) {
        rt::trace("【LuaDialog】:发生错误！找不到相应的组件！(" + std::to_string(vo.comp_index) + "," +
                  std::to_string(vo.comp_type) + ")");
        return;
    }
    checkClass(vo.comp_active, comp);
    // Each command replaces the component's record, and onClick builds its first key from the body
    // in it. A cell's binding is therefore found under that key while it is the last command its
    // component received.
    auto record = std::make_shared<rt::DynamicObject>();
    auto v = std::make_shared<rt::DynamicObject>();
    v->set("comp_index", rt::Value(vo.comp_index));
    v->set("comp_type", rt::Value(vo.comp_type));
    v->set("comp_active", rt::Value(vo.comp_active));
    v->set("comp_body", rt::Value(vo.comp_body));
    record->set("vo", rt::Value(v));
    comp->setExtendData(rt::Value(record));
    apply(vo, comp, superv != nullptr);
}

void LuaDialog::apply(const dovo& vo, const std::shared_ptr<K3Component>& comp, bool cell) {
    const std::string& body = vo.comp_body;
    const auto two = rt::split(body, "*");
    // Position, scale, image and progress commands need exactly two parts, such as "10*20"; with
    // any other count they do nothing.
    const bool isPair = two.size() == 2;
    switch (vo.comp_active) {
        case LABELADDTXT: std::dynamic_pointer_cast<component::K3Label>(comp)->setText(body); break;
        case COMPPOS:
            if (isPair) comp->setPosition(rt::parseIntLenient(two[0]), rt::parseIntLenient(two[1]));
            break;
        // Body "0" shows the component, any other text hides it.
        case COMPVISIBLE: comp->setVisible(body == "0"); break;
        case COMPSCALE:
            if (isPair) {
                comp->setScaleX(rt::Value(two[0]).toNumber());
                comp->setScaleY(rt::Value(two[1]).toNumber());
            }
            break;
        case CMOPALPHA: comp->setAlpha(rt::Value(body).toInt()); break;
        case ANIMPLAY: std::dynamic_pointer_cast<component::K3Animation>(comp)->start(); break;
        case ANIMSTOP: std::dynamic_pointer_cast<component::K3Animation>(comp)->stop(); break;
        case COMPADDLUA: {
            // Cells copied from one template share their component ids, so the call text joins the
            // key: "buy(3)_6" in a cell, plain "6" in the dialog itself.
            const std::string key = cell ? body + "_" + std::to_string(vo.comp_index) : std::to_string(vo.comp_index);
            handleLst[key].push_back(body);
            // Noted under the container being filled, so that clearCells can withdraw it. Outside
            // fillList filling_ is null and nothing is noted.
            if (cell && filling_) cellBindings_[filling_].emplace_back(key, body);
            comp->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &LuaDialog::onClick));
            break;
        }
        case COMPTEXTURECHANGE:
            if (isPair) comp->setBgImage(two[0], two[1], false);
            break;
        case PROGRESSBARVALUE:
            if (isPair) {
                const auto bar = std::dynamic_pointer_cast<component::K3ProgressBar>(comp);
                // The body is value, then maximum: "30*100" means 30 of 100. The maximum goes
                // first, so the value is set against the new range.
                bar->setMaxValue(rt::Value(two[1]).toNumber());
                bar->setValue(rt::Value(two[0]).toNumber());
            }
            break;
        case ITEMBOXADD: fillItems(comp, rt::split(body, "*")); break;
        case ANIMONCE: std::dynamic_pointer_cast<component::K3Animation>(comp)->playOnce(true); break;
        case COMPADDLST: fillList(comp, rt::split(body, "*")); break;
        case EDITADDTXT: std::dynamic_pointer_cast<component::K3Edit>(comp)->setText(body); break;
        case BUTTONADDTXT: std::dynamic_pointer_cast<component::K3Button>(comp)->setText(body); break;
        default: break;
    }
}

void LuaDialog::clearCells(const std::shared_ptr<K3Component>& comp) {
    if (auto sheet = std::dynamic_pointer_cast<component::K3TouchSheet>(comp)) {
        sheet->Clear(true);
    } else {
        comp->removeChildren(0, -1, true);
    }
    const auto it = cellBindings_.find(comp.get());
    if (it == cellBindings_.end()) return;
    for (const auto& [key, text] : it->second) {
        auto entry = handleLst.find(key);
        if (entry == handleLst.end()) continue;
        auto& list = entry->second;
        // Removes one occurrence for each noted pair, so an equal text bound from elsewhere stays.
        // A key left without texts is erased, and onClick then goes on to the plain index key.
        if (auto pos = std::find(list.begin(), list.end(), text); pos != list.end()) list.erase(pos);
        if (list.empty()) handleLst.erase(entry);
    }
    cellBindings_.erase(it);
}

void LuaDialog::fillItems(const std::shared_ptr<K3Component>& comp, const std::vector<std::string>& parts) {
    if (parts.size() < 2) return;
    const int columns = rt::parseIntLenient(parts[0]);
    const int rows = rt::parseIntLenient(parts[1]);
    // The product is taken in 64 bits, so large counts cannot overflow. "3*2*a*b*c*d*e*f" has 8
    // parts and passes, as 3 * 2 = 8 - 2. A mismatch returns before clearCells and keeps the old
    // boxes, while "0*0" passes and just empties the grid.
    if (columns < 0 || rows < 0 || static_cast<int64_t>(columns) * rows != static_cast<int64_t>(parts.size()) - 2)
        return;
    clearCells(comp);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto box = std::make_shared<item::itembox>();
            // Items run row by row: with 3 columns, row 1 and column 1 take part 2 + 1 + 3 = 6.
            box->setNonpareilByXml(parts[static_cast<size_t>(2 + c + r * columns)]);
            box->setPosition(c * kItemCell, r * kItemCell);
            comp->addChild(box);
        }
    }
}

void LuaDialog::fillList(const std::shared_ptr<K3Component>& comp, const std::vector<std::string>& parts) {
    if (parts.size() < 3) return;
    const int columns = rt::parseIntLenient(parts[0]);
    const int rows = rt::parseIntLenient(parts[1]);
    // The template is a panel of the dialog, named by the third part; without it the list keeps
    // its present cells.
    const auto tpl = getPanel(rt::parseIntLenient(parts[2]));
    if (!tpl || columns < 0 || rows < 0 ||
        static_cast<int64_t>(columns) * rows != static_cast<int64_t>(parts.size()) - 3)
        return;
    clearCells(comp);
    const auto* before = filling_;
    filling_ = comp.get();
    // Puts filling_ back on every way out, also when a cell's command throws a TypeError;
    // otherwise later bindings would be noted under this container.
    struct Restore {
        const K3Component*& slot;
        const K3Component* value;
        ~Restore() { slot = value; }
    } restore{filling_, before};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto cell = paramsAdd(tpl, parts[static_cast<size_t>(3 + c + r * columns)]);
            // The cell's own size is the step, read after its commands have run and cut to whole
            // units.
            cell->setPosition(static_cast<int>(c * cell->width()), static_cast<int>(r * cell->height()));
            comp->addChild(cell);
        }
    }
}

std::shared_ptr<K3Panel> LuaDialog::paramsAdd(const std::shared_ptr<K3Panel>& k3p, const std::string& params) {
    auto cell = std::make_shared<K3Panel>();
    cell->clone(k3p);
    // The copy is shown even where the template itself is hidden.
    cell->setVisible(true);
    // "5&1&0&Sword@6&0&7&buy(3)" writes "Sword" into label 5 and binds the call to button 6, both
    // looked up within this cell.
    for (const auto& piece : rt::split(params, "@")) luaViewManager(piece, cell);
    return cell;
}

void LuaDialog::onClick(rt::Event& e) {
    const auto comp = e.currentTargetAs<K3Component>();
    if (!comp) return;
    const rt::Value& data = comp->getExtendData();
    if (!data.isObject()) return;
    const rt::Value vo = data.get("vo");
    if (!vo.isObject()) return;
    const std::string index = vo.get("comp_index").toString();
    // The cell form of the key is tried first, then the plain index used by the dialog's own
    // components.
    auto it = handleLst.find(vo.get("comp_body").toString() + "_" + index);
    if (it == handleLst.end()) it = handleLst.find(index);
    if (it == handleLst.end()) return;
    const auto keep = std::static_pointer_cast<LuaDialog>(shared_from_this());
    // A copy, because Close or a sent call may change handleLst during the loop; keep likewise
    // holds the dialog alive after Close.
    const std::vector<std::string> texts = it->second;
    for (const auto& text : texts) {
        // This word is handled here and not sent. The loop goes on after it, so texts bound behind
        // it are still sent.
        if (text == "luacloseui") {
            Close();
        } else {
            // "^" stands for the back-quote in a bound text: "a^1" is sent as "a`1".
            lua::LuaScript::sendLuaPack(rt::replaceAll(text, "^", "`"), "");
        }
    }
}

namespace {

// A server-described window of the role, shown or not.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::LuaDialog", [] {
        // The local reference keeps the dialog alive until Close returns, even when
        // releaseInstance empties the static on the way.
        if (const auto d = LuaDialog::instance()) d->Close();
    });

}  // namespace

}  // namespace ui
