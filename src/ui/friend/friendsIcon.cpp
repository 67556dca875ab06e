/*
 * Fills a card cloned from the layout with one recommended player and reports a press of its
 * button. clone finds the controls and must run before setInfo, which writes into them. A portrait
 * already in the asset manager is shown at once; otherwise the card joins a waiting list shared by
 * all cards, and the end of the load serves everyone on it. The owner sets handle to receive the
 * player's id and name.
 */
#include "ui/friend/friendsIcon.h"

#include <algorithm>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/SafePath.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/K3Filter.h"

namespace ui::friend_ {

namespace {

constexpr int kOuter = 27;
constexpr int kInner = 17;
constexpr int kFace = 10;
constexpr int kHead = 14;
constexpr int kLevel = 15;
constexpr int kName = 13;
constexpr int kHidden = 22;
constexpr int kButton = 18;

[[noreturn]] void missing(int id) {
    throw rt::Error("layout \"Addfriendsdialog\": the card lacks control " + std::to_string(id));
}

// Hands the control back when it exists, so lookups can be chained through nested panels; a gap in
// the layout throws here with the control's number instead of failing later on a null pointer.
template <class T>
std::shared_ptr<T> need(const std::shared_ptr<T>& c, int id) {
    if (!c) missing(id);
    return c;
}

}  // namespace

std::shared_ptr<friendsIcon> friendsIcon::make(const std::shared_ptr<component::K3Component>& tpl, int /*unused*/) {
    auto card = std::make_shared<friendsIcon>();
    card->clone(tpl);
    return card;
}

void friendsIcon::clone(const std::shared_ptr<component::K3Component>& tpl) {
    f_name.clear();
    // The base class copies the template's children first; the lookups below search that copy, so
    // they cannot come earlier.
    K3Panel::clone(tpl);
    const auto outer = need(getPanel(kOuter), kOuter);
    const auto inner = need(outer->getPanel(kInner), kInner);
    const auto face = need(inner->getPanel(kFace), kFace);
    headIcon = need(face->getPanel(kHead), kHead);
    lvLab = need(face->getLabel(kLevel), kLevel);
    nameLab = need(face->getLabel(kName), kName);
    // Panel 22 is optional, unlike the controls fetched through need: a template without it is
    // accepted.
    if (auto hidden = getPanel(kHidden)) hidden->setVisible(false);
    lvLab->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    need(inner->getButton(kButton), kButton)->addActionListener(rt::fn(this, &friendsIcon::_ontouch));
}

std::optional<std::string> friendsIcon::portraitFile(const std::string& key) {
    return rt::safeRelative("assets/icon/face/friend_icon_" + key + ".png");
}

void friendsIcon::setInfo(StructDef::stFindYiJianResult& info) {
    if (!headImage) headImage = std::make_shared<starling::display::Image>();
    const int64_t level = rt::toInt64Saturated(info.GetValue("dwLevel").toNumber());
    const auto id = info.GetValue("_int64");
    // An id that did not arrive as bytes becomes 0.
    f_id = id.isBytes() ? starling::utils::BaseFunctions::Int64toLoDword(*id.asBytes()) : 0;
    f_name = info.GetValue("szName").toString();
    const int job = info.GetValue("btJob").toInt();
    const int sex = info.GetValue("btSex").toInt();
    nameLab->setText(f_name);
    lvLab->setText(std::to_string(level));

    // With sex 1 the key equals the job; with sex 2 it is three higher. Job 2 gives "2" for sex 1
    // and 2 + (2 - 1) * 3 = "5" for sex 2.
    const std::string key = std::to_string(job + (sex - 1) * 3);
    const std::string name = "friend_icon_" + key;
    // The old texture goes first, so a card filled again does not show the previous player's
    // portrait while the new one loads or if it fails.
    headImage->setTexture(nullptr);
    if (auto t = starling::utils::AssetManager::getme()->getTexture(name)) {
        showPortrait(t);
        return;
    }
    if (const auto file = portraitFile(key)) waitForPortrait(name, *file);
}

void friendsIcon::showPortrait(const std::shared_ptr<starling::textures::Texture>& t) {
    // A load can end after the card was disposed, when headImage is already gone.
    if (isDisposed() || !headImage || !headIcon) return;
    headImage->setTexture(t);
    headIcon->addChild(headImage);
}

// One map for all cards, keyed by texture name. The pointers are weak, so waiting for a portrait
// does not keep a closed window's cards alive.
std::map<std::string, std::vector<std::weak_ptr<friendsIcon>>>& friendsIcon::waiting() {
    static std::map<std::string, std::vector<std::weak_ptr<friendsIcon>>> cards;
    return cards;
}

void friendsIcon::waitForPortrait(const std::string& name, const std::string& file) {
    // Every card waiting for the portrait takes it when its one load ends; a card disposed first
    // is skipped. A load is started when no living card waits for that portrait yet.
    auto& cards = waiting()[name];
    // Tested before this card is added; afterwards the card would count itself and no load would
    // ever start.
    const bool loading = std::any_of(cards.begin(), cards.end(), [](const auto& w) { return !w.expired(); });
    cards.push_back(sharedAs<friendsIcon>());
    if (loading) return;
    const auto assets = starling::utils::AssetManager::getme();
    assets->enqueue(file);
    try {
        // The callback captures the texture name and no card, so it stays valid whatever happens
        // to the card that started the load.
        assets->loadQueue(rt::fn([name](double ratio) {
            if (ratio < 1) return;
            const auto it = waiting().find(name);
            if (it == waiting().end()) return;
            // The list is taken out and its entry erased before any card is touched, so a later
            // request for the same portrait begins with an empty list.
            const auto cards = std::move(it->second);
            waiting().erase(it);
            const auto t = starling::utils::AssetManager::getme()->getTexture(name);
            if (!t) return;
            for (const auto& w : cards)
                if (const auto card = w.lock()) card->showPortrait(t);
        }));
    } catch (const std::exception& e) {
        // Nothing loads here (no display yet): the card shows no portrait.
        assets->purgeQueue();
        // Without this the entry would still hold a living card, and later cards would wait for a
        // load that is not running.
        waiting().erase(name);
        rt::trace("[friendsIcon] portrait not loaded:", e.what());
    }
}

void friendsIcon::_ontouch(rt::Event&) {
    if (!handle) return;
    auto data = rt::DynamicObject::make();
    data->set("f_only", static_cast<double>(f_id));
    data->set("name", f_name);
    // A copy: the handler may close the window and dispose this card.
    const rt::Function h = handle;
    h(rt::Value(data));
}

void friendsIcon::dispose() {
    if (isDisposed()) return;
    // Dropped first, so a press during or after disposal finds no handler and _ontouch returns.
    handle = rt::Function();
    K3Panel::dispose();
    // The image is attached to headIcon only once a portrait was shown, so the card disposes it
    // itself rather than rely on the panel's children.
    if (headImage) {
        headImage->dispose();
        headImage.reset();
    }
}

}  // namespace ui::friend_
