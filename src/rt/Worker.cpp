/*
 * Implements the per-thread handle onto a shared WorkerCore. State, shared properties and channel
 * attachments live in the core, so two handles of one worker see the same data, while a handle
 * adds only its side and, inside a worker, a dispatcher for uncaught errors. Channels cross
 * between threads as ChannelCore and are turned into a handle when read.
 */
#include "rt/Worker.h"

#include "rt/Application.h"
#include "rt/ChannelCore.h"
#include "rt/DeepCopy.h"
#include "rt/Error.h"
#include "rt/MessageChannel.h"
#include "rt/WorkerCore.h"

namespace rt {

Worker::Worker(std::shared_ptr<WorkerCore> core, Side side) : core_(std::move(core)), side_(side) {
    if (side_ == Side::Inside) uncaught_ = std::make_shared<EventDispatcher>();
}

Worker::~Worker() = default;

std::shared_ptr<Worker> Worker::current() {
    // Inside a worker: the handle its loop made before the module's entry function ran.
    if (WorkerCore::onBackgroundThread()) return WorkerCore::ownHandle();
    // The main thread's handle of the primordial worker, made on first use, never destroyed.
    static auto* handle =
        new std::shared_ptr<Worker>(new Worker(WorkerCore::primordial(), Side::Main));
    return *handle;
}

bool Worker::isPrimordial() const { return core_->isPrimordial(); }

std::string_view Worker::state() const {
    switch (core_->state()) {
    case WorkerCore::State::New: return NEW;
    case WorkerCore::State::Running: return RUNNING;
    case WorkerCore::State::Terminated: break;
    }
    return TERMINATED;
}

const std::string& Worker::name() const { return core_->name(); }

void Worker::start() {
    if (side_ != Side::Main) return;
    core_->start();
}

bool Worker::terminate() { return core_->terminate(); }

void Worker::setSharedProperty(const std::string& key, const Value& value) {
    // The channel test comes first: a channel is stored by its core beside an undefined value, so
    // a slot holds either a channel or a copied value.
    if (auto channel = value.instanceAs<MessageChannel>()) {
        core_->setShared(key, Value(), channel->core());
        return;
    }
    // Checked and copied before the slot is touched, so a value that throws leaves the earlier
    // property in place.
    MessageChannel::checkMessage(value);
    core_->setShared(key, deepCopy(value), nullptr);
}

Value Worker::getSharedProperty(const std::string& key) const {
    std::shared_ptr<ChannelCore> channel;
    Value v = core_->getShared(key, channel);
    if (channel) return Value(MessageChannel::handleOf(channel));
    return v;
}

std::shared_ptr<MessageChannel> Worker::getSharedChannel(const std::string& key) const {
    std::shared_ptr<ChannelCore> channel;
    // Only the out parameter matters here; it stays null for a missing key or a plain value.
    core_->getShared(key, channel);
    return MessageChannel::handleOf(channel);
}

std::shared_ptr<MessageChannel> Worker::createMessageChannel(
    const std::shared_ptr<Worker>& receiver) {
    if (!receiver) throwNullReference();
    auto core = std::make_shared<ChannelCore>(core_, receiver->core_);
    core_->attach(core);
    // Both ends keep the channel, so terminating either one closes it; a worker that is its own
    // receiver attaches it once.
    if (receiver->core_ != core_) receiver->core_->attach(core);
    return MessageChannel::handleOf(core);
}

std::shared_ptr<EventDispatcher> Worker::uncaughtErrorEvents() const {
    if (core_->isPrimordial()) return Application::uncaughtErrorEvents();
    return uncaught_;
}

bool Worker::waitForExit(int maxMs) { return core_->waitForExit(maxMs); }

uint64_t Worker::turnCount() const { return core_->turnCount(); }

}  // namespace rt
