#include "ui/minimap/stMinimapGenMap.h"
