// A thread-safe queue of work for one loop: any thread posts, the loop's thread takes everything
// at once and runs it. It is the only lock between the loops, and game code never sees it.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace rt {

class TaskQueue {
public:
    using Task = std::function<void()>;

    void post(Task task) {
        std::lock_guard<std::mutex> lock(mu_);
        tasks_.push_back(std::move(task));
    }
    // Moves every queued task, oldest first, into out (which is cleared first).
    void takeAll(std::vector<Task>& out) {
        out.clear();
        std::lock_guard<std::mutex> lock(mu_);
        out.swap(tasks_);
    }
    bool empty() const {
        std::lock_guard<std::mutex> lock(mu_);
        return tasks_.empty();
    }

private:
    mutable std::mutex mu_;
    std::vector<Task> tasks_;
};

}  // namespace rt
