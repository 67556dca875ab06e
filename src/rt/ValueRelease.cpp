#include "rt/ValueRelease.h"

#include <vector>

namespace rt::detail {

namespace {

// Trivially destructible, so it stays readable while thread-local objects are destroyed.
thread_local bool queueGone = false;
thread_local bool draining = false;

struct Queue {
    std::vector<Value> values;
    ~Queue() { queueGone = true; }
};

Queue& queue() {
    thread_local Queue q;
    return q;
}

}  // namespace

void releaseValue(Value& v) {
    const auto k = v.kind();
    if (k != Value::Kind::Array && k != Value::Kind::Object && k != Value::Kind::Instance &&
        k != Value::Kind::Function)
        return;
    if (queueGone) return;  // thread teardown: released where it stands
    Queue& q = queue();
    q.values.push_back(std::move(v));
    v = Value();
    if (draining) return;
    draining = true;
    while (!q.values.empty()) {
        Value last = std::move(q.values.back());
        q.values.pop_back();
        // `last` goes out of scope here; its container hands its own nested values to the queue.
    }
    draining = false;
}

}  // namespace rt::detail
