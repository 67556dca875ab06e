/*
 * Keeps a signal's listeners in a doubly linked list, in the order they were added, with a
 * dictionary from listener to node for lookup. Between startDispatch and endDispatch new nodes
 * collect in a second list, which endDispatch appends to the main one, so additions do not
 * lengthen the list being walked. A removal has to update the dictionary along with whichever list
 * holds the node.
 */
#include "anes/deviceInfo/inAppPurchase/signals/SignalBase.h"

#include "rt/Value.h"

namespace anes::deviceInfo::inAppPurchase::signals {

SignalBase::SignalBase() : nodes(rt::Dictionary::make()) {}

void SignalBase::startDispatch() { dispatching = true; }

void SignalBase::endDispatch() {
    dispatching = false;
    if (!toAddHead) return;
    if (!head) {
        head = toAddHead;
        tail = toAddTail;
    } else {
        // With A, B in the list and C, D added during dispatch, B is linked to C and D becomes the
        // tail.
        tail->next = toAddHead;
        toAddHead->previous = tail;
        tail = toAddTail;
    }
    toAddHead = nullptr;
    toAddTail = nullptr;
}

void SignalBase::add(const rt::Function& listener) { addWith(listener, false); }

void SignalBase::addOnce(const rt::Function& listener) { addWith(listener, true); }

void SignalBase::addWith(const rt::Function& listener, bool once) {
    // An empty listener or a repeat is ignored; the first registration's once flag stands, so add
    // after addOnce leaves it set.
    if (!listener || nodes->has(rt::Value(listener))) return;
    auto node = std::make_shared<ListenerNode>();
    node->listener = listener;
    node->once = once;
    nodes->set(rt::Value(listener), rt::Value(node));
    addNode(node);
}

void SignalBase::addNode(const std::shared_ptr<ListenerNode>& node) {
    std::shared_ptr<ListenerNode>& first = dispatching ? toAddHead : head;
    std::shared_ptr<ListenerNode>& last = dispatching ? toAddTail : tail;
    if (!first) {
        first = node;
        last = node;
        return;
    }
    last->next = node;
    node->previous = last;
    last = node;
}

void SignalBase::remove(const rt::Function& listener) {
    const rt::Value key(listener);
    const rt::Value* found = nodes->find(key);
    if (!found) return;
    const auto node = found->instanceAs<ListenerNode>();
    const std::shared_ptr<ListenerNode> prev = node->previous.lock();
    if (head == node) head = node->next;
    if (toAddHead == node) toAddHead = node->next;
    if (tail == node) tail = prev;
    if (toAddTail == node) toAddTail = prev;
    if (prev) prev->next = node->next;
    if (node->next) node->next->previous = prev;
    nodes->remove(key);
}

void SignalBase::removeAll() {
    // Clearing each node's next means that a walk still standing on one ends there, unlike after
    // remove().
    for (std::shared_ptr<ListenerNode> node = head; node;) {
        std::shared_ptr<ListenerNode> next = node->next;
        node->previous.reset();
        node->next = nullptr;
        node = next;
    }
    for (std::shared_ptr<ListenerNode> node = toAddHead; node;) {
        std::shared_ptr<ListenerNode> next = node->next;
        node->previous.reset();
        node->next = nullptr;
        node = next;
    }
    head = tail = toAddHead = toAddTail = nullptr;
    nodes->clear();
}

}  // namespace anes::deviceInfo::inAppPurchase::signals
