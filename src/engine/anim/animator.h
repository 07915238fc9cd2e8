#pragma once

#include "engine/anim/ease.h"
#include "engine/scene/behaviour.h"

#include <glm/vec4.hpp>

namespace engine {

// Plays keyframe clips on its node and the nodes under it. The template's `play` clip starts by itself.
class Animator : public Behaviour {
public:
    // With the clip's name, each time a clip reaches its end.
    Signal<const std::string&> ended;

    // From the beginning; `loop` overrides the clip's own setting. An unknown name throws.
    void play(std::string_view clip, std::optional<bool> loop = {});
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }
    // Of the clip played last.
    const std::string& clipName() const { return clips_[current_].name; }
    float clipLength() const { return clips_[current_].length; }

    void configure(const Data& values) override;
    void onCreate() override;
    void onUpdate() override;

private:
    enum class Property { X, Y, Offset, Scale, ScaleX, ScaleY, Rotation, Alpha, Color, Fill, Active };
    struct Key {
        float time;
        glm::vec4 value;
        Ease ease;
    };
    struct Track {
        std::string path;
        Property property;
        std::vector<Key> keys;
        Ref<Node> target = {};
        Vec2 restPosition{0};
        float restRotation = 0;
    };
    struct Clip {
        std::string name;
        float length = 0;
        bool loop = false;
        std::vector<Track> tracks = {};
    };

    static Track readTrack(const Data& values);
    static void apply(const Track& track, float time);
    void bind();

    std::vector<Clip> clips_;
    std::string autoPlay_;
    std::size_t current_ = 0;
    float time_ = 0;
    bool bound_ = false, playing_ = false, looping_ = false;
};

} // namespace engine
