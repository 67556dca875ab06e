#include "creatures/stTalkstruct.h"
