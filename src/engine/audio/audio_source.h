#pragma once

#include "engine/render/resources.h"
#include "engine/scene/behaviour.h"

namespace engine {

// Plays one clip at a time. Whether it is playing follows the game's clock, so the game behaves the same
// with and without a sound device.
class AudioSource : public Behaviour {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;

    // From the start.
    void play();
    void stop();
    bool isPlaying() const;
    float volume() const { return volume_; }
    void setVolume(float volume);

    void configure(const Data& values) override;
    void onDestroy() override { stop(); }

private:
    float volume_ = 1;
    double endsAt_ = 0;
};

} // namespace engine
