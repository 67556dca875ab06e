// What scripts make, and the reference cycles among it that nothing else reaches.
//
// Scripts make arrays, plain objects and class instances that refer to each other freely
// (`o.self = o`); held by shared_ptr, a cycle among them would never be released. Every object
// a script makes is tracked here, weakly. After an outermost entry that made objects, collect
// looks at the tracked objects still alive: a reference that none of them holds (a variable of
// the global instance, a host object, a value on its way to the host) makes an object reached,
// and so everything it refers to. The others are garbage that only keeps itself alive: their
// contents are emptied, which releases them. Objects reached stay tracked, and are looked at
// again after later entries.
//
// An object is found reached from outside exactly when it has more owners than the tracked
// objects account for, so a reference the collector cannot see into (a function holding an
// object) keeps that object, and what it refers to, alive: a cycle through one is never broken.
// The one function it sees into is a BoundMethod: a stock member of an array or an object read
// as a value (`a.f = a.push`), which holds its receiver. Such a method is a node of its own
// between the objects that hold it and its receiver, so however many of them hold one method,
// its receiver is owned once on its behalf.
// Tracking holds no object alive, but an entry keeps the memory of its object once it went, so
// entries of objects that went are dropped once they may be a quarter of the list, and after an
// entry that made nothing when a sample of the list finds as many.
#pragma once

#include <cstddef>
#include <memory>

#include "rt/Function.h"
#include "rt/Object.h"

namespace ascript::parser {

// A host method that holds the object it works on, and only through its receiver().
class BoundMethod : public rt::FunctionImpl {
public:
    virtual const rt::Object* receiver() const = 0;
};

class CycleCollector {
public:
    // An object a script made (an array, a plain object, an instance or its base object).
    static void track(const std::shared_ptr<rt::Object>& made);
    // Where an outermost entry ends: collects when the entry made objects. Never throws.
    static void afterEntry() noexcept;
    // Breaks the cycles of what nothing outside reaches; answers how many objects it emptied.
    static size_t collect();
    // Empties every tracked object still alive, reached or not, and forgets them all (a reset
    // of the whole interpreter).
    static void breakAll();
    // The tracked objects still alive.
    static size_t alive();
};

}  // namespace ascript::parser
