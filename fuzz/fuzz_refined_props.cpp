// The refined property view against property texts from the server: two five-line views decode
// the input's two texts (split at the first newline), the lines are locked by the input's
// lock byte, the shown and locked ids are read, the comparison marks the right view, and the
// views are cleared. The lines come from xilianviewcell::plainTemplate (lock box 106, label
// 107, arrows 108 and 109, as the refining layout has them). Checks: only the runtime's errors
// come out, and the ids read back are ids of the table.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "MessageFuzz.h"
#include "component/K3Panel.h"
#include "rt/Error.h"
#include "ui/xilian/XilianprotView.h"
#include "ui/xilian/xilianviewcell.h"

namespace {

using ui::xilian::XilianprotView;

// Every "+"-joined piece of an id text is an id of the table.
void checkIds(const std::string& ids) {
    if (ids.empty()) return;
    size_t start = 0;
    while (start <= ids.size()) {
        const size_t end = std::min(ids.find('+', start), ids.size());
        const std::string piece = ids.substr(start, end - start);
        static const char* kIds[] = {"3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "17", "22", "23", "24", "25"};
        bool known = false;
        for (const char* k : kIds) known = known || piece == k;
        if (!known) std::abort();
        start = end + 1;
    }
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        tpl = ui::xilian::xilianviewcell::plainTemplate();
        left = std::make_shared<XilianprotView>(5, tpl, 0xFFFFCC);
        right = std::make_shared<XilianprotView>(5, tpl, 0x74E60E);
    }
    std::shared_ptr<component::K3Panel> tpl;
    std::shared_ptr<XilianprotView> left, right;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const uint8_t locks = data[0];
    const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t cut = all.find('\n');
    const std::string_view a = all.substr(0, cut);
    const std::string_view b = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
    try {
        auto& l = *setup.left;
        auto& r = *setup.right;
        l.XilianDecodeProt(a);
        r.XilianDecodeProt(b);
        l.showAllcheck(true);
        for (int i = 0; i < 5; ++i)
            if (locks & (1u << i)) l.showViewLst[size_t(i)]->setCheck(true);
        l.setType(locks & 0x80 ? XilianprotView::TYPE_AUTO : XilianprotView::TYEP_NOR);
        checkIds(l.getdisSelc(true));
        checkIds(l.getdisSelc(false));
        checkIds(r.getdisSelc(true));
        for (const auto& arrow : ui::xilian::compareProps(l.deOBj, r.deOBj)) r.showArrow(arrow.code, arrow.arrow);
        if (locks & 0x40) {
            l.cleanInfo();
            r.cleanInfo();
            l.resetChecks();
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    return 0;
}
