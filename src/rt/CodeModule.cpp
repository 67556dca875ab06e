/*
 * Keeps entry functions in one table by file name; loading looks the name up and calls its entry.
 */
#include "rt/CodeModule.h"

#include <map>

#include "rt/Error.h"

namespace rt {

namespace {

std::map<std::string, CodeModuleEntry, std::less<>>& modules() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<std::string, CodeModuleEntry, std::less<>> byName;
    return byName;
}

}  // namespace

void registerCodeModule(std::string name, CodeModuleEntry entry) {
    modules()[std::move(name)] = std::move(entry);
}

bool hasCodeModule(std::string_view name) { return modules().find(name) != modules().end(); }

std::shared_ptr<Object> loadCodeModule(std::string_view name, const Value& parameters) {
    auto it = modules().find(name);
    // An empty function counts as missing, since calling it would throw std::bad_function_call.
    if (it == modules().end() || !it->second)
        throw ArgumentError("no code module " + std::string(name), 2004);
    return it->second(parameters);
}

}  // namespace rt
