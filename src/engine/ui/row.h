#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

// Keeps its active children side by side: an icon and its price, or whichever buttons a dialog shows. A
// text takes up the width of its words.
class Row : public Behaviour {
public:
    void configure(const Data& values) override;
    void onLateUpdate() override;

private:
    float spacing_ = 0;
    float align_ = 0.5f;
};

} // namespace engine
