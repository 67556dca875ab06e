/*
 * Creates, advances, draws and retires the magic effects on the map. Flying and locked effects
 * live in m_vMagicList as children of this sprite, ground effects in m_vGroundMagicList under
 * g_GroundMagicSprite. These lists own the effects; the two work arrays hold plain pointers into
 * them for the current drawing pass. UpdateMagic advances every effect, while drawMagic draws as
 * many as the frame's time allows and resumes there on the next call. Whatever disposes of an
 * effect must therefore keep its pointer out of the work arrays.
 */
#include "magicsystem/MagicManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "CreatureManager.h"
#include "Game.h"
#include "creatures/MainPlayer.h"
#include "rt/Clock.h"
#include "rt/Random.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/XmltoObject.h"
#include "rt/Convert.h"
#include "rt/Xml.h"

namespace magicsystem {

void MagicManager::InitMagicInfo() {
    if (m_boReady) return;
    // Set before the lookup, so a missing document is not searched for on every call. The sections
    // then stay unset and each row reads as undefined.
    m_boReady = true;
    const rt::Xml xml = starling::utils::AssetManager::getme()->getXml("magicinfo");
    if (xml.isNull()) return;
    setSections(starling::utils::XmltoObject(xml));
}

void MagicManager::setSections(const rt::Value& doc) {
    // Marks the tables as loaded here too, so a later InitMagicInfo() does not replace sections
    // handed in directly.
    m_boReady = true;
    m_MagicFlyInfoXml = doc.get("magicFly");
    m_MagicStartInfoXml = doc.get("magicStart");
    m_MagicBombInfoXml = doc.get("magicBomb");
    m_MagicGroundInfoXml = doc.get("magicGround");
    m_MagicLastInfoXml = doc.get("magicLast");
    m_MagicLockInfoXml = doc.get("magicLock");
}

// Anything but an object comes back as undefined, which text() reads as empty and number() as 0,
// so callers can chain them without tests.
rt::Value MagicManager::row(const rt::Value& section, std::string_view entry) {
    if (!section.isObject()) return rt::Value();
    rt::Value r = section.get(entry);
    return r.isObject() ? r : rt::Value();
}

rt::Value MagicManager::row(const rt::Value& section, int id) {
    // One key buffer: looking a row up makes no text.
    static std::string key;
    // Id 12 looks up "id_12". The buffer is shared by all calls, so this must not run on two
    // threads at once.
    key.assign("id_");
    key += std::to_string(id);
    return row(section, key);
}

std::string MagicManager::text(const rt::Value& row, std::string_view col) {
    if (!row.isObject()) return {};
    const rt::Value v = row.get(col);
    return v.isString() ? v.asString() : std::string();
}

int MagicManager::number(const rt::Value& row, std::string_view col) {
    const std::string t = text(row, col);
    return t.empty() ? 0 : rt::toInt32(rt::stringToNumber(t));
}

std::string MagicManager::blend(const rt::Value& row) {
    std::string b = text(row, "blend");
    return b.empty() ? std::string("normal") : b;
}

MagicManager::MagicManager() {
    // Neither this sprite nor the two layers it manages take part in touch handling, so effects do
    // not catch touches meant for what lies beneath.
    for (starling::display::Sprite* s : {static_cast<starling::display::Sprite*>(this), g_GroundMagicSprite.get(),
                                         g_LayerMagicSprite.get()}) {
        s->setTouchable(false);
        s->setTouchGroup(false);
    }
}

const std::shared_ptr<MagicManager>& MagicManager::getme() {
    static const auto instance = std::make_shared<MagicManager>();
    return instance;
}

namespace {

int nowMs() { return rt::getTimer(); }

// A value of the server's cells computed in 64 bits, held at the ends of the int range: a cell
// far off any map stays far off in its direction.
int clampedInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Cells are 56 by 40 pixels and the result is the middle of one: cell 3 gives x = 3 * 56 + 28 =
// 196 and y = 3 * 40 + 20 = 140.
int centreX(int cell) { return clampedInt(int64_t{cell} * 56 + 28); }
int centreY(int cell) { return clampedInt(int64_t{cell} * 40 + 20); }

const std::string& mainPlayerId() {
    static const std::string none;
    const auto& p = Game::_mainPlayer();
    return p ? p->szTmpID() : none;
}

}  // namespace

// The last step for flying and locked effects. One that is already finished after its setup is
// disposed of and null is returned, so callers have to expect null. Otherwise the first Update
// comes before addChild, so the effect has been updated once by the time it joins the display
// list.
std::shared_ptr<stMagicInfo> MagicManager::admit(const std::shared_ptr<stMagicInfo>& e) {
    if (e->nType == stMagicInfo::TYPE_FINISH) {
        stMagicInfo::disposeMagicinfo(e);
        return nullptr;
    }
    m_vMagicList.push_back(e);
    e->Update(nowMs());
    addChild(e);
    return e;
}

std::shared_ptr<stMagicInfo> MagicManager::CreateMagic(int nId, const std::string& stSourceId,
                                                       const std::string& stTargetId, int nTargetX, int nTargetY,
                                                       int nStartX, int nStartY, int nDir, int nDelay) {
    if (nId == 0) return nullptr;
    const int t = nowMs();
    // The same id is dropped within 200 ms of the last accepted one, unless the main player is the
    // source. After one at 1000, another at 1150 is refused and one at 1250 passes, because a
    // refused call does not renew the time.
    if (const auto it = magicdic.find(nId);
        it != magicdic.end() && rt::timerSpan(it->second, t) <= 200 && stSourceId != mainPlayerId())
        return nullptr;
    magicdic[nId] = t;
    auto e = stMagicInfo::getMagicInfo(nId);
    const rt::Value bomb = row(m_MagicBombInfoXml, nId);
    // A pattern's cells start no pattern of their own (a cell id naming its own pattern would
    // never end).
    if (!inComb_ && text(bomb, "isClonepcells") == "true") {
        const rt::Value data = rt::Value::newObject();
        data.set("islocalstart", !text(bomb, "islocalstart").empty());
        data.set("num", number(bomb, "num"));
        data.set("range", number(bomb, "range"));
        data.set("cellsid", number(bomb, "cellsid"));
        data.set("randomDelay", number(bomb, "randomDelay"));
        data.set("locals", text(bomb, "locals"));
        data.set("nId", nId);
        data.set("stSourceId", stSourceId);
        data.set("stTargetId", stTargetId);
        data.set("nTargetX", nTargetX);
        data.set("nTargetY", nTargetY);
        data.set("nStartX", nStartX);
        data.set("nStartY", nStartY);
        data.set("nDir", nDir);
        data.set("nDelay", nDelay);
        CreateCombMagic(data);
    }
    e->nSourceId = stSourceId;
    e->nTargetId = stTargetId;
    // A source creature that can be found sets the start at its drawn position, 60 pixels higher;
    // only without one do the caller's coordinates count.
    if (auto src = stSourceId.empty() ? nullptr : CreatureManager::Get(stSourceId)) {
        e->nStartX = static_cast<int>(src->m_nDrawX);
        e->nStartY = static_cast<int>(src->m_nDrawY - 60);
    } else {
        e->nStartX = nStartX;
        e->nStartY = nStartY;
    }
    e->nTargetX = nTargetX;
    e->nTargetY = nTargetY;
    // Added in 64 bits, because clock plus delay may pass the int range.
    e->m_nBeginProcessTime = rt::toInt32(int64_t{nowMs()} + nDelay);
    // A 0 in either coordinate means no target cell, and the pixel target is left as it was.
    if (nTargetX != 0 && nTargetY != 0) {
        e->nTargetPixelX = centreX(nTargetX);
        e->nTargetPixelY = centreY(nTargetY);
    }
    e->boDrawFabao = nId >= 21000 && nId <= 21100;
    if (nDelay > 0) e->setVisible(false);
    e->SetToFly();
    e->nDir = nDir;
    return admit(e);
}

// Unlike CreateMagic, this has no repeat limit, starts no pattern and uses the given start point
// without looking for the source creature. The pixel target is set for every cell, 0 included.
std::shared_ptr<stMagicInfo> MagicManager::CreateLockMagic(int nId, const std::string& stSourceId,
                                                           const std::string& stTargetId, int nTargetX,
                                                           int nTargetY, int nStartX, int nStartY, int nDir) {
    auto e = stMagicInfo::getMagicInfo(nId);
    e->nSourceId = stSourceId;
    e->nTargetId = stTargetId;
    e->nStartX = nStartX;
    e->nStartY = nStartY;
    e->nTargetPixelX = centreX(nTargetX);
    e->nTargetPixelY = centreY(nTargetY);
    e->nTargetX = nTargetX;
    e->nTargetY = nTargetY;
    e->SetToLock();
    e->nDir = nDir;
    return admit(e);
}

// Takes an effect out of both work arrays before it is disposed of, as they hold bare pointers.
// The search begins at the head, since entries before it are already drawn; erasing from there on
// leaves the head index correct.
void MagicManager::forget(const std::shared_ptr<stMagicInfo>& e) {
    for (auto* work : {&mProcessMagicArray, &mProcessGroundMagicArray}) {
        const size_t head = work == &mProcessMagicArray ? magicHead_ : groundHead_;
        const auto it = std::find(work->begin() + static_cast<std::ptrdiff_t>(std::min(head, work->size())),
                                  work->end(), e.get());
        if (it != work->end()) work->erase(it);
    }
}

void MagicManager::CreateGroundMagic(int nId, int nTitleX, int nTitleY, int nTime, int nTempID, int nDelay) {
    // A timed effect replaces the one with the same nTempID. The local `old` keeps it alive while
    // it leaves first the list, then the work array, and is disposed of last.
    if (nTime >= 1) {
        for (size_t i = m_vGroundMagicList.size(); i-- > 0;) {
            if (m_vGroundMagicList[i]->nID != nTempID) continue;
            const auto old = m_vGroundMagicList[i];
            m_vGroundMagicList.erase(m_vGroundMagicList.begin() + static_cast<std::ptrdiff_t>(i));
            forget(old);
            stMagicInfo::disposeMagicinfo(old);
            break;
        }
    }
    auto e = stMagicInfo::getMagicInfo(nId);
    e->setAlpha(0.8);
    e->nID = nTempID;
    e->nTargetX = nTitleX;
    e->nTargetY = nTitleY;
    e->SetToGroundStart();
    if (nTime >= 1) {
        // Seconds to milliseconds in 64 bits, held at the int maximum: 3 gives 3000, while 3000000
        // would give 3000000000 and is cut to 2147483647.
        e->nLastTime = static_cast<int>(std::min<int64_t>(int64_t{nTime} * 1000, INT32_MAX));
    } else {
        // Without a time, the animation's own length is used: 10 frames at an interval of 100 give
        // 1000. With no row or no frames, nLastTime keeps the value it has.
        const rt::Value g = row(m_MagicGroundInfoXml, nId);
        if (g.isObject() && number(g, "frame") > 0)
            e->nLastTime = rt::toInt32(double(number(g, "frame")) * number(g, "interval"));
    }
    e->m_nBeginProcessTime = rt::toInt32(int64_t{nowMs()} + nDelay);
    e->nTargetPixelX = centreX(nTitleX);
    e->nTargetPixelY = centreY(nTitleY);
    if (e->nType == stMagicInfo::TYPE_FINISH) {
        stMagicInfo::disposeMagicinfo(e);
        return;
    }
    m_vGroundMagicList.push_back(e);
    e->Update(nowMs());
    g_GroundMagicSprite->addChild(e);
}

void MagicManager::CreateCombMagic(const rt::Value& data) {
    int cx = data.get("nTargetX").toInt(), cy = data.get("nTargetY").toInt();
    // The pattern is centred on the target cell, or on the source creature's cell when asked for
    // and the creature is found.
    if (data.get("islocalstart").toBoolean()) {
        if (auto c = CreatureManager::Get(data.get("stSourceId").toString())) {
            cx = c->m_nMapX;
            cy = c->m_nMapY;
        }
    }
    const std::string locals = data.get("locals").toString();
    if (locals.empty()) return;
    const int cells = data.get("cellsid").toInt();
    const std::string target = data.get("stTargetId").toString();
    const int sx = data.get("nStartX").toInt(), sy = data.get("nStartY").toInt(), dir = data.get("nDir").toInt();
    const double delay = data.get("randomDelay").toNumber();
    // The former value is put back at the end instead of false, so the flag is right for an
    // enclosing pattern too.
    const bool outer = inComb_;
    inComb_ = true;
    // `locals` lists cell offsets as x*y, joined by #. Around cell 10,20 the text "1*0#0*-1" gives
    // 11,20 and 10,19. A missing second number counts as 0.
    for (const std::string& part : rt::split(locals, "#")) {
        const std::vector<std::string> d = rt::split(part, "*");
        const int dx = d.empty() ? 0 : rt::toInt32(rt::stringToNumber(d[0]));
        const int dy = d.size() < 2 ? 0 : rt::toInt32(rt::stringToNumber(d[1]));
        // The main player is passed as source because the cells share one id: under another
        // source, the 200 ms limit in CreateMagic would drop all but the first. Each cell gets its
        // own random part of the delay.
        CreateMagic(cells, mainPlayerId(), target, clampedInt(int64_t{cx} + dx), clampedInt(int64_t{cy} + dy),
                    sx, sy, dir, rt::toInt32(delay * rt::mathRandom()));
    }
    inComb_ = outer;
}

// Walks by index and reads the size anew each time, because an append may move the vector's
// storage. Effects added on the way are updated in the same pass.
void MagicManager::UpdateMagic(int nNow) {
    // An update only appends to the lists (a return flight, a ground effect of a bomb): the
    // effect stays held by its list while it runs.
    for (size_t i = 0; i < m_vMagicList.size(); ++i) m_vMagicList[i].get()->Update(nNow);
    for (size_t i = 0; i < m_vGroundMagicList.size(); ++i) m_vGroundMagicList[i].get()->Update(nNow);
}

void MagicManager::refill(std::vector<std::shared_ptr<stMagicInfo>>& list, std::vector<stMagicInfo*>& work,
                          size_t& head) {
    // Finished effects are removed only when the previous pass is used up. While it is still
    // running, the work array may point at them, so they stay in the list.
    if (head < work.size()) return;
    work.clear();
    head = 0;
    // Going backwards keeps the remaining indexes right after an erase. It also means the newest
    // effects are drawn first.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]->nType == stMagicInfo::TYPE_FINISH) {
            const auto e = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            stMagicInfo::disposeMagicinfo(e);
        } else {
            work.push_back(list[i].get());
        }
    }
}

bool MagicManager::drawSome(std::vector<stMagicInfo*>& work, size_t& head) {
    const starling::core::Starling* s = starling::core::Starling::current();
    // The limit is counted from the start of the frame, so time spent elsewhere in it is included:
    // an average of 16 leaves 13 ms. With no current Starling, everything is drawn.
    const int budget = s ? s->averageFrameTime() - 3 : 0;
    while (head < work.size()) {
        if (s && rt::msSince(s->nThisFrameTimeBeginAt) > budget) return false;
        // The pointer is read and the head moved on before drawing, and a used-up array is reset
        // at once, so the bookkeeping is complete when draw() runs. The effect itself is still
        // held by its list.
        stMagicInfo* e = work[head++];
        if (head == work.size()) {
            work.clear();
            head = 0;
        }
        e->draw();
    }
    return true;
}

void MagicManager::drawMagic() {
    refill(m_vMagicList, mProcessMagicArray, magicHead_);
    refill(m_vGroundMagicList, mProcessGroundMagicArray, groundHead_);
    // Both passes measure against the same frame start, so ground effects get only the time the
    // others leave. What is not reached waits for the next call.
    drawSome(mProcessMagicArray, magicHead_);
    drawSome(mProcessGroundMagicArray, groundHead_);
    // Puts the listed effects back if the ground sprite has lost all its children.
    if (g_GroundMagicSprite->numChildren() == 0)
        for (const auto& e : m_vGroundMagicList) g_GroundMagicSprite->addChild(e);
}

// Detaches the children without disposing of them, since disposeMagicinfo does that for each
// effect. The work arrays and heads must be reset along with the lists, or the next drawMagic
// would follow pointers to released effects. The times in magicdic stay, so the repeat limit
// carries over.
void MagicManager::Clear() {
    removeChildren(0, -1, false);
    for (const auto& e : m_vMagicList) stMagicInfo::disposeMagicinfo(e);
    m_vMagicList.clear();
    g_GroundMagicSprite->removeChildren(0, -1, false);
    for (const auto& e : m_vGroundMagicList) stMagicInfo::disposeMagicinfo(e);
    m_vGroundMagicList.clear();
    mProcessMagicArray.clear();
    mProcessGroundMagicArray.clear();
    magicHead_ = groundHead_ = 0;
}

// Orders by row, then by column, with a negative result when `a` comes first: cell 3,5 precedes
// 1,6 because its row is smaller. Two effects on the same cell compare as equal.
int MagicManager::groundmagicsort(const stMagicInfo& a, const stMagicInfo& b) {
    if (a.nTargetY != b.nTargetY) return a.nTargetY > b.nTargetY ? 1 : -1;
    if (a.nTargetX != b.nTargetX) return a.nTargetX > b.nTargetX ? 1 : -1;
    return 0;
}

}  // namespace magicsystem
