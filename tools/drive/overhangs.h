#pragma once

#include "core/prelude.h"

#include <map>

namespace drive {

using namespace prelude;

// Finds words and pictures that stand out over the edge of the framed picture they lie on: a panel, a card,
// a well, a pill or a button; and words that run up to the left or right edge of the picture they are drawn
// on. The edge is where the picture shows, not its node's box. A node marked `overhangs` in its template
// stands over the edge on purpose, and so does all under it.
class OverhangCheck {
public:
    // One line for each, naming the node, its background and how far it stands out.
    std::vector<std::string> find(const std::vector<Node*>& nodes);
    // Finds controls that a tap reaches whose pictures or words lie over one another, so that a finger
    // meant for one may take the other: a mode card over a bottom button, a pill over a badge. A control
    // within another (a + on its counter) is part of it; what a clipping node cuts off doesn't count, nor
    // the clear margin of a picture. One line for each pair.
    std::vector<std::string> overlappingControls(const std::vector<const Node*>& controls);

private:
    // A node's shown part, and where its ground's picture shows, in the ground's units.
    struct Placed {
        engine::Rect mine, ground;
    };
    std::optional<Placed> place(const Node& node, engine::Rect shown, const Node& ground, const Image& image);
    // A line for words that come nearer than a margin to the left or right edge of the picture beneath.
    std::string crampedWords(const Node& node, engine::Rect shown);
    // The part of the picture that shows, as fractions of its size from its lower left corner.
    engine::Rect shownPart(const engine::Picture& picture);

    // Where a control's pictures and words show on the screen, cut by the nodes that clip it.
    std::optional<engine::Rect> shownOnScreen(const Node& control);

    std::map<std::string, engine::Rect, std::less<>> shown_;
};

} // namespace drive
