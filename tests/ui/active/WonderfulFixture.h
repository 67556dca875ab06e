// The wonderful-days window on the shell's headless stage (EventWindowFixture.h): the kit's layout
// "wonderful", its atlas and activity table, and its two activity picture packages.
#pragma once

#include "ui/active/EventWindowFixture.h"
#include "ui/active/YunWonderfulDailog.h"

namespace wonderfultest {

using ui::active::YunActTabCell;
using ui::active::YunWonderfulDailog;

struct WonderfulNames {
    static constexpr const char* kLayout = "wonderful";
    static constexpr const char* kAtlas = "ui_wonderful";
    static constexpr const char* kTable = "clientdb_yunWonderful_tbl";
    static constexpr const char* kOps[] = {"wonderful_op1", "wonderful_op2"};
    static constexpr const char* kRoute = "YunWonderfulDailog";
    static constexpr const char* kTimeFn = "Wonderful_shengyushijian";
    static constexpr const char* kListCall = "Wonderful_viewControl(YunWonderfulDailog`0)";
    static constexpr const char* kDotCall = "Wonderful_shifoulingqu(YunWonderfulDailog`99)";
    static constexpr const char* kCloseCall = "Wonderful_shifoulingqu()";
};

class Wonderful : public eventwindowtest::EventWindowShell<YunWonderfulDailog, WonderfulNames> {};

}  // namespace wonderfultest
