// The effect table "magicinfo" from an XML text, in place of the loaded one.
#pragma once

#include <string_view>

#include "magicsystem/MagicManager.h"
#include "rt/Xml.h"
#include "starling/utils/XmltoObject.h"

namespace creaturetest {

inline void useMagicTable(std::string_view xml) {
    magicsystem::MagicManager::setSections(starling::utils::XmltoObject(rt::Xml::parse(xml)));
}

}  // namespace creaturetest
