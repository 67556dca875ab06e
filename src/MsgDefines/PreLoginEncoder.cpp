#include "MsgDefines/PreLoginEncoder.h"

#include "rt/Settings.h"

namespace MsgDefines {

PreLoginEncoder::PreLoginEncoder() {
    AddProperty("dwCheckCode", TYPE_INT);
    AddProperty("fclientver", TYPE_FLOAT);
    setCmd(value);
    SetValue("dwCheckCode", rt::Settings::current().getInt("login.preLoginCheckCode"));
    SetValue("fclientver", 1);
}

}  // namespace MsgDefines
