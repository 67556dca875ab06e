// The hundred-server window on the shell's headless stage (EventWindowFixture.h): the kit's
// layout "hundredSer", its atlas and activity table, and the activity picture package of its
// first row.
#pragma once

#include "ui/active/EventWindowFixture.h"
#include "ui/active/YunHundredSerDialog.h"

namespace hundredsertest {

using ui::active::YunHundredSerDialog;

struct HundredSerNames {
    static constexpr const char* kLayout = "hundredSer";
    static constexpr const char* kAtlas = "ui_hundredSer";
    static constexpr const char* kTable = "clientdb_yunHundredSer_tbl";
    static constexpr const char* kOps[] = {"festival_op1"};
    static constexpr const char* kRoute = "YunHundredSerDialog";
    static constexpr const char* kTimeFn = "BaiFuhuodong_shijian";
    static constexpr const char* kListCall = "BaiFuHuoDongViewControl(YunHundredSerDialog`0)";
    static constexpr const char* kDotCall = "BaiFuqingdian_kelingqujiangli(YunHundredSerDialog`99)";
    static constexpr const char* kCloseCall = "BaiFuqingdian_kelingqujiangli()";
};

class HundredSer : public eventwindowtest::EventWindowShell<YunHundredSerDialog, HundredSerNames> {};

}  // namespace hundredsertest
