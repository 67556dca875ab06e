// The facade through which the game uses the script interpreter. All its state is static and
// lives for the process: the display root handed to scripts, the table of host names scripts
// may see, the global class and its one instance, and the cache of parsed snippets.
//
// Host names are an explicit registry: the global look-up (getDef), the root's definitions and
// imports see only what addAPI registered. init registers "Number", "int", "String",
// "parseInt" and "parseFloat"; nothing else of the game or the platform is reachable.
//
// Every call (init, New, declare, eval, execute, decode, and a call of a function from getFunc
// from outside any run) is one sandboxed entry (see Sandbox). When an entry fails, the global
// instance's scopes, return flag, jump states and the "__niming" slot are as before it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "rt/DynamicObject.h"
#include "rt/Function.h"
#include "rt/Value.h"

namespace rt {
class Error;
class Event;
}  // namespace rt

namespace ascript::parser {

class DY;
class GenTree;

class Script {
    static rt::Function defaultDebug();

public:
    using Args = std::span<const rt::Value>;

    // The global class, its instance (vm is the same) and the display root.
    static inline std::shared_ptr<GenTree> ____globalclass;
    static inline std::shared_ptr<DY> __globaldy;
    static inline std::shared_ptr<DY> vm;
    static inline rt::Value _root;
    // The sink of trace(...) and output(...); unset, they go to the trace log.
    static inline rt::Function output;
    // The sink of run-time reports ("executeError=" + text): by default one trace line each.
    // Without a sink a report fails with TypeError 1009.
    static inline rt::Function Debug = defaultDebug();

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

    // Sets the root, registers the five host names, makes the global class (from code, or
    // empty) and its instance. A null root fails with TypeError 1009 after the root is cleared.
    static void init(const rt::Value& root, std::string_view code = {});
    static void setRoot(const rt::Value& r);
    // Registers a host value under a name (a second registration replaces the first).
    static void addAPI(std::string_view Aname, rt::Value api);
    // The host definition registered under the name, or undefined.
    static rt::Value getDef(std::string_view clname);
    // Whether the root's definitions hold the name (the registered host names).
    static bool hasDefinition(std::string_view name);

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

    // A new instance: the class name first ("__DY" without values), then the constructor's
    // arguments. The class file is loaded first when the class is not registered.
    static rt::Value New(Args rest);
    // Parses declarations into the class (loading its file if need be) and runs the rest on
    // the global instance; undefined when the class is nowhere.
    static rt::Value declare(std::string_view code, std::string_view clname = "____globalclass");
    // The value of an expression; with arguments, `args` holds them.
    static rt::Value eval(std::string_view code, Args args = {});
    // Runs statements on the global instance; with arguments they run as the method
    // "__niming(args)", without them their functions and variables join the global class.
    static rt::Value execute(std::string_view code, Args args = {});
    // A host function that calls the global instance's method; one function per name.
    static rt::Function getFunc(std::string_view funcname);

    // Value text: script literals of arrays, objects, texts, numbers and Booleans.
    static std::string encode(const rt::Value& ob);
    static std::string encodeArr(const rt::Value& ar);
    static std::string encodeObj(const rt::Value& ob);
    static std::string escapeString(const rt::Value& str);
    // Evaluates the text as an expression on the global instance ("." joins names).
    static rt::Value decode(std::string_view str);

    // The trace text of an error that left a script: its kind, message and script stack.
    static std::string errorTrace(const rt::Error& e);

    // Forgets every class, instance, cached snippet and host name (tests, and fuzzing between
    // inputs).
    static void reset();

private:
    static rt::Value callWrapper(const std::string& wrapper, Args args);
    static void encodeInto(std::string& out, const rt::Value& v, bool asArray, int depth);
};

}  // namespace ascript::parser
