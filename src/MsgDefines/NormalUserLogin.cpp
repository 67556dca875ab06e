#include "MsgDefines/NormalUserLogin.h"

namespace MsgDefines {

NormalUserLogin::NormalUserLogin() {
    AddProperty("szPassMd5", TYPE_BYTES, 16);
    AddProperty("dwPassCrc32", TYPE_INT);
    AddProperty("isSaveEncodePass", TYPE_BOOL);
}

}  // namespace MsgDefines
