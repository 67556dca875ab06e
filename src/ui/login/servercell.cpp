/*
 * Builds a tab from a template row, labels it with its range and hands that range to the stored
 * callback on a tap.
 */
#include "ui/login/servercell.h"

#include <string>

#include "component/K3Label.h"
#include "rt/Function.h"
#include "starling/events/Event.h"

namespace ui::login {

servercell::servercell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
}

std::shared_ptr<component::K3Component> servercell::newInstance() const {
    return std::make_shared<servercell>(nullptr);
}

void servercell::setinfo(int _s, int _e, std::function<void(int, int)> handle) {
    setVisible(true);
    s = _s;
    e = _e;
    callback = std::move(handle);
    // The range starts at zero and excludes its end: s 10 and e 20 read "11-20", while the
    // callback receives 10 and 20.
    if (auto label = getTyped<component::K3Label>(30)) label->setHtmlText(std::to_string(s + 1) + "-" + std::to_string(e));
    addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &servercell::ontr));
}

void servercell::ontr(rt::Event&) {
    if (callback) callback(s, e);
}

}  // namespace ui::login
