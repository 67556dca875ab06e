#include "ui/bag.h"

namespace ui {

}  // namespace ui
