#include "ui/minimap/stmapDoorMap.h"
