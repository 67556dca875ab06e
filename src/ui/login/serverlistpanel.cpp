/*
 * Clones a grid row from a template and turns a tap on it into a "select" event that carries the
 * server kept in the row's extend data.
 */
#include "ui/login/serverlistpanel.h"

#include "component/K3Label.h"
#include "rt/Function.h"
#include "starling/events/Event.h"
#include "starling/text/TextOptions.h"

namespace ui::login {

serverlistpanel::serverlistpanel(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    pointP = getPanel(53);
    label = getTyped<component::K3Label>(54);
    // The null check matters for newInstance, which passes no template, so there is no label to
    // find yet.
    if (label) label->setAutoSize(starling::text::AutoSize::HORIZONTAL);
    setVisible(true);
    addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &serverlistpanel::onSelect));
}

std::shared_ptr<component::K3Component> serverlistpanel::newInstance() const {
    return std::make_shared<serverlistpanel>(nullptr);
}

// The tap may land on the row's picture or label: the row's own server is sent.
void serverlistpanel::onSelect(rt::Event&) {
    const rt::Value server = getExtendData();
    // A value that is not an object has no status to test and is passed on as it is.
    if (server.isObject()) {
        const int status = server.get("server_status").toInt();
        if (status == 111 || status == 112) return;
    }
    dispatchEventWith(kSelect, false, server);
}

}  // namespace ui::login
