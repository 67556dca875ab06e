// Keeps an object alive while an operation it started runs, when nothing else holds it (a
// request helper nobody keeps a reference to). One hold per object; release ends it.
#pragma once

#include <memory>

#include "rt/Object.h"

namespace rt {

void retainUntilDone(std::shared_ptr<Object> object);
// Ends the hold, if any; the object may be destroyed inside this call.
void release(const Object* object);
inline void release(const std::shared_ptr<Object>& object) { release(object.get()); }
bool isRetained(const Object* object);

}  // namespace rt
