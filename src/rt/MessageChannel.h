// rt::MessageChannel: a one-way queue of copied messages from one worker to another.
//
// send() never blocks: it copies the message at once (rt::deepCopy: plain objects, arrays, texts,
// numbers, Booleans, byte arrays with their bytes and byte order at position 0, and instances of
// classes registered with rt::registerClass, which arrive as that class) and queues the copy, so
// changing the sent value afterwards changes nothing that arrives, and no value is ever shared
// between threads. Functions, workers, channels and the instances that rejectInstances names
// (the display layer names its display objects) throw ArgumentError 2004 wherever they occur in
// the message. A message larger than maxMessageBytes() (256 MiB by default, counting texts and
// bytes) throws RangeError 1000. Nothing is queued when send throws.
//
// For each queued message one "channelMessage" event is dispatched, in send order, on the
// receiver's loop in a later turn (the main loop's I/O phase for the primordial worker); the
// handler takes the message with receive(). The events run on the receiver's thread, so only the
// receiver listens on a channel.
//
// receive(false) answers the oldest message, or undefined when none is queued. receive(true)
// waits for one; that is allowed inside a worker only: on the main thread it throws rt::Error
// rather than freeze the frame loop. A blocked receive also ends, with undefined, when the channel
// closes or its worker is terminated.
//
// state() is "open"; close() makes it "closing" while queued messages remain to be received, then
// "closed". A channel whose worker is terminated is "closed" at once and its queue is dropped.
// Sending on a channel that is not open queues nothing and answers false.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "rt/EventDispatcher.h"
#include "rt/Value.h"

namespace rt {

class ChannelCore;

class MessageChannel : public EventDispatcher {
public:
    static constexpr std::string_view OPEN = "open";
    static constexpr std::string_view CLOSING = "closing";
    static constexpr std::string_view CLOSED = "closed";
    static constexpr size_t kDefaultMaxMessageBytes = size_t(256) << 20;

    ~MessageChannel() override;

    // Copies and queues the message. queueLimit >= 0 caps the number of queued messages: a send
    // beyond it is dropped. Answers true when the message was queued.
    bool send(const Value& message, int queueLimit = -1);
    bool messageAvailable() const;
    Value receive(bool blockUntilReceived = false);
    std::string_view state() const;
    void close();

    // The size cap of one message, for every channel.
    static size_t maxMessageBytes();
    static void setMaxMessageBytes(size_t bytes);
    // Instances for which rejects() answers true cannot travel in messages (ArgumentError).
    static void rejectInstances(std::function<bool(const Object&)> rejects);

    // Checks that a value may travel in a message and answers its approximate size in bytes;
    // throws as send() does. Shared properties use it too.
    static size_t checkMessage(const Value& message);

    // This thread's handle of a channel: the one it already has, or a new one when create.
    static std::shared_ptr<MessageChannel> handleOf(const std::shared_ptr<ChannelCore>& core,
                                                    bool create = true);
    const std::shared_ptr<ChannelCore>& core() const { return core_; }

private:
    explicit MessageChannel(std::shared_ptr<ChannelCore> core);

    std::shared_ptr<ChannelCore> core_;
};

}  // namespace rt
