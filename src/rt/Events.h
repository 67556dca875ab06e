// Every event class of the runtime layer, for code that handles many kinds.
#pragma once

#include "rt/ErrorEvent.h"
#include "rt/Event.h"
#include "rt/FocusEvent.h"
#include "rt/HTTPStatusEvent.h"
#include "rt/IOErrorEvent.h"
#include "rt/InvokeEvent.h"
#include "rt/KeyboardEvent.h"
#include "rt/MouseEvent.h"
#include "rt/ProgressEvent.h"
#include "rt/SampleDataEvent.h"
#include "rt/SecurityErrorEvent.h"
#include "rt/StageOrientationEvent.h"
#include "rt/StatusEvent.h"
#include "rt/TimerEvent.h"
#include "rt/UncaughtErrorEvent.h"
