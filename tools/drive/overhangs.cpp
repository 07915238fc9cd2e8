#include "drive/overhangs.h"

#include "engine/render/bitmaps.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace drive {
namespace {

using engine::Rect;

// A picture shows where its alpha reaches this.
constexpr int kShownAlpha = 96;
// Less than this, in the background's units, is not seen.
constexpr float kTolerance = 3;

// Controls may touch, or meet by less than this in either direction, in screen units.
constexpr float kControlsMeet = 4;

// Words keep at least this much room, in their ground's units, to the left and right edges of the picture
// they are drawn on.
constexpr float kWordsMargin = 10;

bool framed(const engine::Picture& picture) {
    return picture.sliceLow != Vec2{0} || picture.sliceHigh != Vec2{0};
}

// A picture drawn over the node's whole box: the ground that what lies under the node sits on. A framed one
// (a panel, a card, a well, a pill, a button) holds what lies on it; words keep their margin on any.
const Image* background(const Node& node, bool framedOnly) {
    const Image* image = node.get<Image>();
    if (!image || !image->enabled || node.fullScreen || image->color.a <= 0 || !image->picture() ||
        image->substitute || image->fit != Image::Fit::Stretch || image->blend != engine::Blend::Normal)
        return nullptr;
    return !framedOnly || framed(*image->picture()) ? image : nullptr;
}

// The part of the node's plane that its words or its picture cover, if they show at all.
std::optional<Rect> drawnPart(const Node& node) {
    const Rect box = node.rect();
    if (const Text* text = node.get<Text>(); text && text->enabled && !text->text().empty() && text->color.a > 0) {
        const Vec2 extent = glm::min(text->extent(), box.size());
        const Vec2 low = box.min + (box.size() - extent) * text->style.align;
        return Rect{low, low + extent};
    }
    const Image* image = node.get<Image>();
    if (!image || !image->enabled || image->color.a <= 0 || image->blend != engine::Blend::Normal || box.empty())
        return std::nullopt;
    const engine::PictureRef& shown = image->substitute ? image->substitute : image->picture();
    if (!shown)
        return std::nullopt;
    if (image->fit == Image::Fit::Contain) {
        const Vec2 ratio = box.size() / shown->size;
        const Vec2 half = shown->size * 0.5f * std::min(ratio.x, ratio.y);
        return Rect{box.center() - half, box.center() + half};
    }
    return box;
}

// Faded out, or drawn in the table's world.
bool unseen(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (n->alpha <= 0.05f || n->world)
            return true;
    return false;
}

} // namespace

Rect OverhangCheck::shownPart(const engine::Picture& picture) {
    if (const auto known = shown_.find(picture.path); known != shown_.end())
        return known->second;
    Rect part{Vec2{0}, Vec2{1}};
    if (const auto bitmap = engine::readBitmap(picture.file); bitmap && bitmap->width > 0 && bitmap->height > 0) {
        glm::ivec2 low{bitmap->width, bitmap->height}, high{-1};
        for (int y = 0; y < bitmap->height; ++y)
            for (int x = 0; x < bitmap->width; ++x)
                if (bitmap->at(x, y).a >= kShownAlpha) {
                    low = glm::min(low, glm::ivec2{x, y});
                    high = glm::max(high, glm::ivec2{x, y});
                }
        if (high.x >= 0) {
            const Vec2 size{float(bitmap->width), float(bitmap->height)};
            // Rows run from the top down.
            part = {Vec2{float(low.x), size.y - float(high.y) - 1} / size,
                    Vec2{float(high.x) + 1, size.y - float(low.y)} / size};
        }
    }
    return shown_[picture.path] = part;
}

std::optional<OverhangCheck::Placed> OverhangCheck::place(const Node& node, Rect shown, const Node& ground,
                                                          const Image& image) {
    const auto fromScreen = ground.toScreen().inverse();
    if (!fromScreen)
        return std::nullopt;
    // A turned node's box says little of where its picture reaches.
    const engine::Affine turned = *fromScreen * node.toScreen();
    if (std::abs(turned.x.y) > 1e-3f || std::abs(turned.y.x) > 1e-3f)
        return std::nullopt;
    // Where the background's picture shows: its clear margins keep their size within the slice borders.
    const engine::Picture& picture = *image.picture();
    const Rect box = ground.rect();
    const Rect part = shownPart(picture);
    const Vec2 room = box.size() / glm::max(picture.sliceLow + picture.sliceHigh, Vec2{1e-6f});
    const float squeeze = std::min({1.f, room.x, room.y});
    const Vec2 lowMargin = part.min * picture.size, highMargin = (1.f - part.max) * picture.size;
    const auto onScreen = [&](Vec2 margin, Vec2 slice) {
        return glm::mix(margin / picture.size * box.size(), margin * squeeze,
                        glm::vec2(glm::lessThanEqual(margin, slice)));
    };
    return Placed{
        fromScreen->bounds(shown),
        {box.min + onScreen(lowMargin, picture.sliceLow), box.max - onScreen(highMargin, picture.sliceHigh)}};
}

// Words run up to the left or right edge of the picture they are drawn on, framed or not.
std::string OverhangCheck::crampedWords(const Node& node, Rect shown) {
    for (const Node* up = node.parent(); up && !up->overhangs && !up->fullScreen; up = up->parent()) {
        if (up->clips)
            shown = shown.intersect(up->screenRect());
        const Image* image = background(*up, false);
        if (!image)
            continue;
        const auto placed = place(node, shown, *up, *image);
        // Words beside a picture, as a label, are not on it.
        const float middle = placed ? placed->mine.center().x : 0;
        if (!placed || shown.empty() || middle < placed->ground.min.x || middle > placed->ground.max.x)
            return {};
        const float room =
            std::min(placed->mine.min.x - placed->ground.min.x, placed->ground.max.x - placed->mine.max.x);
        if (room >= kWordsMargin)
            return {};
        return fmt::format("{} comes within {:.0f} units of the edge of {}", node.path(), std::max(room, 0.f),
                           up->path());
    }
    return {};
}

std::optional<Rect> OverhangCheck::shownOnScreen(const Node& control) {
    std::optional<Rect> all;
    // `within`: what the nodes between the control and this one that clip leave of the screen.
    std::function<void(const Node&, Rect)> add = [&](const Node& node, Rect within) {
        if (!node.activeInHierarchy())
            return;
        if (auto drawn = drawnPart(node); drawn && !drawn->empty()) {
            const Image* image = node.get<Image>();
            if (image && !node.get<Text>() && image->fit == Image::Fit::Stretch && image->picture()) {
                const Rect part = shownPart(*image->picture());
                drawn = Rect{drawn->at(part.min), drawn->at(part.max)};
            }
            if (const Rect onScreen = node.toScreen().bounds(*drawn).intersect(within); !onScreen.empty())
                all = all ? Rect{glm::min(all->min, onScreen.min), glm::max(all->max, onScreen.max)} : onScreen;
        }
        if (node.clips)
            within = within.intersect(node.screenRect());
        for (const Node* child : node.children())
            add(*child, within);
    };
    add(control, Rect{Vec2{-1e9f}, Vec2{1e9f}});
    if (!all)
        return std::nullopt;
    for (const Node* up = control.parent(); up; up = up->parent())
        if (up->clips)
            *all = all->intersect(up->screenRect());
    return all->empty() ? std::nullopt : all;
}

std::vector<std::string> OverhangCheck::overlappingControls(const std::vector<const Node*>& controls) {
    std::vector<std::pair<const Node*, Rect>> shown;
    for (const Node* control : controls)
        if (!unseen(*control))
            if (const auto part = shownOnScreen(*control))
                shown.emplace_back(control, *part);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const auto& [one, oneRect] = shown[i];
            const auto& [other, otherRect] = shown[j];
            if (one->isUnder(*other) || other->isUnder(*one))
                continue;
            const Vec2 met = oneRect.intersect(otherRect).size();
            if (met.x > kControlsMeet && met.y > kControlsMeet)
                found.push_back(fmt::format("{} and {} lie over each other by {:.0f} by {:.0f} units", one->path(),
                                            other->path(), met.x, met.y));
        }
    return found;
}

std::vector<std::string> OverhangCheck::find(const std::vector<Node*>& nodes) {
    std::vector<std::string> found;
    for (const Node* node : nodes) {
        if (!node->activeInHierarchy() || unseen(*node))
            continue;
        auto drawn = drawnPart(*node);
        if (!drawn || drawn->empty())
            continue;
        // The nearest framed picture beneath; a clipping node on the way cuts what shows first.
        const Rect drawnOnScreen = node->toScreen().bounds(*drawn);
        Rect shown = drawnOnScreen;
        const Node* ground = nullptr;
        const Image* image = nullptr;
        bool meant = node->overhangs;
        for (const Node* up = node->parent(); up && !meant && !image; up = up->parent()) {
            meant = up->overhangs || up->fullScreen;
            if (up->clips)
                shown = shown.intersect(up->screenRect());
            if ((image = background(*up, true)))
                ground = up;
        }
        if (meant || shown.empty())
            continue;
        if (image)
            if (const auto placed = place(*node, shown, *ground, *image)) {
                const Vec2 out =
                    glm::max(glm::max(placed->ground.min - placed->mine.min, placed->mine.max - placed->ground.max),
                             Vec2{0});
                if (const float most = std::max(out.x, out.y); most > kTolerance) {
                    found.push_back(
                        fmt::format("{} stands {:.0f} units out of {}", node->path(), most, ground->path()));
                    continue;
                }
            }
        if (node->get<Text>())
            if (const std::string cramped = crampedWords(*node, drawnOnScreen); !cramped.empty())
                found.push_back(cramped);
    }
    return found;
}

} // namespace drive
