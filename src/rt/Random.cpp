/*
 * Produces random doubles from a xoshiro256** generator, with a queue of scripted values that goes
 * first. mathRandom uses a generator of its own in each thread, so no lock is needed.
 */
#include "rt/Random.h"

#include <cmath>
#include <random>

namespace rt {

namespace {

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(uint64_t seed) { this->seed(seed); }

void Random::seed(uint64_t seed) {
    // Four successive splitmix outputs fill the state. They differ from one another, so the state
    // is never all zero, which the generator could not leave. Scripted values still queued survive
    // a new seed.
    uint64_t x = seed;
    for (auto& s : s_) s = splitmix(x);
}

uint64_t Random::nextBits() {
    // xoshiro256**
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::next() {
    if (!scripted_.empty()) {
        double v = scripted_.front();
        scripted_.pop_front();
        // Written as a negation so that NaN becomes 0 as well.
        if (!(v >= 0.0)) v = 0.0;
        if (v >= 1.0) v = std::nextafter(1.0, 0.0);
        return v;
    }
    // The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53, never
    // 1.
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

void Random::script(std::initializer_list<double> values) {
    scripted_.insert(scripted_.end(), values.begin(), values.end());
}

Random& Random::global() {
    thread_local Random r([] {
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 32) ^ rd();
    }());
    return r;
}

double mathRandom() { return Random::global().next(); }

}  // namespace rt
