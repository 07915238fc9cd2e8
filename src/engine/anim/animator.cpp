/*
 * Reads keyframe clips from data and plays one at a time on the nodes its tracks name. configure
 * builds and checks the clips; play picks one, finds the nodes on its first call and shows the
 * clip's start; onUpdate moves the time on, applies the tracks and reports the end. Position and
 * rotation are added to the rest values stored by bind, while the other properties are overwritten
 * outright.
 */
#include "engine/anim/animator.h"

#include "engine/engine.h"
#include "engine/ui/image.h"

namespace engine {

Animator::Track Animator::readTrack(const Data& values) {
    values.allowKeys({"node", "property", "keys", "ease"});
    // The index of the chosen name is cast to Property, so this list must keep the order of the
    // enum.
    const auto property = Property(values["property"].choice(
        {"x", "y", "offset", "scale", "scaleX", "scaleY", "rotation", "alpha", "color", "fill", "active"}));
    // Active steps by default because apply takes any value but 0 as on: a smooth change from 0 to
    // 1 would switch the node on at its very start.
    const Ease ease = readEase(values["ease"], property == Property::Active ? Ease::Step : Ease::InOutSine);
    Track track{values["node"].text(), property, {}};
    for (const Data& key : values["keys"].items()) {
        glm::vec4 value{0};
        if (property == Property::Color) {
            const Color color = key.item(1).color();
            value = {color.r, color.g, color.b, color.a};
        } else {
            value = {key.item(1).vec2(), 0, 0};
        }
        // A key's ease shapes the way to it from the key before, not the way onwards.
        track.keys.push_back({key.item(0).number(), value, readEase(key.item(2), ease)});
    }
    // configure takes the last key and apply reads one without asking whether there are any. Two
    // keys at the same time are allowed and make a jump.
    if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &Key::time))
        values.fail("a track needs keys in the order of their times");
    return track;
}

void Animator::configure(const Data& values) {
    values.allowKeys({"play", "clips"});
    for (const std::string& name : values["clips"].keys()) {
        const Data& source = values["clips"][name];
        source.allowKeys({"length", "loop", "tracks"});
        Clip clip{name, source["length"].number(), source["loop"].flag()};
        for (const Data& track : source["tracks"].items()) {
            clip.tracks.push_back(readTrack(track));
            // The last key can lengthen a clip: a length of 1 with a key at 1.5 becomes 1.5.
            clip.length = std::max(clip.length, clip.tracks.back().keys.back().time);
        }
        if (clip.length <= 0)
            source.fail("a clip must last some time");
        clips_.push_back(std::move(clip));
    }
    if (clips_.empty())
        values.fail("an animator needs clips");
    autoPlay_ = values["play"].text();
}

void Animator::onCreate() {
    // A clip already started by a call to play is left running.
    if (!playing_ && !autoPlay_.empty())
        play(autoPlay_);
}

void Animator::bind() {
    for (Clip& clip : clips_)
        for (Track& track : clip.tracks) {
            track.target = track.path.empty() ? node() : child(track.path);
            track.restPosition = track.target->anchoredPosition;
            track.restRotation = track.target->rotation;
        }
}

void Animator::play(std::string_view name, std::optional<bool> loop) {
    const auto clip = std::ranges::find(clips_, name, &Clip::name);
    if (clip == clips_.end())
        throw std::logic_error(fmt::format("{} has no clip \"{}\"", node().path(), name));
    // Once only: binding again in the middle of a clip would take a moved position for the place
    // of rest.
    if (!std::exchange(bound_, true))
        bind();
    current_ = std::size_t(clip - clips_.begin());
    looping_ = loop.value_or(clip->loop);
    playing_ = true;
    time_ = 0;
    for (const Track& track : clip->tracks)
        apply(track, 0);
}

void Animator::onUpdate() {
    if (!playing_)
        return;
    const Clip& clip = clips_[current_];
    time_ += gameTime().delta;
    // The slack ends a clip on the frame where rounding leaves the time just short of its length.
    const bool over = time_ + kTimeSlack >= clip.length;
    if (over) {
        playing_ = looping_;
        // A loop carries the excess over, so a clip of length 1 at time 1.01 goes on from 0.01. A
        // clip that doesn't loop stays on its end.
        time_ = looping_ ? time_ - clip.length : clip.length;
    }
    for (const Track& track : clip.tracks)
        apply(track, time_);
    // Comes last, so that a listener which plays another clip doesn't have its start overwritten
    // by this one's tracks.
    if (over)
        ended.emit(clip.name);
}

void Animator::apply(const Track& track, float time) {
    if (!track.target)
        return;
    // The first key later than `time`. With keys at 0, 1 and 2 and a time of 1.5, `next` is the
    // key at 2, `last` the one at 1, and the share between them 0.5.
    const auto next = std::ranges::upper_bound(track.keys, time, {}, &Key::time);
    // Before the first key its value holds, and after the last key that one's. Between two keys
    // the division below can't be by 0, as `next` is later than `time` and `last` isn't.
    const Key& last = next == track.keys.begin() ? *next : next[-1];
    glm::vec4 value = last.value;
    if (next != track.keys.begin() && next != track.keys.end())
        value = glm::mix(value, next->value, applyEase(next->ease, (time - last.time) / (next->time - last.time)));

    Node& node = *track.target;
    switch (track.property) {
    case Property::X: node.anchoredPosition.x = track.restPosition.x + value.x; break;
    case Property::Y: node.anchoredPosition.y = track.restPosition.y + value.x; break;
    case Property::Offset: node.anchoredPosition = track.restPosition + Vec2(value); break;
    case Property::Scale: node.scale = {value.x, value.y, value.y}; break;
    case Property::ScaleX: node.scale.x = value.x; break;
    case Property::ScaleY: node.scale.y = value.x; break;
    case Property::Rotation: node.rotation = track.restRotation + value.x; break;
    case Property::Alpha: node.alpha = value.x; break;
    case Property::Color: node.need<Graphic>().color = {value.x, value.y, value.z, value.w}; break;
    case Property::Fill: node.need<Image>().fillAmount = value.x; break;
    case Property::Active: node.setActive(value.x != 0); break;
    }
}

} // namespace engine
