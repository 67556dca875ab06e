/*
 * Runs file jobs on a background worker and hands each result back through an event on the
 * caller's record. init starts the worker by way of loadComplete and loadBytes; the command
 * methods then build an array and pass it to request, which enters it in loadmap under its path
 * and sends it. A reply comes in through handleResultMessage and a missing one ends in timedOut.
 * Both take the entry out of loadmap and let complete fill the record and dispatch the event.
 */
#include "worker/LoadWorker.h"

#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Log.h"
#include "rt/MessageChannel.h"
#include "rt/Settings.h"
#include "rt/TimerQueue.h"
#include "rt/Worker.h"
#include "rt/WorkerDomain.h"
#include "starling/utils/SystemUtil.h"
#include "worker/LoadWorkerEvent.h"
#include "worker/loadworker.h"

namespace worker {

std::shared_ptr<LoadWorker> LoadWorker::instance;

std::shared_ptr<LoadWorker> LoadWorker::getMe() {
    if (!instance) instance = std::make_shared<LoadWorker>();
    return instance;
}

void LoadWorker::reset() {
    // The worker is stopped here because the destructor clears timers only.
    if (instance && instance->bgWorker) instance->bgWorker->terminate();
    instance.reset();
}

LoadWorker::~LoadWorker() {
    // The timers call back into this object, so they must not outlive it. Requests still pending
    // get no event.
    for (auto& [path, p] : loadmap)
        if (p.timeout) rt::clearTimeout(p.timeout);
}

void LoadWorker::init(const rt::Function& fun) {
    if (!rt::WorkerDomain::isSupported()) return;
    if (isWorking()) {
        if (fun) fun();
        return;
    }
    // The callback is queued before the start, as loadComplete sets its timer only when the list
    // is not empty.
    if (fun) initHandle.push_back(fun);
    loadComplete();
}

void LoadWorker::onError() {}

void LoadWorker::loadBytes() {
    try {
        bgWorker = rt::WorkerDomain::createWorker(loadworker::kModuleName);
    } catch (const rt::Error& e) {
        rt::trace("LoadWorker: the worker could not be created:", e.message());
        onError();
        return;
    }
    loadworker::registerMessageTypes();
    auto main = rt::Worker::current();
    // Both channels are created and shared before start(), so the worker finds them as soon as its
    // code runs.
    bgWorkerCommandChannel = main->createMessageChannel(bgWorker);
    bgWorker->setSharedProperty("incomingCommandChannel", rt::Value(bgWorkerCommandChannel));
    resultChannel = bgWorker->createMessageChannel(main);
    resultChannel->addEventListener(rt::Event::CHANNEL_MESSAGE,
                                    rt::fn(this, &LoadWorker::handleResultMessage));
    bgWorker->setSharedProperty("resultChannel", rt::Value(resultChannel));
    bgWorker->addEventListener(rt::Event::WORKER_STATE,
                               rt::fn(this, &LoadWorker::handleBGWorkerStateChange));
    bgWorker->start();
    // Queued before any request, so the worker has its bases before its first command.
    if (isWorking()) rootpath();
}

void LoadWorker::handleBGWorkerStateChange() {
    if (bgWorker && bgWorker->state() == rt::Worker::RUNNING) rt::trace("Background worker started");
}

void LoadWorker::loadComplete() {
    loadworker::registerModule();
    loadBytes();
    if (!initHandle.empty())
        rt::setTimeout(rt::fn(this, &LoadWorker::runInitHandles), kInitCallbackDelayMs);
}

void LoadWorker::runInitHandles() {
    // The list is emptied before the calls, so a callback that calls init again can add to it
    // without disturbing this loop.
    std::vector<rt::Function> handles = std::move(initHandle);
    initHandle.clear();
    for (const rt::Function& f : handles)
        if (f) f();
}

bool LoadWorker::isWorking() const {
    return rt::WorkerDomain::isSupported() && bgWorker && bgWorker->state() == rt::Worker::RUNNING;
}

// Files and sends one numbered command; failure is the value the record gets if the time-out
// passes. A second request for a pending path is dropped, and its record gets no event.
void LoadWorker::request(const std::shared_ptr<MessageVO>& vo, rt::Value command, rt::Value failure) {
    if (!vo || !isWorking()) return;
    if (loadmap.contains(vo->filepath)) return;
    // Never 0, which stands for a command without a number.
    if (++lastRequest_ == 0) ++lastRequest_;
    Pending p{vo, std::move(failure), 0, lastRequest_};
    const int ms = rt::Settings::current().getInt("loadWorker.timeoutMs", kDefaultTimeoutMs);
    // A copy of the path serves as map key and timer argument, so both stay the same if the caller
    // changes the record.
    const std::string path = vo->filepath;
    p.timeout = rt::setTimeout(rt::fn(this, [this, path] { timedOut(path); }), ms);
    loadmap.emplace(path, std::move(p));
    // The number goes last, behind the command's own arguments: a first load of "a.dat" is sent as
    // "loadfile", "a.dat", 1. The entry is already in loadmap, ready for the reply.
    command.asArray()->push(rt::Value(lastRequest_));
    bgWorkerCommandChannel->send(command);
}

void LoadWorker::load(const std::shared_ptr<MessageVO>& vo) {
    if (vo) request(vo, rt::Value::newArray({"loadfile", vo->filepath}), rt::Value::null());
}

void LoadWorker::splitvmpk(const std::shared_ptr<MessageVO>& vo) {
    if (vo)
        request(vo, rt::Value::newArray({"splitvmpk", vo->filepath, vo->data, vo->resolvepath}),
                rt::Value(loadworker::kSplitFailed));
}

void LoadWorker::rootpath() {
    if (!bgWorkerCommandChannel) return;  // before init: nothing to send it on
    const std::string app =
        starling::utils::SystemUtil::isWindows() ? rt::File::applicationDirectory().nativePath() : "";
    // Sent directly and not through request, so it carries no number, has no time-out and leaves
    // no entry in loadmap.
    bgWorkerCommandChannel->send(rt::Value::newArray(
        {"rootpath", app, rt::File::applicationStorageDirectory().nativePath()}));
}

void LoadWorker::deletefile(const std::shared_ptr<MessageVO>& vo) {
    if (vo) request(vo, rt::Value::newArray({"deletefile", vo->filepath}), rt::Value::null());
}

void LoadWorker::deletefileasync(const std::shared_ptr<MessageVO>& vo) {
    if (vo) request(vo, rt::Value::newArray({"deletefileasync", vo->filepath}), rt::Value::null());
}

void LoadWorker::extractsound(const std::shared_ptr<MessageVO>& vo) {
    if (vo) request(vo, rt::Value::newArray({"extractsound", vo->filepath}), rt::Value::null());
}

void LoadWorker::extractdecodeCC(const std::shared_ptr<MessageVO>& vo) {
    if (vo)
        request(vo, rt::Value::newArray({"extractdecodeCC", vo->filepath, vo->data, vo->resolvepath}),
                rt::Value::null());
}

// Owns the entry by value, which keeps the caller's record alive while its listeners run. The data
// is set before the event, as listeners read it from the record.
void LoadWorker::complete(Pending pending, rt::Value data) {
    if (pending.timeout) rt::clearTimeout(pending.timeout);
    pending.vo->data = std::move(data);
    pending.vo->dispatchEvent(std::make_shared<LoadWorkerEvent>(LoadWorkerEvent::LOADCOMPLETE));
}

void LoadWorker::handleResultMessage() {
    if (!resultChannel || !resultChannel->messageAvailable()) return;
    auto reply = resultChannel->receive().instanceAs<MessageVO>();
    if (!reply) return;
    // The path alone does not identify a reply. If request 4 timed out and request 5 now waits for
    // the same path, reply 4 is found here but its number does not match.
    auto it = loadmap.find(reply->filepath);
    // No request waits for it, or the one that waits is a later one (this reply came after
    // its own request timed out).
    if (it == loadmap.end() || it->second.request != reply->request) {
        // Emptying the bytes frees a late result at once, even if something else still holds the
        // record.
        if (reply->data.isBytes() && reply->data.asBytes()) reply->data.asBytes()->clear();
        reply->data = rt::Value::null();
        reply->filepath.clear();
        return;
    }
    // The entry leaves the map before complete dispatches, so a listener can request the same path
    // again at once.
    Pending pending = std::move(it->second);
    loadmap.erase(it);
    rt::Value data = std::move(reply->data);
    reply->data = rt::Value::null();
    reply->filepath.clear();
    complete(std::move(pending), std::move(data));
}

void LoadWorker::timedOut(const std::string& filepath) {
    auto it = loadmap.find(filepath);
    if (it == loadmap.end()) return;
    Pending pending = std::move(it->second);
    loadmap.erase(it);
    // This timer has just fired, so complete has nothing to clear.
    pending.timeout = 0;
    rt::trace("LoadWorker: no reply in time for", filepath);
    // Copied out first because the call below moves pending, and the order in which arguments are
    // evaluated is not fixed.
    rt::Value failure = pending.failure;
    complete(std::move(pending), std::move(failure));
}

}  // namespace worker
