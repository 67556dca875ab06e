// One step of the world check: an object with its own state, polled once a frame while it is
// under way until it calls the context's pass() or fail().
#pragma once

class Context;

class Step {
public:
    virtual ~Step() = default;
    virtual void poll(Context& c) = 0;
};
