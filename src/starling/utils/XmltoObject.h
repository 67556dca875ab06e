// A configuration XML document as nested plain objects: attributes become text members, child
// nodes become members under their names (an array when a name repeats). Text content is not
// kept: a text node becomes an empty object under the key "null".
#pragma once

#include "rt/Forward.h"

namespace starling::utils {

// A null document throws the null-reference error.
rt::Value XmltoObject(const rt::Xml& xml);

}  // namespace starling::utils
