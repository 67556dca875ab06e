// rt::Random: the source behind Math.random(). Each thread has its own global instance, seeded
// from the system at first use; tests seed it, or script the exact values it answers next.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace rt {

class Random {
public:
    explicit Random(uint64_t seed = 0);

    void seed(uint64_t seed);
    // A number in [0, 1): the next scripted value when any is queued, else the generator's.
    double next();
    // Queues exact values that next() answers, in order, before it returns to the generator.
    // Values outside [0, 1) are clamped into it.
    void script(std::initializer_list<double> values);
    void clearScript() { scripted_.clear(); }

    // This thread's instance behind mathRandom().
    static Random& global();

private:
    uint64_t nextBits();
    uint64_t s_[4];
    std::deque<double> scripted_;
};

// The runtime's Math.random().
double mathRandom();

}  // namespace rt
