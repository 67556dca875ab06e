/*
 * Connects the chat lines the client receives with what the player sees, and the player's input
 * with the messages sent. AddChat() files a line in the static store before any window is looked
 * for, so the store is the source from which refresh() can rebuild the lists at any time. Tabs,
 * store slots and channels share one index, and most lookups rest on that. The selected tab sets
 * m_nNowType, which SendChat() passes on to the sending channel. Two one-second stage listeners
 * drive the voice queue and the recording countdown; dispose() takes both off again.
 */
#include "ui/chatsystem/chatDialog.h"

#include <array>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/SessionScope.h"
#include "component/interfaces/IK3TabableComponent.h"
#include "creatures/MainPlayer.h"
#include "rt/Error.h"
#include "rt/RegExp.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "sdk/yaya/yayasdk.h"
#include "starling/core/Starling.h"
#include "starling/core/StageTimerData.h"
#include "starling/display/Stage.h"
#include "starling/events/Event.h"
#include "starling/events/K3ComponentMoveEvent.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/alertdialogmanager.h"
#include "ui/chatsystem/ChatLine.h"
#include "ui/chatsystem/chatMessage.h"
#include "ui/chatsystem/chatSetDialog.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stRelationAdd.h"
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"
#include "ui/otherEqinfoDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::chatsystem {

using Chat = MsgDefines::AvatarMsgs::ChatMessageEnDecoder;
using starling::events::Event;
using starling::events::TouchPhase;

namespace {

constexpr int kClose = 1;
constexpr int kTalk = 2;
constexpr int kSend = 3;
constexpr int kTabs = 4;
constexpr int kAllList = 10;
constexpr int kLineTemplate = 20;
constexpr int kIndicator = 24;
constexpr int kIndicatorAni = 25;
constexpr int kCountdown = 27;
constexpr int kSpareAni = 29;
constexpr int kInput = 30;
constexpr int kMenu = 35;
constexpr int kMenuPrivate = 36;
constexpr int kMenuEquip = 37;
constexpr int kMenuTeam = 38;
constexpr int kMenuGuild = 39;
constexpr int kMenuFriend = 40;
constexpr int kMenuBlacklist = 59;
constexpr int kPrivateTab = 43;
constexpr int kPrivateHint = 44;
constexpr int kKeyboardArea = 48;
constexpr int kVoiceArea = 49;
constexpr int kToVoice = 50;
constexpr int kSpareButton = 51;
constexpr int kToKeyboard = 52;
constexpr int kSettings = 54;
constexpr int kAllTabPanel = 55;
// The lists of tabs 1 to 5 and their channels.
constexpr std::array<int, 5> kTabLists = {16, 17, 18, 19, 46};
// The index is both the tab's index and the store slot, while kTabLists starts one later:
// CHAT_TYPE_PRIVATE is tab 5, slot 5 and kTabLists[4], list 46. A change of order here must be
// made in kTabLists and in the layout's tabs as well.
constexpr std::array<int, 6> kTabChannels = {Chat::CHAT_TYPE_LASTTIME, Chat::CHAT_TYPE_REFMSG, Chat::CHAT_TYPE_WORLD,
                                             Chat::CHAT_TYPE_CLAN,     Chat::CHAT_TYPE_GROUP,  Chat::CHAT_TYPE_PRIVATE};
constexpr int kSlideMs = 250;
constexpr int kRecordSeconds = 60;
// One less than kRecordSeconds, so a countdown of 60 minus the tick count ends at 1 and does not
// reach 0.
constexpr int kRecordTicks = 59;
// How far a finger may leave the talk button while recording, and move inside a touch sheet.
constexpr double kTalkMargin = 20;
constexpr double kSheetMove = 10;

// The store slot of a channel (1 to 5), or 0 for the others.
int slotOf(int type) {
    // Starts at 1 because index 0 stands for all channels, whose slot AddChat() fills by itself.
    for (size_t i = 1; i < kTabChannels.size(); ++i)
        if (kTabChannels[i] == type) return static_cast<int>(i);
    return 0;
}

std::string text(std::string_view section, int id) { return starling::utils::BdfManager::globalText(section, id); }

void notice(const std::string& msg) { tipmsg::setServerGlobalStringMsg(msg, 6); }


// Appends first and trims afterwards, so the newest line always stays: with kept at 100, the 101st
// line pushes out the oldest.
void file(std::deque<chatDialog::Entry>& slot, const chatDialog::Entry& e, size_t kept) {
    slot.push_back(e);
    while (slot.size() > kept) slot.pop_front();
}

starling::core::Starling* starlingNow() { return starling::core::Starling::current(); }

// The limit is read again at each call, so a lowered setting shortens a queue the next time an
// address is added to it.
void queue(std::deque<std::string>& q, const std::string& url) {
    q.push_back(url);
    while (q.size() > chatDialog::maxQueuedVoice()) q.pop_front();
}

}  // namespace

chatDialog::chatDialog() : SingletonDialog("chat", kFromLayout) {}

const std::deque<chatDialog::Entry>& chatDialog::slot(size_t index) {
    // A shared empty deque, so that an index past the last slot still gives a reference that stays
    // valid.
    static const std::deque<Entry> none;
    return index < msgs.size() ? msgs[index] : none;
}

size_t chatDialog::maxQueuedVoice() {
    const int n = rt::Settings::current().getInt("chat.maxQueuedVoice", 50);
    // Values below 1 count as 1. With a limit of 0, queue() would drop the very address it has
    // just added.
    return n < 1 ? 1 : static_cast<size_t>(n);
}

std::string chatDialog::getRealName(const std::string& name) {
    // The digits may be missing and each tag in the name goes, so "[12区]Ann" and "[区]Ann" both
    // become "Ann".
    static const rt::RegExp tag("\\[\\d*区\\]", "gi");
    return rt::replace(name, tag, "");
}

std::string chatDialog::cutLine(std::string text) {
    if (text.size() <= kLineBytes) return text;
    // The text is longer than kLineBytes here, so text[end] exists. UTF-8 continuation bytes have
    // the form 10xxxxxx: if a three-byte character fills bytes 4094 to 4096, end steps back from
    // 4096 to 4094 and the whole character goes. The mark is added after the cut, so the result
    // can be up to three bytes longer than kLineBytes.
    size_t end = kLineBytes;
    // Back to the first byte of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    text += kCutMark;
    return text;
}

// ---- filing ----

void chatDialog::AddChat(int type, const std::string& sender, const std::string& msg, const std::string& tager) {
    const Entry e{type, sender, msg, tager};
    file(msgs[0], e, kAllKept);
    // A type without a tab, such as a system line, has slot 0 here and is filed among all lines
    // only.
    if (const int s = slotOf(type)) file(msgs[static_cast<size_t>(s)], e, kChannelKept);
    // Without the window's layout (a tool without screens) the line is only filed.
    if (auto d = ifLaidOut()) d->addMessage(type, sender, msg, tager);
}

std::shared_ptr<component::K3ListBox> chatDialog::listOf(int type) const {
    if (type == Chat::CHAT_TYPE_LASTTIME) return getListBox(kAllList);
    const int s = slotOf(type);
    return s ? getListBox(kTabLists[static_cast<size_t>(s - 1)]) : nullptr;
}

void chatDialog::addMessage(int type, const std::string& sender, const std::string& msg, const std::string& tager) {
    // Room is made before the row is added, so the list holds at most kept rows afterwards. It is
    // a loop because refresh() fills a list from the larger store slot, and several old rows may
    // have to go at once.
    const auto fill = [&](const std::shared_ptr<component::K3ListBox>& list, int kept) {
        while (list->comCount() >= kept) list->removeContentsChildAt(0, true);
        if (auto line = std::dynamic_pointer_cast<chatMessage>(list->Addcom())) line->setMessage(type, sender, msg, list, tager);
    };
    if (auto all = getListBox(kAllList)) fill(all, kAllListKept);
    const int s = slotOf(type);
    if (s) {
        // A tab that is not built yet has no list, but nothing is lost: AddChat() has already
        // filed the line, and onComponentCreated() fills the new list from the store.
        if (auto list = listOf(type)) fill(list, kChannelListKept);
    }
    if (s || type == Chat::CHAT_TYPE_SYSTEM) sendcontrol(type, sender, msg, tager);
}

void chatDialog::sendcontrol(int type, const std::string& sender, const std::string& msg, const std::string& tager) {
    const auto hud = control::instance();
    // Without a main screen there is no strip to write to; centre notices never go there.
    if (!hud || type == Chat::CHAT_TYPE_CENTER) return;
    const auto& mp = Game::_mainPlayer();
    const bool own = mp && sender == mp->m_szName();
    // The player's own private lines stay off the strip.
    if (type == Chat::CHAT_TYPE_PRIVATE && own) return;
    hud->onsetChatTip(chatLine({type, sender, msg, tager}, ChatPlace::Strip).str());
}

void chatDialog::refresh() {
    // The lists are put in slot order, list 10 first and then those of kTabLists, so that lists[s]
    // always shows slot s. Tabs not built yet leave a null entry, which the loops below skip.
    std::array<std::shared_ptr<component::K3ListBox>, 6> lists{getListBox(kAllList)};
    for (size_t i = 0; i < kTabLists.size(); ++i) lists[i + 1] = getListBox(kTabLists[i]);
    for (const auto& l : lists)
        if (l) l->Clear(false);
    for (size_t s = 0; s < lists.size(); ++s) {
        const auto& list = lists[s];
        if (!list) continue;
        for (const Entry& e : slot(s)) {
            if (e.type == Chat::CHAT_TYPE_CENTER) continue;
            // No list is handed to setMessage() here, unlike in addMessage(); the lists are
            // scrolled to their end once, after all rows are in.
            if (auto line = std::dynamic_pointer_cast<chatMessage>(list->Addcom()))
                line->setMessage(e.type, e.sender, e.msg, nullptr, e.tager);
        }
    }
    for (const auto& l : lists)
        if (l) l->ScrollToEnd();
}

void chatDialog::clearStore() {
    for (auto& s : msgs) s.clear();
}

void chatDialog::clear() {
    // The store must be emptied first, since refresh() would otherwise fill the lists again with
    // the old lines.
    clearStore();
    refresh();
    if (auto hud = control::instance()) hud->clearChat();
}

void chatDialog::clearAllRecords() {
    if (auto all = getListBox(kAllList)) all->Clear(false);
    for (int id : kTabLists)
        if (auto l = getListBox(id)) l->Clear(false);
    clearStore();
}

void chatDialog::msgtoEnd() {
    if (auto all = getListBox(kAllList)) all->ScrollToEnd();
}

// ---- building, showing and hiding ----

void chatDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    requireControl<component::K3Edit>(kInput, "edit")->setFilter(true);
    auto talk = requireControl<component::K3Button>(kTalk, "button");
    talk->setEnabled(false);
    talk->addEventListener(Event::TOUCH, rt::fn(this, &chatDialog::onRecord));
    auto tabs = requireControl<component::K3Tab>(kTabs, "tab");
    tabs->addEventListener(Event::TABSELECTED, rt::fn(this, &chatDialog::onSelect));
    tabs->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &chatDialog::onComponentCreated));
    auto tpl = requireControl<component::K3Panel>(kLineTemplate, "panel");
    // Only list 10 gets its row template here. The lists of the other tabs get theirs in
    // onComponentCreated(), when their page is built.
    requireControl<component::K3ListBox>(kAllList, "listbox")->setTemplateClass<chatMessage>(tpl);
    // All the menu buttons share one handler, which tells them apart by their ID. The blacklist
    // button below is optional in the layout, so it is looked up and checked instead.
    for (int id : {kMenuPrivate, kMenuEquip, kMenuTeam, kMenuGuild, kMenuFriend})
        requireControl<component::K3Button>(id, "button")->addActionListener(rt::fn(this, &chatDialog::_ontargetOperation));
    if (auto b = getButton(kMenuBlacklist)) b->addActionListener(rt::fn(this, &chatDialog::_ontargetOperation));
    for (int id : {kIndicatorAni, kSpareAni})
        if (auto a = getAnimation(id)) a->stop();
    // The line template is only copied for the rows and is never shown itself.
    for (int id : {kMenu, kIndicator, kLineTemplate, kPrivateHint})
        if (auto c = getComponent(id)) c->setVisible(false);
    const std::pair<int, void (chatDialog::*)(rt::Event&)> actions[] = {{kClose, &chatDialog::onCloseButton},
                                                                          {kSend, &chatDialog::onSend},
                                                                          {kToVoice, &chatDialog::onChangevoice},
                                                                          {kToKeyboard, &chatDialog::onChangekeybroad},
                                                                          {kSettings, &chatDialog::onAutosetting}};
    for (const auto& [id, handler] : actions) requireControl<component::K3Button>(id, "button")->addActionListener(rt::fn(this, handler));
    if (auto p = getComponent(kKeyboardArea)) p->setVisible(true);
    if (auto p = getComponent(kVoiceArea)) p->setVisible(false);
    if (auto b = getComponent(kSpareButton)) b->setVisible(false);
    setNowTalkimg(Chat::CHAT_TYPE_REFMSG);
    // Set directly, so the sending channel stays as it was until the next SendChat() or
    // setPrivateChat().
    m_nNowType = Chat::CHAT_TYPE_REFMSG;
    addEventListener(starling::events::K3ComponentMoveEvent::MOVE_COMPLETE, rt::fn(this, &chatDialog::onMoveEnd));
    // Looks once a second for a waiting voice message; dispose() removes the listener.
    if (auto* s = starlingNow()) s->addStageEnterFrameListener(rt::fn(this, &chatDialog::onAutoAudio), 1000, -1);
}

void chatDialog::dispose() {
    if (isDisposed()) return;
    // Both listeners are bound to this window, so they come off before the base class tears it
    // down. The countdown is among them because the window can go while a recording still runs.
    if (auto* s = starlingNow()) {
        s->removeStageEnterFrameListener(rt::fn(this, &chatDialog::onAutoAudio));
        s->removeStageEnterFrameListener(rt::fn(this, &chatDialog::onRecordTimer));
    }
    SingletonDialog::dispose();
}

void chatDialog::addtexture() {
    if (auto atlas = starling::utils::AssetManager::getme()->getTextureAtlas("ui_chat")) {
        for (const std::string name : {"voice_message1", "voice_message"}) {
            // An existing first part means the cutting was done by an earlier call, so repeated
            // calls add nothing.
            if (atlas->getRegion(name + "_1")) continue;
            const auto r = atlas->getRegion(name + "_as");
            if (!r) continue;
            // Cuts the bubble picture into a left cap, a middle and a right cap, so that the
            // bubble can be widened without stretching its ends. A region 100 wide gives parts of
            // 20, 60 and 20; the picture must be wider than 40 for a middle to remain.
            atlas->addRegion(name + "_1", {r->x, r->y, 20, r->height});
            atlas->addRegion(name + "_2", {r->x + 20, r->y, r->width - 40, r->height});
            atlas->addRegion(name + "_3", {r->x + r->width - 20, r->y, 20, r->height});
        }
    }
    SingletonDialog::addtexture();
}

void chatDialog::setVisible(bool value) {
    // Showing always starts one width to the left and slides in, even if the window is already
    // open, which is why setPrivateChat() checks visible() first. Hiding takes effect at once; the
    // slide out belongs to onCloseButton().
    if (value) {
        setPosition(-width(), 0);
        moveto(0, 0, kSlideMs);
    }
    hideMenu();
    SingletonDialog::setVisible(value);
}

void chatDialog::hideMenu() {
    if (auto m = getComponent(kMenu)) m->setVisible(false);
}

void chatDialog::onCloseButton(rt::Event&) {
    // Only starts the slide. The window stays visible until onMoveEnd() finds it at its place
    // outside the left edge and hides it.
    moveto(static_cast<int>(-width()), static_cast<int>(y()), kSlideMs);
    hideMenu();
}

void chatDialog::onMoveEnd(rt::Event&) {
    // The event also comes at the end of the slide in, where x is 0 and the window has to stay.
    if (x() == -width()) setVisible(false);
}

// ---- tabs ----

void chatDialog::onSelect(rt::Event&) {
    const auto tabs = getTab(kTabs);
    if (!tabs) return;
    const int index = tabs->selectindex();
    // Tab 5 gives the private channel, for example; an index outside 0 to 5, such as -1 for no
    // selection, falls back to CHAT_TYPE_REFMSG.
    m_nNowType = index >= 0 && index < static_cast<int>(kTabChannels.size()) ? kTabChannels[static_cast<size_t>(index)]
                                                                               : Chat::CHAT_TYPE_REFMSG;
    setNowTalkimg(m_nNowType);
    hideMenu();
    if (auto p = getComponent(kAllTabPanel)) p->setVisible(index == 0);
}

void chatDialog::onComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::interfaces::IK3TabableComponent>(e.data.sharedObject());
    if (!page) return;
    const int index = page->tabidx();
    if (index >= 1 && index <= 5) {
        // The template has to be set before refresh() adds rows, because only rows that are
        // chatMessage objects get their text.
        if (auto list = getListBox(kTabLists[static_cast<size_t>(index - 1)]))
            list->setTemplateClass<chatMessage>(getPanel(kLineTemplate));
    }
    refresh();
}

void chatDialog::setNowTalkimg(int type) {
    auto hint = getLabel(kPrivateHint);
    if (!hint) return;
    // The four open channels hide the hint. The private channel shows it once there is a partner;
    // without one, and for other types such as all channels, the hint stays as it is.
    switch (type) {
        case Chat::CHAT_TYPE_WORLD:
        case Chat::CHAT_TYPE_REFMSG:
        case Chat::CHAT_TYPE_CLAN:
        case Chat::CHAT_TYPE_GROUP:
            hint->setVisible(false);
            break;
        case Chat::CHAT_TYPE_PRIVATE:
            if (!privateName.empty()) {
                using starling::utils::Markup;
                // The partner's name comes from outside and goes through Markup::text, unlike the
                // fixed words around it. Keep it that way, so that a name cannot bring its own
                // markup into the label.
                hint->setHtmlText(Markup::font("#cc33ff", Markup::trusted("您对")) +
                                  Markup::font("#00ccff", Markup::text(privateName) + Markup::trusted("\xEF\xBC\x9A")));
                hint->setVisible(true);
            }
            break;
        default:
            break;
    }
}

// ---- sending ----

void chatDialog::onSend(rt::Event&) {
    auto input = getEdit(kInput);
    if (!input) return;
    // The limit counts UTF-16 units: 60 Chinese characters of the basic plane pass, while an emoji
    // outside it takes two units, so 30 of those fill the line. Text that is too long stays in the
    // field for the player to shorten; sent text is cleared. SendChat() itself does not check the
    // length.
    const std::string t = input->text();
    if (t.empty()) {
        notice(text("system", 85));
        hideMenu();
    } else if (rt::utf16Length(t) <= kMaxSendChars) {
        SendChat(t);
        input->setText("");
        hideMenu();
    } else {
        notice(text("system", 84));
    }
}

void chatDialog::SendChat(const std::string& t) { SendChat(t, m_nNowType); }

void chatDialog::SendChat(const std::string& t, int channel) {
    // Comes first, so even an empty text or a console command changes the sending channel. A
    // channel of 0 is ignored: on the tab of all channels the text goes out on the channel used
    // last.
    set_m_nTempType(channel);
    if (t.empty() || runCommand(t)) return;
    Chat m;
    // Only a private line carries a target, the partner last set by setPrivateChat().
    if (m_nTempType() == Chat::CHAT_TYPE_PRIVATE) m.SetValue("szTargetName", privateName);
    m.SetValue("btChatType", m_nTempType());
    m.SetValue("btCountryInfoId", 1);
    m.SetValue("dwSrcOnlyId", Kelb_Main::dwUserOnlyId());
    m.SetValue("szName", Kelb_Main::szName);
    m.SetValue("dwSendTime", 0);
    m.setString(t);
    m.send();
    m.Clear();
}

void chatDialog::setPrivateChat(const std::string& name, const rt::Value& from) {
    // The channel and the partner are static and set before the window is looked for, so they hold
    // even when it has no layout yet.
    set_m_nTempType(Chat::CHAT_TYPE_PRIVATE);
    m_nNowType = Chat::CHAT_TYPE_PRIVATE;
    privateName = name;
    const auto d = ifLaidOut();
    if (!d) return;
    if (!d->visible()) d->setVisible(true);
    d->setNowTalkimg(Chat::CHAT_TYPE_PRIVATE);
    d->intoPrivate();
    // Only a value that can hold an object is cast to a dialog; the default empty value leaves
    // asker null and nothing is closed.
    const auto asker = from.isObject() || from.kind() == rt::Value::Kind::Instance ? from.instanceAs<component::K3Dialog>() : nullptr;
    if (asker && asker != control::instance()) control::getme()->ClosethisDialog(asker);
}

void chatDialog::intoPrivate() {
    if (auto b = getTabButton(kPrivateTab)) b->onClick();
}

// ---- the name menu ----

void chatDialog::Opencheck(const std::string& name) {
    m_strTargetName = name;
    const auto& mp = Game::_mainPlayer();
    // The menu offers actions on another player, so it does not open for an empty name or the
    // player's own.
    if (name.empty() || (mp && name == mp->m_szName())) return;
    if (auto m = getComponent(kMenu)) m->setVisible(true);
}

void chatDialog::_ontargetOperation(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3Button>();
    const int id = btn ? btn->ID() : 0;
    // A copy, so that the action keeps its name even if the member changes while the windows it
    // opens are at work.
    const std::string target = m_strTargetName;
    if (id == kMenuBlacklist) {
        // Only asks here. The entry is sent by addBlacklist() after the player confirms, with
        // m_strTargetName as it stands then.
        alertdialogmanager::setAlertDialog(nullptr, text("system", 243), text("system", 8),
                                           rt::fn(this, &chatDialog::addBlacklist), text("system", 9));
    } else if (!target.empty()) {
        switch (id) {
            case kMenuPrivate:
                setPrivateChat(target, rt::Value::null());
                // Index 5 is the private tab, the place of CHAT_TYPE_PRIVATE in kTabChannels.
                if (auto tabs = getTab(kTabs)) tabs->setSelectIndex(5, false);
                break;
            case kMenuEquip:
                otherEqinfoDialog::getme()->setotherid(target);
                break;
            case kMenuTeam:
                team::TeamStaticOp::invitePlayer(target);
                break;
            case kMenuGuild: {
                guild::MsgDef::stGlobalGuildInviteInter m;
                m.SetValue("szName", target);
                m.send();
                m.Clear();
                break;
            }
            case kMenuFriend: {
                friend_::MsgDef::stRelationAdd m;
                m.SetValue("btType", 0);
                m.SetValue("szName", target);
                m.send();
                m.Clear();
                break;
            }
            default:
                break;
        }
    }
    hideMenu();
}

void chatDialog::addBlacklist() {
    friend_::MsgDef::stRelationAdd m;
    // The same message as for adding a friend, which is sent with type 0; type 1 makes it a
    // blacklist entry.
    m.SetValue("btType", 1);
    m.SetValue("szName", m_strTargetName);
    m.send();
    m.Clear();
}

// ---- voice ----

void chatDialog::onChangevoice(rt::Event&) {
    if (auto p = getComponent(kKeyboardArea)) p->setVisible(false);
    if (auto p = getComponent(kVoiceArea)) p->setVisible(true);
}

void chatDialog::onChangekeybroad(rt::Event&) {
    if (auto p = getComponent(kKeyboardArea)) p->setVisible(true);
    if (auto p = getComponent(kVoiceArea)) p->setVisible(false);
}

void chatDialog::onAutosetting(rt::Event&) {
    auto s = chatSetDialog::getme();
    s->setVisible(!s->visible());
}

void chatDialog::onRecord(rt::Event& e) {
    using sdk::yaya::yayasdk;
    hideMenu();
    // Other events and touches that are not on this window end here, after the name menu has been
    // closed.
    const auto* te = dynamic_cast<const starling::events::TouchEvent*>(&e);
    const auto t = te ? te->getTouch(this) : nullptr;
    if (!t) return;
    const auto& phase = t->phase();
    if (phase == TouchPhase::HOVER) {
        nstatus = 2;
    } else if (phase == TouchPhase::BEGAN && nstatus != 1) {
        nstatus = 1;
        // The indicator and the countdown below start even without a voice login; only the calls
        // to the voice facade depend on it.
        if (yayasdk::logined) yayasdk::record(m_nNowType);
        if (auto p = getComponent(kIndicator)) p->setVisible(true);
        if (auto a = getAnimation(kIndicatorAni)) a->start();
        if (auto l = getLabel(kCountdown)) l->setText(starling::utils::sprintf(text("system", 86), kRecordSeconds));
        if (auto* s = starlingNow()) s->addStageEnterFrameListener(rt::fn(this, &chatDialog::onRecordTimer), 1000, kRecordTicks);
    } else if (phase == TouchPhase::MOVED && nstatus == 1 && !isInTouchSheet()) {
        const auto talk = getButton(kTalk);
        if (!talk) return;
        // The bounds are taken in stage coordinates to match the touch's global position. With the
        // button's top at 500, a finger at y 480 still records and one at 479 has left.
        const auto b = talk->getBounds(stage());
        const double gx = t->globalX(), gy = t->globalY();
        if (gx >= b.left() - kTalkMargin && gx <= b.right() + kTalkMargin && gy >= b.top() - kTalkMargin &&
            gy <= b.bottom() + kTalkMargin)
            return;
        // Idle from here on, so later moves and the end of the same touch do not stop the
        // recording a second time.
        nstatus = 0;
        if (yayasdk::logined) {
            // Leaving over the top throws the recording away; leaving by another side finishes it
            // like letting go. The top is tested first, so a finger that leaves diagonally upwards
            // also cancels.
            if (gy < b.top() - kTalkMargin) yayasdk::cancelrecord();
            else yayasdk::stoprecord();
        }
        endIndicator();
    } else if (phase == TouchPhase::MOVED && nstatus == 1) {
        // Inside a touch sheet the button's bounds are not used: the finger's movement, in the
        // parent's coordinates, decides, and the recording is then finished and never cancelled.
        const auto move = t->getMovement(parent());
        if (move.x > kSheetMove || move.y > kSheetMove) {
            nstatus = 0;
            if (yayasdk::logined) yayasdk::stoprecord();
            endIndicator();
        }
    } else if (phase == TouchPhase::ENDED && nstatus == 1) {
        nstatus = 0;
        if (yayasdk::logined) yayasdk::stoprecord();
        endIndicator();
    }
}

void chatDialog::endIndicator() {
    if (auto p = getComponent(kIndicator)) p->setVisible(false);
    if (auto a = getAnimation(kIndicatorAni)) a->stop();
    // Also takes off a countdown that has not used up its ticks, so it cannot go on into the next
    // recording.
    if (auto* s = starlingNow()) s->removeStageEnterFrameListener(rt::fn(this, &chatDialog::onRecordTimer));
}

void chatDialog::onRecordTimer(const std::shared_ptr<starling::core::StageTimerData>& data) {
    if (!data) return;
    if (auto l = getLabel(kCountdown)) l->setText(starling::utils::sprintf(text("system", 86), kRecordSeconds - data->currentCount));
}

void chatDialog::AddAutoPlayAudio(const std::string& url, int type) {
    // While no settings are there, or when the channel's automatic playing is off, the address is
    // dropped and not kept for later. Private voice messages are never queued.
    const auto& s = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    if (!s) return;
    if (type == Chat::CHAT_TYPE_REFMSG && s->boAutoNearspeak()) queue(m_cAudioUrlArrNear, url);
    else if (type == Chat::CHAT_TYPE_WORLD && s->boAutoWroldspeak()) queue(m_cAudioUrlArrWrold, url);
    else if (type == Chat::CHAT_TYPE_CLAN && s->boAutoGuildspeak()) queue(m_cAudioUrlArrGuild, url);
    else if (type == Chat::CHAT_TYPE_GROUP && s->boAutoTeamspeak()) queue(m_cAudioUrlArrTeam, url);
}

void chatDialog::onAutoAudio(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (isPlayingAudio) return;
    const auto& s = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    if (!s) return;
    // The order is a priority: a team message waits until the three queues before it are empty or
    // switched off. A queue that is switched off keeps its addresses and goes on when it is
    // switched on again.
    const std::pair<bool, std::deque<std::string>*> queues[] = {{s->boAutoNearspeak(), &m_cAudioUrlArrNear},
                                                                 {s->boAutoWroldspeak(), &m_cAudioUrlArrWrold},
                                                                 {s->boAutoGuildspeak(), &m_cAudioUrlArrGuild},
                                                                 {s->boAutoTeamspeak(), &m_cAudioUrlArrTeam}};
    for (const auto& [on, q] : queues) {
        if (!on || q->empty()) continue;
        const std::string url = q->front();
        q->pop_front();
        // Marked as playing before the call, so that a flag reset from within playAudio() would
        // not be overwritten afterwards. While it is set, no further message starts.
        isPlayingAudio = true;
        sdk::yaya::yayasdk::stopAudio();
        sdk::yaya::yayasdk::playAudio(url);
        return;
    }
}

void chatDialog::stopAudio() {
    // The weak pointer is empty once the bubble is gone, and a bubble that is still held elsewhere
    // may already be disposed; both cases leave nothing to reset. isPlayingAudio is not changed
    // here.
    const auto bubble = nowAudioPanel.lock();
    if (!bubble || bubble->isDisposed()) return;
    bubble->setBgImage("voice_message", "1,2,3");
    // Id 29 is looked up inside the bubble and has nothing to do with the window's own animation
    // of the same number.
    if (auto a = bubble->getTyped<component::K3Animation>(29)) {
        a->stop();
        a->setBgImage("voice_speeker1", "1");
    }
}

namespace {

// The strip outlives the role, its lines and whisper partner do not.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::chatsystem::chatDialog records", [] {
        // A window that exists needs its lists emptied along with the store; without one the
        // static store is all there is. instance() is used so that ending a session does not
        // depend on the window having been opened.
        if (const auto d = chatDialog::instance()) {
            d->clearAllRecords();
        } else {
            chatDialog::clearStore();
        }
        // Otherwise the next role would start with the previous role's partner as the target of
        // its private lines.
        chatDialog::privateName.clear();
    });

}  // namespace

}  // namespace ui::chatsystem
