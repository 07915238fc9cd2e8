#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

// A cut-out figure. Its data is a template whose nodes are the bones and pieces, with an animator on top.
class Skeleton : public Behaviour {
public:
    // Replaces the figure; false when there is no such data.
    bool load(const std::string& path);
    void play(std::string_view animation, bool loop);

    void configure(const Data& values) override;
    void onCreate() override;

private:
    Ref<Node> figure_;
    std::string initialData_, initialAnimation_;
};

} // namespace engine
