// The text logs SystemUtil::filelog wrote below a temporary folder of roots.
#pragma once

#include <string>

#include "support/TempDir.h"

namespace testsupport {

// Every "log_*.txt" file below the folder, in name order, joined (GB2312 bytes as written).
std::string logFileText(const TempDir& dir);

}  // namespace testsupport
