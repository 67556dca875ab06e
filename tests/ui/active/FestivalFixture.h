// The festival window on the shell's headless stage (EventWindowFixture.h): the kit's layout
// "festival", its atlas and activity table, and its activity picture package.
#pragma once

#include "ui/active/EventWindowFixture.h"
#include "ui/active/YunFestivalDialog.h"

namespace festivaltest {

using ui::active::YunFestivalDialog;

struct FestivalNames {
    static constexpr const char* kLayout = "festival";
    static constexpr const char* kAtlas = "ui_festival";
    static constexpr const char* kTable = "clientdb_yunFestival_tbl";
    static constexpr const char* kOps[] = {"festival_op1"};
    static constexpr const char* kRoute = "YunFestivalDialog";
    static constexpr const char* kTimeFn = "jierihuodong_shijian";
    static constexpr const char* kListCall = "JieRiHuoDongViewControl(YunFestivalDialog`0)";
    static constexpr const char* kDotCall = "jieriqingdian_kelingqujiangli(YunFestivalDialog`99)";
    static constexpr const char* kCloseCall = "jieriqingdian_kelingqujiangli()";
};

class Festival : public eventwindowtest::EventWindowShell<YunFestivalDialog, FestivalNames> {};

}  // namespace festivaltest
