#pragma once

#include "engine/render/resources.h"

namespace engine {

// Where sound comes out. A voice is any address that names one source of sound.
class AudioOutput {
public:
    using Voice = const void*;

    virtual ~AudioOutput() = default;
    virtual void play(Voice voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(Voice voice) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual void setPaused(bool paused) = 0;
};

// The machine's sound device; null when it has none.
std::unique_ptr<AudioOutput> openAudioOutput();

} // namespace engine
