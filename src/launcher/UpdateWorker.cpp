/*
 * Holds the main-thread end of a conversation with a background worker over two message channels.
 * init creates the worker, shares both channels with it and starts it; commands leave through send
 * as objects with a "type", and replies arrive in handleResultMessage, which dispatches them as
 * events. The start and checkfile share one timer, timeout_: awaitAnswer arms it, answered clears
 * it, and its running out becomes an error event. Commands sent before the worker runs are
 * dropped, not queued, so callers wait for "init" first.
 */
#include "launcher/UpdateWorker.h"

#include <cmath>
#include <string_view>

#include "launcher/Utils.h"
#include "launcher/updatefilesworker.h"
#include "rt/Convert.h"
#include "rt/ErrorEvent.h"
#include "rt/Event.h"
#include "rt/Log.h"
#include "rt/MessageChannel.h"
#include "rt/ProgressEvent.h"
#include "rt/Settings.h"
#include "rt/TimerQueue.h"
#include "rt/Worker.h"
#include "rt/WorkerDomain.h"

namespace launcher {

std::shared_ptr<UpdateWorker> UpdateWorker::instance;

std::shared_ptr<UpdateWorker> UpdateWorker::getMe() {
    if (!instance) instance = std::make_shared<UpdateWorker>();
    return instance;
}

void UpdateWorker::reset() {
    // Another holder of the shared pointer can keep the old object alive, and the destructor
    // clears just the timer, so the worker is ended explicitly here.
    if (instance) instance->stop();
    instance.reset();
}

UpdateWorker::~UpdateWorker() {
    if (timeout_) rt::clearTimeout(timeout_);
}

void UpdateWorker::init() {
    // Does nothing while a worker exists. Once handleBGWorkerStateChange has cleared bgWorker,
    // init can start a new one.
    if (bgWorker) return;
    // The error goes out through a zero time-out, after init has returned, so listeners added
    // right after the call still receive it.
    if (!rt::WorkerDomain::isSupported()) {
        // Without workers nothing is updated: the launcher goes on as after a failed update.
        rt::setTimeout(rt::fn(this, [this] { onError("no worker support"); }), 0);
        return;
    }
    loadComplete();
}

void UpdateWorker::onError(const std::string& reason) {
    rt::trace("update failed:", reason);
    dispatchEvent(std::make_shared<rt::ErrorEvent>(rt::ErrorEvent::ERROR, false, false, "", 0));
}

void UpdateWorker::loadComplete() {
    updatefilesworker::registerModule();
    try {
        bgWorker = rt::WorkerDomain::createWorker(updatefilesworker::kModuleName);
    } catch (const rt::Error& e) {
        // bgWorker was not assigned, so a later init tries again. The message is copied into the
        // callback because e no longer exists when it runs.
        rt::setTimeout(rt::fn(this, [this, why = e.message()] { onError("the worker cannot be created: " + why); }), 0);
        return;
    }
    // The channels, shared properties and listeners are all in place before start, so the worker
    // can find its channels as soon as its code runs and no early reply or state change is missed.
    auto main = rt::Worker::current();
    bgWorkerCommandChannel = main->createMessageChannel(bgWorker);
    bgWorker->setSharedProperty("incomingCommandChannel", rt::Value(bgWorkerCommandChannel));
    resultChannel = bgWorker->createMessageChannel(main);
    resultChannel->addEventListener(rt::Event::CHANNEL_MESSAGE,
                                    rt::fn(this, &UpdateWorker::handleResultMessage));
    bgWorker->setSharedProperty("resultChannel", rt::Value(resultChannel));
    bgWorker->addEventListener(rt::Event::WORKER_STATE,
                               rt::fn(this, &UpdateWorker::handleBGWorkerStateChange));
    bgWorker->start();
    // This wait ends with the worker's "init" reply.
    awaitAnswer();
}

void UpdateWorker::handleBGWorkerStateChange() {
    if (!bgWorker) return;
    if (bgWorker->state() == rt::Worker::RUNNING) {
        rt::trace("update worker started");
    } else if (bgWorker->state() == rt::Worker::TERMINATED) {
        rt::trace("update worker terminated");
        // From here on isWorking is false and commands are dropped.
        bgWorker = nullptr;
    }
}

bool UpdateWorker::isWorking() const {
    return rt::WorkerDomain::isSupported() && bgWorker && bgWorker->state() == rt::Worker::RUNNING;
}

void UpdateWorker::send(const std::string& type, const std::string& cdn) {
    if (!isWorking()) return;
    rt::Value m = rt::Value::newObject();
    m.set("type", rt::Value(type));
    // "base" and "checkfile" carry more fields; "download" goes out with its type alone.
    if (type == "base") {
        const auto& settings = rt::Settings::current();
        m.set("cdn", rt::Value(cdn));
        // Whatever is neither Windows nor iOS is reported as "android".
        m.set("plat", rt::Value(Utils::isWindows() ? "pc" : Utils::isIOS() ? "ios" : "android"));
        m.set("rootpath", rt::Value(Utils::userStoragePath()));
        m.set("documentspath", rt::Value(Utils::documentsDirectory().nativePath()));
        m.set("retries", rt::Value(settings.getInt("update.retries", updatefilesworker::kDefaultRetries)));
        m.set("stallMs", rt::Value(settings.getInt("update.stallMs", updatefilesworker::kDefaultStallMs)));
    } else if (type == "checkfile") {
        // filein is passed as a URL in the application folder, while fileout and filelast are
        // native paths in the storage folder.
        m.set("filein", rt::Value(rt::File::applicationDirectory().resolvePath("filesversion.json").url()));
        m.set("fileout", rt::Value(Utils::storageFile("filesversion.json").nativePath()));
        m.set("filelast", rt::Value(Utils::storageFile("lastversion.json").nativePath()));
    }
    bgWorkerCommandChannel->send(m);
}

void UpdateWorker::setcdn(const std::string& cdn) { send("base", cdn); }

void UpdateWorker::checkfile() {
    // send makes the same test, but without this one the timer would be armed for a command that
    // was not sent and would end in an error event.
    if (!isWorking()) return;
    send("checkfile");
    awaitAnswer();
}

// Unlike checkfile this arms no timer, so "update.workerTimeoutMs" does not limit how long a
// download takes.
void UpdateWorker::download() { send("download"); }

void UpdateWorker::stop() {
    // The wait is cleared first, so a deliberate stop is not followed by a time-out error.
    answered();
    if (bgWorker) bgWorker->terminate();
}

void UpdateWorker::awaitAnswer() {
    // Clears an earlier wait, so at most one timer is pending.
    answered();
    const int ms = rt::Settings::current().getInt("update.workerTimeoutMs", kDefaultTimeoutMs);
    // A setting of zero or less turns the time-out off.
    if (ms > 0) timeout_ = rt::setTimeout(rt::fn(this, &UpdateWorker::onTimeout), ms);
}

void UpdateWorker::answered() {
    if (timeout_) rt::clearTimeout(timeout_);
    // Zero stands for no pending timer, which makes repeated calls harmless.
    timeout_ = 0;
}

void UpdateWorker::onTimeout() {
    // The timer has already fired, so its id is forgotten before listeners run and may arm a new
    // one. The worker is not terminated here, and a late reply is still handled.
    timeout_ = 0;
    onError("no answer from the worker");
}

void UpdateWorker::handleResultMessage() {
    if (!resultChannel || !resultChannel->messageAvailable()) return;
    rt::Value m = resultChannel->receive();
    if (!m.isObject()) return;
    const std::string type = m.get("type").toString();
    if (type == "init") {
        answered();
        dispatchEvent(std::make_shared<rt::Event>("init"));
    } else if (type == "fail") {
        answered();
        const rt::Value why = m.get("message");
        onError(why.isNullish() ? std::string("the worker reported a failure") : why.toString());
    } else if (type == "begin" || type == "next" || type == "progress") {
        // "begin" answers checkfile and ends the wait; "next" and "progress" leave the timer
        // alone.
        if (type == "begin") answered();
        const std::string text = m.get("message").toString();
        const size_t slash = text.find('/');
        auto number = [](std::string_view t) {
            const double d = rt::parseInt(t, 10);
            // Text that does not start with a number counts as 0 instead of passing NaN to
            // listeners.
            return std::isnan(d) ? 0.0 : d;
        };
        // The message has the form "loaded/total": "3/12" gives 3 and 12. Without a slash, find
        // returns npos, substr takes the whole text and total is 0, so "3" gives 3 and 0.
        const double loaded = number(std::string_view(text).substr(0, slash));
        const double total =
            slash == std::string::npos ? 0 : number(std::string_view(text).substr(slash + 1));
        dispatchEvent(std::make_shared<rt::ProgressEvent>(type, false, false, loaded, total));
    } else if (type == "finish") {
        answered();
        dispatchEvent(std::make_shared<rt::Event>(rt::Event::COMPLETE));
    }
}

}  // namespace launcher
