#include "questMsg/transfermanDialog.h"

namespace questMsg {

}  // namespace questMsg
