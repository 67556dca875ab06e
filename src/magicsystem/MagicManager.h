// The spell-effect manager. Only the table of spell effects is here so far: built once from the
// loaded XML asset "magicinfo"; playing the effects joins with the creatures.
#pragma once

#include "rt/Value.h"

namespace magicsystem {

class MagicManager {
public:
    MagicManager() = delete;

    // Builds the table from the asset "magicinfo" (as XmltoObject gives it), once: later calls
    // do nothing. Without the asset the table stays empty and is built on a later call.
    static void InitMagicInfo();
    static inline bool m_boReady = false;
    // The table: the document as plain objects, undefined until built.
    static const rt::Value& m_MagicInfo();
};

}  // namespace magicsystem
