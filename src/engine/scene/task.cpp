/*
 * Runs routines and delayed calls a frame at a time. A routine and those it awaits form a stack,
 * of which only the top is resumed; advance() counts down the recorded Wait and resumes when it is
 * over.
 */
#include "engine/scene/task.h"

namespace engine {

using Pause = Routine::promise_type::Pause;

Pause Routine::promise_type::await_transform(const Wait& wait) {
    if (wait.condition && wait.condition())
        return {true};
    progress->wait = wait;
    progress->waiting = true;
    return {false};
}

Pause Routine::promise_type::await_transform(const Job& job) {
    return await_transform(until([job] { return !job.running(); }));
}

Pause Routine::promise_type::await_transform(Routine&& inner) {
    // Leaves waiting unset, so the loop in resume() goes straight on into the inner routine.
    inner.pushOnto(*progress);
    return {false};
}

void Routine::pushOnto(Progress& progress) {
    handle_.promise().progress = &progress;
    progress.stack.push_back(std::exchange(handle_, nullptr));
}

RoutineTask::~RoutineTask() {
    for (; !progress_.stack.empty(); progress_.stack.pop_back())
        progress_.stack.back().destroy();
}

void RoutineTask::resume() {
    progress_.waiting = false;
    while (running() && !progress_.waiting) {
        const Routine::Handle top = progress_.stack.back();
        top.resume();
        if (!top.done())
            continue;
        // Copied first, because the promise dies with the frame.
        const std::exception_ptr failure = top.promise().failure;
        top.destroy();
        progress_.stack.pop_back();
        if (failure || progress_.stack.empty())
            stop();
        if (failure)
            std::rethrow_exception(failure);
    }
}

void RoutineTask::advance(float seconds, float realSeconds) {
    Wait& wait = progress_.wait;
    wait.seconds -= wait.realTime ? realSeconds : seconds;
    if (wait.seconds <= kTimeSlack && (!wait.condition || wait.condition()))
        resume();
}

void DelayedCall::advance(float seconds, float) {
    remaining_ -= seconds;
    if (remaining_ > kTimeSlack)
        return;
    // The overshoot carries over: with an interval of 1, -0.25 becomes 0.75, which keeps the
    // average rate.
    remaining_ += interval_;
    if (interval_ <= 0)
        stop();
    action_();
}

} // namespace engine
