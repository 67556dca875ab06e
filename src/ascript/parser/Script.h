// The facade through which the game uses the script interpreter. All its state is static and
// lives for the process: the table of host names scripts may see, the folder of class files,
// and (with the run time) the global class and its instance.
//
// Host names are an explicit registry: getDef and imports see only what addAPI registered.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rt/DynamicObject.h"
#include "rt/Value.h"

namespace rt {
class Event;
}

namespace ascript::parser {

class GenTree;

class Script {
public:
    // Folder of class files, relative to the application folder.
    static inline std::string scriptdir = "script/";
    // Whether the platform offers file reads (the class-file loader asks it); true on the
    // desktop profile and every other profile of ours.
    static inline bool fileAccess = true;

    // The host value table: every script class sees its entries by name.
    static rt::DynamicObject& defaults();
    // Host definitions found by getDef, and names found nowhere.
    static rt::DynamicObject& classes();
    static rt::DynamicObject& errores();

    // Registers a host value under a name (a second registration replaces the first).
    static void addAPI(std::string_view Aname, rt::Value api);
    // The host definition registered under the name, or undefined.
    static rt::Value getDef(std::string_view clname);

    // Deletes the words "public ", "private ", "protected " and "override " everywhere in the
    // text (string literals included), then parses it as a class source and registers the
    // class (replacing one of the same name). Syntax errors reach the caller.
    static std::shared_ptr<GenTree> LoadFromString(std::string_view code);
    // Loads a class file on a later turn and passes its text to LoadFromString. The name is a
    // path relative to the application folder inside scriptdir; any other name (with "..", a
    // scheme, an absolute path, or outside the folder) is refused with one log line. A failed
    // read parses nothing.
    static void LoadFromFile(std::string_view code);
    // The completion of LoadFromFile: the event's target is the loader holding the text.
    static void onloadFile(rt::Event& e);
    // An empty class registered under the name: "class " + name + "{}".
    static std::shared_ptr<GenTree> newScript(std::string_view _name);

    // Forgets every class, cached snippet and host name (tests, and fuzzing between inputs).
    static void reset();
};

}  // namespace ascript::parser
