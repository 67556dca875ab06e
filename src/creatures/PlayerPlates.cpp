// The player's name plates (name, guild and exploit lines on the map's name layer) and its marks
// above them: the head-top icon, the drunkenness icon and the treasure box with its count-down.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Game.h"
#include "MsgProc_Guild.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "creatures/DrawNames.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "sdk/ljSdk.h"
#include "starling/display/Image.h"
#include "starling/text/TextField.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace creatures {

namespace {

using starling::display::Image;
using starling::text::TextField;
using starling::utils::AssetManager;
using Settings = ui::setting::MsgDef::stUserSettingsEndecoder;

constexpr uint32_t kBlue = 0x00CCFF;
constexpr uint32_t kRed = 0xFF5B24;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr const char* kMystery = "神秘人";
constexpr const char* kOwnerPrefix = "(rud)";

// The format's colour is white and the line's own colour is set on the field, so it can be changed
// later without a new format.
std::shared_ptr<TextField> plateField(double width, uint32_t color) {
    starling::text::TextFormat format("adobeblack_0", 16, 0xFFFFFF, starling::text::Align::CENTER,
                                      starling::text::Align::CENTER);
    auto tf = std::make_shared<TextField>(width, 66, "", format);
    tf->setColor(color);
    tf->setBatchable(true);
    return tf;
}

// Cuts the width to whole pixels; nameLocation centres the lines by these stored values and does
// not measure again.
int widthOf(TextField& tf) { return static_cast<int>(tf.width()); }

bool titlesBlocked() { return Settings::settinginfo()->boBlockplayerTitle(); }

// The own character's name, or none.
const std::string* ownName() {
    const auto& mp = Game::_mainPlayer();
    return mp ? &mp->m_szName() : nullptr;
}

// A picture of the "headch" package and atlas; both are marked as just used.
std::shared_ptr<starling::textures::Texture> headchTexture(const std::string& name) {
    static std::string url;
    if (url.empty()) packageUrl(url, "/uishow/", "headch");
    const auto& am = AssetManager::getme();
    auto t = am->loadSyncTexture(url, "headch", name, false, false, true, false);
    if (!t) return nullptr;
    if (auto atlas = am->getTextureAtlas("headch")) atlas->lastusetime = 0;
    t->lastusetime = 0;
    return t;
}

// Takes a mark off the player and lets it go.
void dropMark(std::shared_ptr<Image>& icon, bool dispose) {
    if (!icon) return;
    icon->removeFromParent(false);
    if (dispose) icon->dispose();
    icon->setTexture(nullptr);
    icon.reset();
}

// A line counts as shown by its visibility and text; whether it is on the map's layer is not
// asked.
bool lineShown(const std::shared_ptr<TextField>& tf) { return tf && tf->visible() && !tf->text().empty(); }

}  // namespace

// ---- the fields ----

const std::shared_ptr<TextField>& Player::m_GuildNameTF() {
    // The field is made on first use. Code that must not create one tests _GuildNameTF directly,
    // so players without a guild carry no field.
    if (!_GuildNameTF) _GuildNameTF = plateField(150, 0xFFFF66);
    return _GuildNameTF;
}

const std::shared_ptr<TextField>& Player::m_ExploitNameTF() {
    // Made on first use like the guild line, with _ExploitNameTF as the test that creates nothing.
    if (!_ExploitNameTF) _ExploitNameTF = plateField(160, 0xFFFFFF);
    return _ExploitNameTF;
}

void Player::addName() {
    // A disposed player's fields stay off the layer.
    if (isDisposed()) return;
    BaseCreature::addName();
    const auto map = gamemap::ins();
    if (_GuildNameTF && !_GuildNameTF->parent() && map) map->BaseCreatureName->addChild(_GuildNameTF);
    // A blocked or empty title only takes the field off the layer; the field itself is kept for a
    // later title.
    if (titlesBlocked() || m_szExploitName.empty()) {
        if (_ExploitNameTF) _ExploitNameTF->removeFromParent(false);
    } else if (!m_ExploitNameTF()->parent() && map) {
        map->BaseCreatureName->addChild(_ExploitNameTF);
    }
}

// Brings texts, stored widths and colour up to date. While the name is hidden only the name's text
// is replaced, and the guild and title lines keep what they had.
void Player::setNameImage() {
    BaseCreature::setNameImage();
    if (isDisposed()) return;
    const auto& tf = m_NameTF();
    const std::string* shown = &m_szName();
    static const std::string mystery = kMystery;
    if (isHideplayerName) {
        shown = &mystery;
    } else {
        // An existing field is written even with an empty text, which clears an old title, but an
        // empty title does not create a field. The guild line below follows the same rule.
        if (_ExploitNameTF || !m_szExploitName.empty()) {
            m_ExploitNameTF()->setText(m_szExploitName);
            m_ExploitNameTFWidth = widthOf(*_ExploitNameTF);
        } else {
            m_ExploitNameTFWidth = 0;
        }
        if (_GuildNameTF || !_m_szGuildName.empty()) {
            m_GuildNameTF()->setText(_m_szGuildName);
            m_GuildNameTFWidth = widthOf(*_GuildNameTF);
        } else {
            m_GuildNameTFWidth = 0;
        }
        tf->setColor(m_uNameColor);
    }
    // An unchanged text needs no new measuring. The colour has already been set above, so a change
    // of colour alone still takes effect.
    if (tf->text() == *shown) return;
    tf->setText(*shown);
    m_NameTFWidth = widthOf(*tf);
}

// Derives the name colour and friendArmy from the own character's fight mode. draw calls it each
// time, so the plates are only rebuilt when the colour has really changed.
void Player::setNameColor() {
    if (m_nType() == enumCreature::TYPE_MONSTERPLAYER) {
        m_uNameColor = kWhite;
        return;
    }
    const uint32_t old = m_uNameColor;
    const auto& mp = Game::_mainPlayer();
    const int mode = mp ? mp->m_nPKModel : enumCreature::PKMODEL_PEACEMODE;
    const bool own = mp && mp->szTmpID() == szTmpID();
    // Colour and friendArmy are set together, so that the name shown and the side stored agree.
    auto side = [&](bool same) {
        m_uNameColor = same ? kBlue : kRed;
        friendArmy = same;
    };
    if (mode == enumCreature::PKMODEL_GUILDMODE) {
        // An id below 1 means no guild, so two players without one do not count as allies; the
        // team mode treats groups alike.
        side(m_nGuildID >= 1 && mp && m_nGuildID == mp->m_nGuildID);
        // The own character is blue even without a guild. This changes the colour only, not
        // friendArmy.
        if (own) m_uNameColor = kBlue;
    } else if (mode == enumCreature::PKMODEL_TEAMMODE) {
        side(m_nGroupID >= 1 && mp && m_nGroupID == mp->m_nGroupID);
        if (own) m_uNameColor = kBlue;
    } else if (mode == enumCreature::PKMODEL_GUILDWARMODE) {
        // A player outside the war keeps the side of the last evaluation.
        if (m_nGuildWarID != 0) side(m_nGuildWarID == mp->m_nGuildWarID);
        if (own) m_uNameColor = kBlue;
        // Comes after the blue of the own character on purpose: outside the war that one is white
        // too.
        if (m_nGuildWarID == 0) m_uNameColor = kWhite;
    } else {
        m_uNameColor = kWhite;
        friendArmy = false;
    }
    if (m_uNameColor != old) setNameImage();
}

void Player::prefetchParts() const {
    BaseCreature::prefetchParts();
    // The raw pointers are read so that prefetching does not create the fields.
    prefetchObject(_GuildNameTF.get(), kPlacedBytes);
    prefetchObject(_ExploitNameTF.get(), kPlacedBytes);
}

// Settles which lines are visible, then places them around the draw position. With a draw y of 400
// and no shift, the name field lies at 230, the guild at 240, and the title at 225 above a guild
// or 240 without one.
void Player::nameLocation() {
    if (isDisposed()) return;
    const auto map = gamemap::ins();
    isHideGuild = map && map->hidePlayerGuild();
    isHideExploit = map && map->hidePlayerExploit();
    isHideplayerName = map && map->HidePlayerName();
    // The own character is recognised by name, and the map's hiding rules do not apply to it.
    if (const std::string* own = ownName(); own && *own == m_szName())
        isHideGuild = isHideExploit = isHideplayerName = false;
    const auto& tf = m_NameTF();
    const double dx = m_nDrawX, dy = m_nDrawY;
    // Writes a coordinate only when it differs, so a player standing still does not touch its
    // fields.
    auto place = [](TextField& f, double x, double y) {
        if (f.x() != x) f.setX(x);
        if (f.y() != y) f.setY(y);
    };
    const bool nameShown = !isHideplayerName;
    if (tf->visible() != nameShown) tf->setVisible(nameShown);
    // The lines stand over the bars, over the body's own head.
    const double s = platesShift();
    placeBars();
    place(*tf, dx - m_NameTFWidth / 2.0, dy - 170 + s);
    if (_GuildNameTF) {
        // Hiding the name hides the guild and title lines as well, as either would give the player
        // away.
        const bool v = nameShown && !isHideGuild;
        if (_GuildNameTF->visible() != v) _GuildNameTF->setVisible(v);
        if (_GuildNameTF->parent() && !_m_szGuildName.empty())
            place(*_GuildNameTF, dx - m_GuildNameTFWidth / 2.0, dy - 160 + s);
    }
    if (_ExploitNameTF) {
        const bool v = !titlesBlocked() && nameShown && !isHideExploit;
        if (_ExploitNameTF->visible() != v) _ExploitNameTF->setVisible(v);
        if (_ExploitNameTF->parent() && !m_szExploitName.empty())
            place(*_ExploitNameTF, dx - m_ExploitNameTFWidth / 2.0, dy - (_m_szGuildName.empty() ? 160 : 175) + s);
    }
    // The visible lines may have changed, and the height of the head-top icon depends on them, so
    // setShowTopIcon must place it anew.
    m_bHeadTopChange = true;
}

// ---- guild and title ----

void Player::set_m_szGuildName(const std::string& v) {
    if (v != _m_szGuildName) {
        _m_szGuildName = v;
        setNameImage();
        if (isMainPlayer()) {
            // The own character's guild is also reported to the platform records. An empty name is
            // sent as the default guild name, and the second record copies the value from the
            // first so both match.
            const auto& role = sdk::ljSdk::ljObj();
            role->set("partyName", v.empty() ? std::string(enumCreature::TYPE_DEFAUT_GUILDNMAE) : v);
            sdk::ljSdk::checkExtendData();
            anes::deviceInfo::deviceInfo::roleData()->set("partyName", role->get("partyName"));
            anes::deviceInfo::deviceInfo::checkExtendData();
        }
    }
    if (isDisposed()) return;
    // Without a guild the field leaves the layer but is kept for the next one.
    if (_m_szGuildName.empty()) {
        if (_GuildNameTF && _GuildNameTF->parent()) _GuildNameTF->removeFromParent(false);
    } else if (!m_GuildNameTF()->parent()) {
        if (auto map = gamemap::ins()) map->BaseCreatureName->addChild(_GuildNameTF);
    }
}

namespace {

// Gives null for id 0 and for an id without a guild record in the table; callers have to test the
// result.
std::shared_ptr<ui::guild::StructDef::stGSALLGuild> guildOf(int id) {
    if (id == 0) return nullptr;
    // The table is keyed by the unsigned guild id.
    return MsgProc_Guild::m_allGuildhash()
        ->get(rt::Value(static_cast<uint32_t>(id)))
        .instanceAs<ui::guild::StructDef::stGSALLGuild>();
}

bool ownsCastle(int guildId) {
    const auto& mp = Game::_mainPlayer();
    // An owner of 0 means that no guild holds the castle, so it must not match players whose guild
    // id is 0.
    return mp && mp->m_nGuildOwner != 0 && mp->m_nGuildOwner == guildId;
}

}  // namespace

void Player::changeGuildName() {
    const auto guild = guildOf(m_nGuildID);
    if (!guild) {
        set_m_szGuildName("");
        return;
    }
    // The owner mark becomes part of the stored name, for example "(rud)Wolf", so this has to run
    // again when the castle changes hands.
    set_m_szGuildName((ownsCastle(m_nGuildID) ? std::string(kOwnerPrefix) : std::string()) + guild->szGuildName());
}

// Gives the head-top icon of type 1 to a member of rank 3 in the owning guild. Any other member of
// a known guild gets -1, whichever type was set before, and setShowTopIcon then removes the icon.
// An unknown guild changes nothing.
void Player::checkisGuildOwner() {
    if (!guildOf(m_nGuildID)) return;
    if (ownsCastle(m_nGuildID) && m_nGuildMaster == 3) {
        m_nHeadtopType = 1;
        m_bHeadTopChange = true;
    } else {
        m_nHeadtopType = -1;
    }
}

void Player::set_m_nExploitlevel(int v) {
    // Levels may come with the job's hundred in front: for job 2, 205 becomes 5, while 7 gives a
    // negative offset and stays 7. The 64-bit subtraction cannot overflow, and the result is
    // capped to the int range.
    const int64_t offset = int64_t{v} - int64_t{m_nJob} * 100;
    _m_exploit = offset > 0 ? static_cast<int>(std::min<int64_t>(offset, INT32_MAX)) : v;
    if (_m_exploit != 0) {
        using starling::utils::BdfManager;
        m_szExploitName = BdfManager::globalText("exploitname" + std::to_string(m_nJob), _m_exploit);
        // The colour is kept as text in the table. Setting it here also creates the field that
        // setNameImage fills.
        m_ExploitNameTF()->setColor(rt::Value(BdfManager::globalText("exploitnameColor", _m_exploit)).toUint());
    } else {
        // A title taken away by the server leaves the plate.
        m_szExploitName.clear();
    }
    // setNameImage writes and measures the text; addName then attaches the field, or takes it off
    // when the title is empty.
    setNameImage();
    addName();
}

// ---- the head-top icon ----

bool Player::isExploitShow() const { return lineShown(_ExploitNameTF); }
bool Player::isGuildNameShow() const { return lineShown(_GuildNameTF); }
bool Player::isNameShow() const { return lineShown(_m_NameTF); }

// Puts the icon's lower edge above the lines that are visible. With guild and name shown, an icon
// 40 high goes to -130 - 40 = -170 plus the shift; with a single guild or name line it goes to
// -155.
void Player::setHeadTopY(int textureH) {
    const bool exploit = isExploitShow(), guild = isGuildNameShow(), name = isNameShow();
    int base = -145;
    if (exploit) base = guild ? -145 : -130;
    else if (guild) base = name ? -130 : -115;
    else if (name) base = -115;
    _headtopImg_icon->setY(base - textureH + platesShift());
}

// Runs on each draw but builds the icon only after a change. The change flag is cleared once the
// picture has arrived, so a missing picture is asked for again.
void Player::setShowTopIcon() {
    if (isDisposed()) return;
    if (m_nHeadtopType < 1) {
        dropMark(_headtopImg_icon, true);
        m_bHeadTopChange = false;
    } else if (m_bHeadTopChange) {
        static std::string name;
        name.assign("headtopIMG_");
        appendInt(name, m_nHeadtopType);
        if (auto t = headchTexture(name)) {
            m_bHeadTopChange = false;
            if (!_headtopImg_icon) {
                _headtopImg_icon = std::make_shared<Image>();
                addChild(_headtopImg_icon);
            }
            _headtopImg_icon->setTexture(t);
            _headtopImg_icon->setX(-t->width() / 2);
            setHeadTopY(static_cast<int>(t->height()));
        }
    }
    // Called in every case, so that a changed hiding setting works without a new icon.
    setHideHeadTop();
}

void Player::setHideHeadTop() {
    const auto map = gamemap::ins();
    isHideHeadTop = map && map->hidePlayerHeadTop();
    if (const std::string* own = ownName(); own && *own == m_szName()) isHideHeadTop = false;
    if (_headtopImg_icon) _headtopImg_icon->setVisible(!isHideHeadTop);
}

// ---- drunkenness ----

void Player::setShowWineIcon() {
    if (isDisposed()) return;
    const int t = m_nHeadwineType;
    if (t < 1) {
        // Ending the state also clears the start time, so the next one starts its animation
        // afresh.
        if (_winebuff_icon) {
            dropMark(_winebuff_icon, true);
            winmcstarttime = 0;
        }
        return;
    }
    static std::string name;
    name.assign("headbuffmc");
    appendInt(name, t);
    name += '_';
    const int now = rt::getTimer();
    if (_winebuff_icon && _winebuff_icon->texture()) {
        // Values below 1 are raised to 1, since both are divisors below.
        const int loop = winmcloop > 0 ? winmcloop : 1;
        const int frames = winemcframe > 0 ? winemcframe : 1;
        // The picture follows from the time passed: with 100 ms per picture and 4 pictures, 950 ms
        // give 9 % 4 = 1.
        appendInt(name, (rt::timerSpan(winmcstarttime, now) / loop) % frames);
        // If a picture is missing, the previous one stays on the icon.
        if (auto tex = headchTexture(name)) _winebuff_icon->setTexture(tex);
        return;
    }
    // The state opens with picture 1, and the animation takes over on the next call once that
    // picture is set.
    name += '1';
    auto tex = headchTexture(name);
    if (!tex) return;
    if (!_winebuff_icon) {
        _winebuff_icon = std::make_shared<Image>();
        addChild(_winebuff_icon);
    }
    _winebuff_icon->setTexture(tex);
    // Position and start time are set with the first picture only; later pictures just change the
    // texture. The icon is centred on x = 50, to the side of the body.
    _winebuff_icon->setX(50 - _winebuff_icon->width() / 2);
    _winebuff_icon->setY(-100);
    winmcstarttime = now;
}

// ---- the treasure box ----

void Player::setShowTbox() {
    if (isDisposed()) return;
    const auto map = gamemap::ins();
    // The map holds one treasure record, and it belongs to the player whose id it carries. The
    // pointer leads into the map's record and is not kept beyond this call.
    const gamemap::TreasureBox* box = map && map->m_tmpItm && map->m_tmpItm->dwid == szTmpID() ? &*map->m_tmpItm : nullptr;
    isShowTreasure = box != nullptr;
    if (!box) {
        if (_tboxIMG) {
            dropMark(_tboxIMG, false);
            if (_tboxCDs) {
                _tboxCDs->removeFromParent(true);
                _tboxCDs.reset();
            }
            // Forgetting the arrival makes the next box write its time at once.
            _tcd_arrival = -1;
        }
        return;
    }
    const int now = rt::getTimer();
    if (!_tboxIMG) _tboxIMG = std::make_shared<Image>();
    // The picture is asked for again while the icon has none.
    if (!_tboxIMG->texture()) {
        if (auto t = AssetManager::getme()->getTextureInAtlas("creature_atlas", "main_headicon1tiem_1")) {
            _tboxIMG->setTexture(t);
            _tboxIMG->setX(-t->width() / 2);
            _tboxIMG->setY(-200 + platesShift());
            addChild(_tboxIMG);
            _tbox_start = now;
            // The count-down is made together with the first picture, so until that arrives there
            // is none and the function ends below.
            if (!_tboxCDs) {
                starling::text::TextFormat format("msyh", 32, 0xFFFFFF, starling::text::Align::CENTER,
                                                  starling::text::Align::CENTER);
                _tboxCDs = std::make_shared<TextField>(250, 36, "", format);
                const std::vector<std::shared_ptr<rt::Object>> filters{starling::utils::K3Filter::ExploitNativeFilter()};
                _tboxCDs->setNativeFilters(&filters);
            }
            _tboxCDs->setIsHtmlText(true);
            _tboxCDs->setText("0:00");
            _tboxCDs->setX(-_tboxCDs->width() / 2);
            _tboxCDs->setY(-240 + platesShift());
            addChild(_tboxCDs);
        }
    }
    if (!_tboxCDs) return;
    // A new record for this carrier counts from its own arrival at once.
    // Readings of getTimer(): spans and the next redraw are taken across the wrap.
    if (rt::timerSpan(now, _tcd_Lasttime) >= 0 && _tcd_arrival == box->arrival) return;
    // The sum is made in 64 bits and then folded back to the timer's 32-bit range.
    _tcd_Lasttime = rt::toInt32(int64_t{now} + 1000);
    _tcd_arrival = box->arrival;
    // The record's time is in seconds and the timer counts milliseconds: a time of 90 with 25000
    // ms passed leaves 65, shown as "1:05".
    const double remaining = static_cast<double>(box->time) - rt::timerSpan(box->arrival, now) / 1000.0;
    // After the end the last text stays until the record leaves this player.
    if (remaining < 0) return;
    const int seconds = static_cast<int>(std::fmod(remaining, 60));
    std::string text = std::to_string(static_cast<int>(remaining / 60));
    text += seconds < 10 ? ":0" : ":";
    text += std::to_string(seconds);
    if (text != _tboxCDs->text()) _tboxCDs->setText(text);
}

// The name fields are removed and disposed but their pointers stay; addName and nameLocation keep
// them off the layer by returning early for a disposed player.
void Player::disposePlates() {
    if (_GuildNameTF) _GuildNameTF->removeFromParent(true);
    if (_ExploitNameTF) _ExploitNameTF->removeFromParent(true);
    dropMark(_headtopImg_icon, true);
    dropMark(_winebuff_icon, true);
    dropMark(_tboxIMG, true);
    if (_tboxCDs) _tboxCDs->removeFromParent(true);
    _tboxCDs.reset();
}

}  // namespace creatures
