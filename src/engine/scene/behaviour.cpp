/*
 * Turns routines, delayed calls and tweens into tasks that the scene schedules under this
 * behaviour, which is also how stopTasks() names them.
 */
#include "engine/scene/behaviour.h"

#include "engine/engine.h"
#include "engine/ui/button.h"

namespace engine {

Job Behaviour::startRoutine(Routine routine) {
    const auto task = std::make_shared<RoutineTask>(std::move(routine));
    // Scheduled before its first run, so the scene has been given the task by the time the
    // routine's opening stretch executes.
    scene().schedule(*this, task);
    guarded([&] { task->resume(); });
    return *task;
}

Job Behaviour::after(float seconds, Action action) {
    return scene().schedule(*this, std::make_shared<DelayedCall>(seconds, 0.f, std::move(action)));
}

Job Behaviour::every(float interval, Action action) {
    return scene().schedule(*this, std::make_shared<DelayedCall>(interval, interval, std::move(action)));
}

Tween& Behaviour::tween(float seconds) {
    return static_cast<Tween&>(scene().schedule(*this, std::make_shared<Tween>(seconds)));
}

void Behaviour::stopTasks() {
    scene().stopTasks(*this);
}

std::vector<Ref<Node>> Behaviour::numbered(std::string_view prefix) const {
    std::vector<Ref<Node>> nodes;
    // The count so far is the next number, so a gap ends the search: with 0, 1 and 3 present, two
    // nodes come back.
    while (Node* found = node_->findDeep(fmt::format("{}{}", prefix, nodes.size())))
        nodes.emplace_back(found);
    return nodes;
}

void Behaviour::onClick(Node& button, Action action) {
    button.need<Button>().clicked.connect(*this, std::move(action));
}

} // namespace engine
