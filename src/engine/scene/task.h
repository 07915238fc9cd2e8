#pragma once

#include "engine/base/signal.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// Work that goes on over frames on behalf of a behaviour: a routine, a tween or a delayed call.
class Task : public std::enable_shared_from_this<Task> {
public:
    virtual ~Task() = default;
    void stop() { stopped_ = true; }
    bool running() const { return !stopped_ && owner_; }

protected:
    // One frame's worth, in game seconds and in real seconds.
    virtual void advance(float seconds, float realSeconds) = 0;

private:
    friend class Scene;
    Ref<Object> owner_;
    bool stopped_ = false;
};

// A handle on a task. An empty or finished one may be stopped without effect.
class Job {
public:
    Job() = default;
    Job(Task& task) : task_(task.weak_from_this()) {}

    bool running() const {
        const auto task = task_.lock();
        return task && task->running();
    }
    void stop() const {
        if (const auto task = task_.lock())
            task->stop();
    }

private:
    std::weak_ptr<Task> task_;
};

// What a routine is waiting for. Every wait lasts at least one frame, except until() of something true.
struct Wait {
    double seconds = 0;
    bool realTime = false;
    std::function<bool()> condition = nullptr;
};

inline Wait nextFrame() {
    return {};
}
inline Wait seconds(float duration) {
    return {duration};
}
// Unaffected by the time scale.
inline Wait realSeconds(float duration) {
    return {duration, true};
}
inline Wait until(std::function<bool()> condition) {
    return {0, false, std::move(condition)};
}

// A coroutine run by Behaviour::startRoutine. It may co_await a Wait, a tween or job, or another Routine.
// Make it a member function and take arguments by value: references and lambda captures would dangle.
class [[nodiscard]] Routine {
public:
    struct Progress;
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Shared by a routine and those it awaits.
    struct Progress {
        std::vector<Handle> stack;
        Wait wait;
        bool waiting = false;
    };

    struct promise_type {
        Progress* progress = nullptr;
        std::exception_ptr failure;

        struct Pause {
            bool ready;
            bool await_ready() const { return ready; }
            void await_suspend(Handle) const {}
            void await_resume() const {}
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
        Pause await_transform(const Wait& wait);
        Pause await_transform(const Job& job);
        Pause await_transform(Routine&& inner);
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

private:
    friend class RoutineTask;
    explicit Routine(Handle handle) : handle_(handle) {}
    void pushOnto(Progress& progress);

    Handle handle_;
};

class RoutineTask : public Task {
public:
    explicit RoutineTask(Routine routine) { routine.pushOnto(progress_); }
    ~RoutineTask() override;
    // Runs up to the next wait.
    void resume();

private:
    void advance(float seconds, float realSeconds) override;
    Routine::Progress progress_;
};

// Calls an action after a delay, and then again at an interval if it has one.
class DelayedCall : public Task {
public:
    DelayedCall(float delay, float interval, Action action)
        : remaining_(delay), interval_(interval), action_(std::move(action)) {}

private:
    void advance(float seconds, float realSeconds) override;
    double remaining_;
    float interval_;
    Action action_;
};

// Sums of frame lengths fall a hair short of the round durations they are meant to reach.
inline constexpr double kTimeSlack = 1e-5;

} // namespace engine
