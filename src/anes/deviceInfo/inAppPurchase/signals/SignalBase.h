// The list of a purchase signal: listeners in the order added, each once (by rt::Function
// identity). A listener added during a dispatch waits in a list of its own and joins at the end
// of that dispatch; one removed during a dispatch is unlinked at once, and the dispatch goes on
// from the removed node's own next.
#pragma once

#include <memory>

#include "anes/deviceInfo/inAppPurchase/signals/ListenerNode.h"
#include "rt/Dictionary.h"
#include "rt/Function.h"
#include "rt/Object.h"

namespace anes::deviceInfo::inAppPurchase::signals {

class SignalBase : public rt::Object {
public:
    SignalBase();

    void add(const rt::Function& listener);
    // The listener is removed after the first dispatch that calls it.
    void addOnce(const rt::Function& listener);
    void remove(const rt::Function& listener);
    void removeAll();

    // The number of listeners, pending ones included.
    size_t numListeners() const { return nodes->size(); }

    bool dispatching = false;
    std::shared_ptr<ListenerNode> head;
    std::shared_ptr<ListenerNode> tail;
    // listener -> its node
    std::shared_ptr<rt::Dictionary> nodes;
    std::shared_ptr<ListenerNode> toAddHead;
    std::shared_ptr<ListenerNode> toAddTail;

protected:
    void startDispatch();
    void endDispatch();
    void addNode(const std::shared_ptr<ListenerNode>& node);
    // Calls call(listener) for each node from head, removing a once node after its call. The
    // end of the dispatch runs even when a listener throws (the error goes on to the caller).
    template <class Call>
    void dispatchWith(Call&& call) {
        startDispatch();
        struct End {
            SignalBase* s;
            ~End() { s->endDispatch(); }
        } end{this};
        for (std::shared_ptr<ListenerNode> node = head; node;) {
            const rt::Function listener = node->listener;
            const bool once = node->once;
            call(listener);
            if (once) remove(listener);
            node = node->next;
        }
    }

private:
    void addWith(const rt::Function& listener, bool once);
};

}  // namespace anes::deviceInfo::inAppPurchase::signals
