#pragma once

#include "core/prelude.h"

#include <map>

namespace drive {

using namespace prelude;

// Finds words and pictures that stand out over the edge of the framed picture they lie on: a panel, a card,
// a well, a pill or a button. The edge is where the frame's picture shows, not its node's box. A node
// marked `overhangs` in its template stands over the edge on purpose, and so does all under it.
class OverhangCheck {
public:
    // One line for each, naming the node, its background and how far it stands out.
    std::vector<std::string> find(const std::vector<Node*>& nodes);

private:
    // The part of the picture that shows, as fractions of its size from its lower left corner.
    engine::Rect shownPart(const engine::Picture& picture);

    std::map<std::string, engine::Rect, std::less<>> shown_;
};

} // namespace drive
