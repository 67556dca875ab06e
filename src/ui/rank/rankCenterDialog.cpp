#include "ui/rank/rankCenterDialog.h"

#include <algorithm>

#include "network/MessageTables.h"
#include "rt/Log.h"
#include "ui/top/StructDef/stTopMsg.h"

namespace ui::rank {

using top::StructDef::stTopInfo;
using top::StructDef::stTopMsg;

namespace {

// Whether the first `slots` entries of the cache are all there (a page answered out of order
// leaves the slots before it empty).
bool holds(const rankCenterDialog::Entries& cache, int64_t slots) {
    if (static_cast<int64_t>(cache.size()) < slots) return false;
    return std::all_of(cache.begin(), cache.begin() + slots, [](const auto& e) { return e != nullptr; });
}

}  // namespace

void rankCenterDialog::sendMsg(int kind, int page) {
    const auto cached = lst_Arrays.find(kind);
    if (cached != lst_Arrays.end() && page >= 1 && holds(cached->second, int64_t{page} * PAGE_CELL_MAX)) {
        setRankLst(cached->second, kind, page);
        return;
    }
    auto m = std::make_shared<stTopMsg>();
    m->SetValue("btType", kind);
    m->SetValue("nPage", page);
    m->send();
    m->Clear();
    isWaiting = true;
}

void rankCenterDialog::MsgProcess(int value, const std::shared_ptr<rt::ByteArray>& bytes) {
    network::MessageTables::top().dispatch(value, bytes);
}

void rankCenterDialog::onTopMsg(const std::shared_ptr<rt::ByteArray>& bytes) {
    getme()->takeAnswer(bytes);
}

void rankCenterDialog::takeAnswer(const std::shared_ptr<rt::ByteArray>& bytes) {
    stTopMsg m(bytes);
    const int nowPage = m.GetValue("nNowPage").toInt();
    const int kind = m.GetValue("btType").toInt();
    const int entries = std::min(m.GetValue("nPage").toInt(), SHOW_MAX);
    m_maxPage[kind] = entries > 0 ? (entries + PAGE_CELL_MAX - 1) / PAGE_CELL_MAX : 0;
    Entries& cache = lst_Arrays[kind];
    for (size_t i = 0; i < m.TopInfos.size(); ++i) {
        const int64_t at = (int64_t{nowPage} - 1) * PAGE_CELL_MAX + static_cast<int64_t>(i);
        if (at < 0 || at >= kCacheSlots) {
            rt::trace("rankCenterDialog: entry", i, "of page", nowPage, "outside the cache, dropped");
            continue;
        }
        const auto slot = static_cast<size_t>(at);
        if (cache.size() <= slot) cache.resize(slot + 1);
        if (cache[slot]) {
            cache[slot]->clone(m.TopInfos[i]->data());
        } else {
            cache[slot] = std::make_shared<stTopInfo>(m.TopInfos[i]->data());
        }
    }
    setRankLst(cache, kind, nowPage);
    isWaiting = false;
    m.Clear();
}

void rankCenterDialog::setRankLst(const Entries& /*entries*/, int kind, int page) {
    m_nShownKind = kind;
    m_nShownPage = page;
}

}  // namespace ui::rank
