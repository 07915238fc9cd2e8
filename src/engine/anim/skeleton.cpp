/*
 * Builds a figure from named data and passes play calls on to its animator; onCreate uses the
 * configured names only when load has made no figure yet.
 */
#include "engine/anim/skeleton.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace engine {

void Skeleton::configure(const Data& values) {
    values.allowKeys({"data", "play"});
    initialData_ = values["data"].text();
    initialAnimation_ = values["play"].text();
}

void Skeleton::onCreate() {
    if (!figure_ && !initialData_.empty() && load(initialData_) && !initialAnimation_.empty())
        play(initialAnimation_, true);
}

bool Skeleton::load(const std::string& path) {
    // The old figure goes first, so a failed load leaves none.
    if (figure_)
        figure_->destroy();
    figure_ = instantiate(path, &node());
    return bool(figure_);
}

void Skeleton::play(std::string_view animation, bool loop) {
    if (figure_)
        figure_->need<Animator>().play(animation, loop);
}

} // namespace engine
