#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

// Keeps its active children side by side: an icon and its price, or whichever buttons a dialog shows. A
// text takes up the width of its words.
class Row : public Behaviour {
public:
    void configure(const Data& values) override;
    void onLateUpdate() override;
    // How far across the row stands from where its template put it. The row alone places what it shows, so
    // that this is 0: code that moves it as well moves its children off the middle (or edge) they belong at.
    float moved() const { return node().anchoredPosition.x - placedX_; }

private:
    float placedX_ = 0;
    float spacing_ = 0;
    float align_ = 0.5f;
};

} // namespace engine
