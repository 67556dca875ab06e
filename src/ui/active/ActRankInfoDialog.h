// The activity rank window (layout "actRankInfo"): during a server-run activity the server keeps
// a rank list up to date through its "guildwar" word. Two kinds of update:
//
//   kind 0 (TYPE_YZBQ)  "15+<header>:<name>+<score>:<name>+<score>..."   a plain list; only the
//                       first update and then every fifth one is applied
//   kind 1 (TYEP_MZRQ)  "16+<own 1>+<own 2>+<name>,<score>+..."          the player's own two
//                       values (labels 12 and 14, frame 19 shown) above a shorter list; every
//                       update is applied
//
// Rows (ActRankInfoCell, from template panel 16) stay between updates: only the difference in
// count is built or disposed, at the end of list 15 (212 high in kind 0, 164 in kind 1). Missing
// fields read as the empty text, numbers as 0. Button 4 slides body panel 1 out to the left and
// back; strip panel 5, shown while the body is out, slides it back in too.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/SingletonDialog.h"

namespace rt {
class Event;
}

namespace component {
class K3ListBox;
}

namespace ui::active {

class ActRankInfoDialog : public component::SingletonDialog<ActRankInfoDialog> {
public:
    // The rank panel is of the activity's map.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    static constexpr int TYPE_YZBQ = 0;
    static constexpr int TYEP_MZRQ = 1;
    static constexpr int kListHeightPlain = 212;
    static constexpr int kListHeightOwn = 164;
    static constexpr int kSlideMs = 150;
    static constexpr int kRefreshGap = 5;

    ActRankInfoDialog();

    void LoadokInit() override;
    void dispose() override;
    // type: TYPE_YZBQ or TYEP_MZRQ; any other type is only recorded.
    void setInfo(const std::string& data, int type);
    void setYZBQ(const std::string& data);
    // The kind-0 throttle: true for one update in five.
    bool isCanRefresh();
    void setMZRQ(const std::string& data);
    void showMyInfo(int value1, int value2);
    void addCells(int n);
    void delCells(int n);
    void onMove(rt::Event& e);
    // Slides the body out or in (button 4 and strip 5).
    void slide();

    // The body is in; set when a slide ends. The slide itself goes by where the body is.
    bool m_bShow = true;
    int m_iType = -1;
    bool m_bIsYzFirst = true;
    int m_refreshGap = kRefreshGap;
    bool m_bIsMZFirst = true;

private:
    std::shared_ptr<component::K3ListBox> list() const;
    // n rows for the data's elements from `first` on, each split at sep into name and score.
    void fillRows(const std::vector<std::string_view>& elements, size_t first, char sep);
    void onMoveEnd();
};

}  // namespace ui::active
