/*
 * Looks up the feature preview for a player level in a table parsed once from the global text and
 * shared by all callers.
 */
#include "ui/leveUpGift/comingsoonManager.h"

#include <string>
#include <vector>

#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"

namespace ui::leveUpGift {

comingsoonManager::Row comingsoonManager::getLvData(int lvl) {
    // The table is created before the text is read, so a missing text is not looked for again on
    // later calls.
    if (!_data) {
        _data = rt::DynamicObject::make();
        const auto t = starling::utils::BdfManager::getGlobalString("comingsoon", 0);
        for (const auto& line : rt::split(t.value_or(""), "^")) {
            const std::vector<std::string> f = rt::split(line, "+");
            const auto field = [&f](size_t i) { return rt::parseIntLenient(i < f.size() ? f[i] : std::string(), 10); };
            auto row = rt::DynamicObject::make();
            row->set("mlvl", rt::Value(field(0)));
            row->set("clvl", rt::Value(field(1)));
            row->set("oc", rt::Value(field(2)));
            row->set("des", rt::Value(field(3)));
            // A row "10+15+3+7" is stored under "10_tp" with clvl 15 and oc 3. A row with an
            // unreadable level lands under "0_tp".
            _data->set(std::to_string(field(0)) + "_tp", rt::Value(row));
        }
    }
    const rt::Value* v = _data->find(std::to_string(lvl) + "_tp");
    return v ? v->instanceAs<rt::DynamicObject>() : nullptr;
}

}  // namespace ui::leveUpGift
