/*
 * Moves deep copies of messages between threads through a shared ChannelCore, with one
 * MessageChannel handle per thread in front of it. send() has MessageCheck walk the value, then
 * queues a copy and posts deliver() to the receiver, whose handler collects the message with
 * receive(). The size cap is atomic and the rejecter list has a mutex, since all threads share
 * them; the handle map is thread-local and needs no lock.
 */
#include "rt/MessageChannel.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/ChannelCore.h"
#include "rt/DeepCopy.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/Worker.h"
#include "rt/WorkerCore.h"

namespace rt {

namespace {

constexpr int kInvalidParameter = 2004;
constexpr int kOutOfMemory = 1000;
constexpr int kStackOverflow = 1023;

std::atomic<size_t> g_maxMessageBytes{MessageChannel::kDefaultMaxMessageBytes};

using Rejecter = std::function<bool(const Object&)>;

struct Rejecters {
    std::mutex mu;
    std::vector<Rejecter> list;
};

Rejecters& rejecters() {
    static auto* r = new Rejecters;  // never destroyed: workers may still send during exit
    return *r;
}

[[noreturn]] void notSendable(std::string_view what) {
    std::string text = "One of the parameters is invalid: ";
    text += what;
    text += " cannot travel in a message.";
    throw runtimeError<ArgumentError>(kInvalidParameter, text);
}

// Walks a message as rt::deepCopy will copy it, adding up its size and refusing what cannot be
// copied.
class MessageCheck {
public:
    MessageCheck(size_t cap, std::vector<Rejecter> rejects)
        : cap_(cap), rejects_(std::move(rejects)) {}

    // Sizes are estimates built from fixed costs plus text and byte lengths. An array of two ints
    // counts 16 for itself and 8 + 8 for each element, 48 in all; an object with one int member
    // "a" counts 16 + 9 + 8 = 33.
    void visit(const Value& v, int depth) {
        using K = Value::Kind;
        switch (v.kind()) {
        case K::Function: notSendable("a function");
        case K::String: add(8 + v.asString().size()); return;
        case K::Bytes: add(16 + v.asBytes()->size()); return;
        case K::Array:
        case K::Object:
        case K::Instance: break;
        default: add(8); return;
        }
        std::shared_ptr<Object> obj = v.sharedObject();
        // Marked before its contents are visited, so a cycle ends here and an object reached twice
        // is counted once.
        if (!seen_.insert(obj.get()).second) return;  // copied once, as a shared part
        // The limit is the copier's own constant, so excessive nesting is refused before deepCopy
        // starts. The top value has depth 0.
        if (depth >= DeepCopier::kMaxDepth)
            throw runtimeError<RangeError>(kStackOverflow,
                                           "Stack overflow occurred: message nested too deeply.");
        add(16);
        if (v.isArray()) {
            const Array& a = *v.asArray();
            a.forEach([&](uint32_t, const Value& x) {
                add(8);
                visit(x, depth + 1);
            });
            // An array may also carry named members; they are checked and counted like an
            // object's, one level below the array.
            if (const DynamicObject* named = a.namedProperties()) member(*named, depth);
            return;
        }
        if (v.isObject()) {
            member(*v.asObject(), depth);
            return;
        }
        const Object& inst = *obj;
        if (dynamic_cast<const MessageChannel*>(&inst))
            notSendable("a message channel (share it with setSharedProperty)");
        if (dynamic_cast<const Worker*>(&inst)) notSendable("a worker");
        for (const auto& rejects : rejects_)
            if (rejects(inst)) notSendable("a display object");
        forEachField(inst, [&](std::string_view name, const Value& x) {
            add(8 + name.size());
            visit(x, depth + 1);
        });
    }

    size_t total() const { return total_; }

private:
    void member(const DynamicObject& o, int depth) {
        o.forEach([&](const std::string& k, const Value& x) {
            add(8 + k.size());
            visit(x, depth + 1);
        });
    }
    void add(size_t n) {
        total_ += n;
        // Checked on every addition, so the walk of an oversized message stops as soon as it
        // passes the cap. A total equal to the cap is accepted.
        if (total_ > cap_)
            throw runtimeError<RangeError>(
                kOutOfMemory, "The message is larger than the limit of " + std::to_string(cap_) +
                                  " bytes.");
    }

    size_t cap_;
    std::vector<Rejecter> rejects_;
    size_t total_ = 0;
    std::unordered_set<const Object*> seen_;
};

// This thread's handles, by channel. A handle holds its channel, so a live entry's key cannot be
// reused; dead entries are swept as the map grows.
struct Handles {
    std::unordered_map<const ChannelCore*, std::weak_ptr<MessageChannel>> map;
    size_t sweepAt = 64;
};
thread_local Handles t_handles;

// Runs on the receiver's loop, once per queued message.
void deliver(const std::shared_ptr<ChannelCore>& core) {
    // Only Closed is skipped: a Closing channel may still hold messages the receiver has to
    // collect.
    if (core->state() == ChannelCore::State::Closed) return;
    // Looks up a handle without creating one. If this thread has none, there is no listener to
    // call, and the message is left in the queue.
    if (auto handle = MessageChannel::handleOf(core, false))
        handle->dispatchGuardedWith(Event::CHANNEL_MESSAGE);
}

}  // namespace

MessageChannel::MessageChannel(std::shared_ptr<ChannelCore> core) : core_(std::move(core)) {}

MessageChannel::~MessageChannel() = default;

std::shared_ptr<MessageChannel> MessageChannel::handleOf(const std::shared_ptr<ChannelCore>& core,
                                                         bool create) {
    if (!core) return nullptr;
    auto& h = t_handles;
    auto it = h.map.find(core.get());
    if (it != h.map.end()) {
        // An expired entry falls through; when creation is allowed, the new handle overwrites it
        // under the same key.
        if (auto live = it->second.lock()) return live;
    }
    if (!create) return nullptr;
    if (h.map.size() >= h.sweepAt) {
        std::erase_if(h.map, [](const auto& e) { return e.second.expired(); });
        // The next sweep waits until the map doubles, which keeps the cost per new handle low: 100
        // survivors put it at 200, and few survivors at 64.
        h.sweepAt = std::max<size_t>(64, h.map.size() * 2);
    }
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<MessageChannel> handle(new MessageChannel(core));
    h.map[core.get()] = handle;
    return handle;
}

size_t MessageChannel::maxMessageBytes() { return g_maxMessageBytes.load(); }

void MessageChannel::setMaxMessageBytes(size_t bytes) { g_maxMessageBytes.store(bytes); }

void MessageChannel::rejectInstances(std::function<bool(const Object&)> rejects) {
    // An empty function is ignored, since calling it during a later check would throw.
    if (!rejects) return;
    auto& r = rejecters();
    std::lock_guard<std::mutex> lock(r.mu);
    r.list.push_back(std::move(rejects));
}

size_t MessageChannel::checkMessage(const Value& message) {
    std::vector<Rejecter> rejects;
    {
        auto& r = rejecters();
        std::lock_guard<std::mutex> lock(r.mu);
        // Copied so the lock is not held during the walk; a rejecter may then register another
        // without deadlocking.
        rejects = r.list;
    }
    MessageCheck check(maxMessageBytes(), std::move(rejects));
    check.visit(message, 0);
    return check.total();
}

bool MessageChannel::send(const Value& message, int queueLimit) {
    // Runs before the state test, so an unsendable value throws even on a closed channel, and
    // before the copy, so an oversized message is never duplicated.
    checkMessage(message);
    if (core_->state() != ChannelCore::State::Open) return false;
    if (!core_->push(deepCopy(message), queueLimit)) return false;
    // The task holds the core itself, not this handle, so the sender may drop its handle before
    // the receiver's loop gets to the task.
    if (auto receiver = core_->receiver()) receiver->post([core = core_] { deliver(core); });
    return true;
}

bool MessageChannel::messageAvailable() const { return core_->available(); }

Value MessageChannel::receive(bool blockUntilReceived) {
    std::shared_ptr<WorkerCore> self;
    if (blockUntilReceived) {
        // Tested before anything waits. A non-blocking call skips this and leaves self empty, so
        // the stop test below is then false.
        if (!WorkerCore::onBackgroundThread())
            throw Error("A blocking receive is allowed inside a worker only.");
        self = WorkerCore::ofThisThread();
    }
    Value out;
    // The predicate lets a waiting take give up once the worker is asked to stop. When nothing was
    // taken, out is returned as it was constructed.
    core_->take(out, blockUntilReceived, [&] { return self && self->stopRequested(); });
    return out;
}

std::string_view MessageChannel::state() const {
    switch (core_->state()) {
    case ChannelCore::State::Open: return OPEN;
    case ChannelCore::State::Closing: return CLOSING;
    case ChannelCore::State::Closed: break;
    }
    return CLOSED;
}

void MessageChannel::close() { core_->close(); }

}  // namespace rt
