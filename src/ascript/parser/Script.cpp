#include "ascript/parser/Script.h"

#include <memory>

#include "ascript/parse/Lex.h"
#include "ascript/parser/GenTree.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/SafePath.h"
#include "rt/Text.h"
#include "rt/URLLoader.h"
#include "rt/URLRequest.h"

namespace ascript::parser {

rt::DynamicObject& Script::defaults() {
    static rt::DynamicObject table;
    return table;
}

rt::DynamicObject& Script::classes() {
    static rt::DynamicObject table;
    return table;
}

rt::DynamicObject& Script::errores() {
    static rt::DynamicObject table;
    return table;
}

void Script::addAPI(std::string_view Aname, rt::Value api) { defaults().set(Aname, std::move(api)); }

rt::Value Script::getDef(std::string_view clname) {
    if (const rt::Value* known = classes().find(clname); known && known->toBoolean()) return *known;
    if (const rt::Value* api = defaults().find(clname); api && api->toBoolean()) {
        classes().set(clname, *api);
        return *api;
    }
    errores().set(clname, rt::Value(true));
    return rt::Value();
}

std::shared_ptr<GenTree> Script::LoadFromString(std::string_view code) {
    std::string text(code);
    for (std::string_view word : {"public ", "private ", "protected ", "override "})
        if (text.find(word) != std::string::npos) text = rt::replaceAll(text, word, "");
    return GenTree::make(text);
}

void Script::LoadFromFile(std::string_view code) {
    auto path = rt::safeRelative(code);
    auto folder = rt::safeRelative(scriptdir);
    const bool inside = path && folder && path->size() > folder->size() &&
                        path->compare(0, folder->size(), *folder) == 0 &&
                        (*path)[folder->size()] == '/';
    // "%", "?" and "#" would change what the url names.
    if (!inside || path->find_first_of("%?#") != std::string::npos) {
        std::string shown(code.substr(0, 200));
        rt::logError("Script.LoadFromFile: refused " + rt::toWellFormed(shown));
        return;
    }
    auto loader = std::make_shared<rt::URLLoader>();
    loader->addEventListener(rt::Event::COMPLETE, rt::fn([](rt::Event& e) { onloadFile(e); }));
    loader->load(std::make_shared<rt::URLRequest>("app:/" + *path));
}

void Script::onloadFile(rt::Event& e) {
    auto loader = e.targetAs<rt::URLLoader>();
    if (!loader) return;
    LoadFromString(loader->data.toString());
}

std::shared_ptr<GenTree> Script::newScript(std::string_view _name) {
    return GenTree::make("class " + std::string(_name) + "{}");
}

void Script::reset() {
    GenTree::Branch().clear();
    parse::Lex::treecach().clear();
    defaults().clear();
    classes().clear();
    errores().clear();
    scriptdir = "script/";
    fileAccess = true;
}

}  // namespace ascript::parser
