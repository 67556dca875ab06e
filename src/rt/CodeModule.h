// The registry of compiled-in code modules: what the game loads as module files ("Kelb_Main.swf",
// the font module) are entry functions registered under those file names, beside the worker
// modules of WorkerDomain. Nothing is ever loaded from storage or a download: a file of that
// name in a file list is data. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "rt/Object.h"
#include "rt/Value.h"

namespace rt {

// Makes the module's root object from the load parameters.
using CodeModuleEntry = std::function<std::shared_ptr<Object>(const Value& parameters)>;

// Registers (or replaces) the entry of a module file name.
void registerCodeModule(std::string name, CodeModuleEntry entry);
bool hasCodeModule(std::string_view name);
// Runs the entry with the parameters and answers the root object; ArgumentError 2004 for a
// name nobody registered.
std::shared_ptr<Object> loadCodeModule(std::string_view name, const Value& parameters);

}  // namespace rt
