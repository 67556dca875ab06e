#include "map/stNpcGenMap.h"
