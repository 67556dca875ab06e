#include "ui/GMDialog.h"

namespace ui {

}  // namespace ui
