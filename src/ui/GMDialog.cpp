/*
 * Turns the console's buttons and edit fields into text commands beginning with "@", which travel
 * as chat messages. LoadokInit adds a free input line with its own button and connects the
 * layout's controls; onButton then picks the command by the button's id, reads the fields it needs
 * and shows a notice for most of them. Commands pass through sendMsg, which checks the text before
 * chatLine builds and sends the message. The selected currency box and the invincibility record
 * are the state kept between touches.
 */
#include "ui/GMDialog.h"

#include <algorithm>

#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Edit.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui {

namespace {

// The buttons LoadokInit connects to onButton. An id needs both an entry here and a case in that
// switch; with only one of them the touch has no effect.
constexpr int kButtons[] = {47, 54, 61, 68, 75, 82, 103, 105, 107, 113, 118, 120, 129, 131, GMDialog::kCloseBtn};

struct Currency {
    int box;
    int type;
    const char* name;
};
// Links each currency checkbox to the type number sent and the name shown in the notice. The first
// row is also the fallback when the selected box is not in the table.
constexpr Currency kCurrencies[] = {{87, 0, "金币"}, {88, 2, "元宝"}, {89, 3, "绑定元宝"}, {90, 4, "绑定金币"}};

}  // namespace

GMDialog::GMDialog() : SingletonDialog("gm", kFromLayout) {}

void GMDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    input = std::make_shared<component::K3Edit>();
    input->setWidth(width());
    input->setHeight(30);
    // The input line lies just above the window's top edge, hence the negative y; its button sits
    // higher still, near the right side.
    input->setPosition(0, -30);
    btn = std::make_shared<component::K3Button>();
    // The button made in code borrows the picture of layout button 47, and goes without when the
    // layout lacks that button.
    if (const auto look = getButton(47)) btn->setBgImage(look->getImageURL(), "1,11,21,31", true);
    btn->setPosition(width() - 120, -58);
    addChild(input);
    addChild(btn);
    btn->addActionListener(rt::fn(this, &GMDialog::onSendInput));
    for (const int id : kButtons)
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &GMDialog::onButton));
    // One currency is selected from the start, so the gold command has a type before any box is
    // touched.
    m_cGoldTypeCB = getCheckbox(kFirstCurrency);
    if (m_cGoldTypeCB) m_cGoldTypeCB->setSelected(true);
    for (int id = kFirstCurrency; id <= kLastCurrency; ++id)
        if (auto box = getCheckbox(id)) box->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &GMDialog::onGoldType));
    if (auto cover = getPanel(kCover)) cover->setTouchable(false);
}

// A control missing from the layout reads as an empty text, so callers treat it like a field left
// blank.
std::string GMDialog::field(int id) const {
    const auto e = getEdit(id);
    return e ? e->text() : std::string();
}

void GMDialog::clear(int id) {
    if (auto e = getEdit(id)) e->setText("");
}

void GMDialog::notice(const std::string& text) {
    tipmsg::setServerGlobalStringMsg(text, 6, std::static_pointer_cast<component::K3Dialog>(sharedAs<GMDialog>()));
}

void GMDialog::chatLine(const std::string& text) {
    MsgDefines::AvatarMsgs::ChatMessageEnDecoder m;
    m.SetValue("btChatType", MsgDefines::AvatarMsgs::ChatMessageEnDecoder::CHAT_TYPE_LASTTIME);
    m.SetValue("btCountryInfoId", 1);
    m.SetValue("dwSrcOnlyId", Kelb_Main::dwUserOnlyId());
    m.SetValue("szName", Kelb_Main::szName);
    m.SetValue("dwSendTime", 0);
    m.setString(text);
    m.send();
    m.Clear();
}

void GMDialog::sendMsg(const std::string& text) {
    if (text.empty()) return notice("请输入文字后再发送!");
    // The length is counted in UTF-16 units, not bytes, so a Chinese character from the basic
    // plane counts as one although it takes three bytes in UTF-8.
    if (rt::utf16Length(text) > static_cast<size_t>(kMaxLine)) return notice("聊天超出最大字数!");
    chatLine(text);
}

// Wraps a script call as a chat command: qinallquest() is sent as @dolua call="qinallquest()". It
// goes through sendMsg, so the wrapping counts towards the line's maximum length.
void GMDialog::onsenddolua(const std::string& call) { sendMsg("@dolua call=\"" + call + "\""); }

void GMDialog::onSendInput(rt::Event&) {
    if (!input) return;
    chatLine(input->text());
    input->setText("");
}

// The id field wins over the name field, and with both empty nothing is sent and the fields stay
// as typed. An empty count is left out of the command. Id 1001 with count 5 gives "@makeitem
// baseid=1001 count=5".
void GMDialog::makeItem(int idEdit, int nameEdit, int countEdit, const char* command, const char* idKey,
                        const char* missing, const char* done) {
    std::string line = command;
    if (const std::string id = field(idEdit); !id.empty()) {
        line += std::string(" ") + idKey + "=" + id;
    } else if (const std::string name = field(nameEdit); !name.empty()) {
        line += " name=" + name;
    } else {
        return notice(missing);
    }
    if (const std::string count = field(countEdit); !count.empty()) line += " count=" + count;
    sendMsg(line);
    for (const int id : {idEdit, nameEdit, countEdit}) clear(id);
    notice(done);
}

void GMDialog::onGoldType(rt::Event& e) {
    const auto box = e.currentTargetAs<component::K3CheckBox>();
    if (!box) return;
    // The boxes behave like radio buttons. A touch on the box already chosen selects it again, so
    // the choice cannot be emptied; a touch on another one deselects the old box first.
    if (box == m_cGoldTypeCB) {
        box->setSelected(true);
        return;
    }
    if (m_cGoldTypeCB) m_cGoldTypeCB->setSelected(false);
    m_cGoldTypeCB = box;
    box->setSelected(true);
}

void GMDialog::onButton(rt::Event& e) {
    const auto b = e.currentTargetAs<component::K3Button>();
    if (!b) return;
    switch (b->ID()) {
    case 47:
        return makeItem(44, 84, 46, "@makeitem", "baseid", "请输入物品ID或者物品名称!", "请求添加物品");
    case 54:
        return makeItem(51, 86, 53, "@makemon", "id", "请输入怪物ID或者怪物名称!", "请求添加怪物");
    case 61: {
        // Finds the currency by the selected box's id: box 88 with 500 typed in field 60 sends
        // "@gold gold=500 type=2".
        const int box = m_cGoldTypeCB ? m_cGoldTypeCB->ID() : kFirstCurrency;
        const auto c = std::find_if(std::begin(kCurrencies), std::end(kCurrencies), [box](const Currency& c) { return c.box == box; });
        const Currency& cur = c == std::end(kCurrencies) ? kCurrencies[0] : *c;
        sendMsg("@gold gold=" + field(60) + " type=" + std::to_string(cur.type));
        return notice(std::string("请求添加") + cur.name);
    }
    case 68:
        onsenddolua("cesi_shuxingxitong(" + field(65) + ")");
        return notice("请求设置功勋");
    case 75:
        onsenddolua("__a__zengjia_quest2(1," + field(72) + ")");
        return notice("请求调度任务");
    case 82:
        onsenddolua("qinallquest()");
        return notice("请求清除任务");
    case 103:
        sendMsg("@clearitem");
        return notice("已清空");
    case 105:
        sendMsg("@wd");
        // The command carries no on or off value, so the console keeps its own record, flipped
        // with each touch, to choose the notice.
        m_bIsInvincible = !m_bIsInvincible;
        return notice(m_bIsInvincible ? "无敌开启" : "无敌关闭");
    case 107:
        sendMsg("@level lvl=" + field(109));
        return clear(109);
    case 113: {
        const std::string typed = field(112);
        const int v = rt::parseIntLenient(typed, 10);
        // The rate is kept between 0 and 100: an empty field or "-3" gives "0", "150" gives "100"
        // and "30" is sent as typed. The notice follows from the result, "0" meaning switched off.
        const std::string rate = typed.empty() || v <= 0 ? "0" : v > 100 ? "100" : typed;
        sendMsg("@ms rate=" + rate);
        clear(112);
        return notice(rate == "0" ? "秒杀关闭" : "秒杀开启");
    }
    case 118: {
        const std::string map = field(117);
        if (map.empty()) return notice("请输入底图ID");
        sendMsg("@move mapid=" + map);
        // The travel is built from numbers only: a typed back-quote cannot add fields to it.
        const auto whole = [this](int id) { return std::to_string(rt::parseIntLenient(field(id), 10)); };
        // Follows the move command with a local script call whose fields are the map and the
        // numbers from fields 117, 133 and 135. Only the map field is cleared afterwards, so the
        // other two remain for the next move.
        lua::LuaScript::excuteScript("findpoint`" + whole(117) + "`" + whole(133) + "`" + whole(135), false);
        return clear(117);
    }
    case 120:
        return onsenddolua("__a__GM_taozhuanghuoqu(1,1)");
    case 129: {
        const std::string type = field(126);
        const std::string value = field(123);
        if (type.empty()) return notice("请输入属性类型");
        if (value.empty()) return notice("请输入属性值");
        onsenddolua("__a__GM_shuxingtianjia(1," + type + "," + value + ")");
        clear(126);
        clear(123);
        return notice("请求增加属性");
    }
    case 131:
        // Switches the statistics display of the running Starling instance; no command is sent.
        if (auto* s = starling::core::Starling::current()) s->setShowStats(!s->showStats());
        return;
    case kCloseBtn:
        return onClose();
    default:
        return;
    }
}

void GMDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<GMDialog>()));
}

void GMDialog::dispose() {
    if (isDisposed()) return;
    // The input line and its button were created by this class, so they are detached and disposed
    // here, before the base class takes down the rest. Either may be null when the window goes
    // before its layout was loaded.
    for (const auto& c : {std::static_pointer_cast<component::K3Component>(btn), std::static_pointer_cast<component::K3Component>(input)}) {
        if (!c) continue;
        if (auto* parent = c->parent()) parent->removeChild(c.get());
        c->dispose();
    }
    btn.reset();
    input.reset();
    SingletonDialog::dispose();
}

namespace {

// The console's record of the role's invincibility; the next role starts without.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::GMDialog invincibility", [] {
        // The flag is static and outlives the window, so closing the console does not reset it;
        // this callback does. It is registered by the constant's initialiser, which is the
        // constant's only purpose.
        GMDialog::m_bIsInvincible = false;
    });

}  // namespace

}  // namespace ui
