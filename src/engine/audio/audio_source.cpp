/*
 * Keeps the end time of the current clip on the game clock and passes each command to the output,
 * if there is one, with its own address as the voice.
 */
#include "engine/audio/audio_source.h"

#include "engine/engine.h"

namespace engine {

void AudioSource::configure(const Data& values) {
    values.allowKeys({"clip", "loop", "volume"});
    clip = Engine::current().resources.clip(values["clip"].text());
    loop = values["loop"].flag();
    volume_ = values["volume"].number(1);
}

void AudioSource::play() {
    if (!clip)
        return;
    // A 2.5 s clip started at 10 ends at 12.5; a loop counts as playing until stop or another
    // play.
    endsAt_ = loop ? INFINITY : gameTime().real + clip->seconds;
    if (AudioOutput* output = Engine::current().audio)
        output->play(this, *clip, volume_, loop);
}

void AudioSource::stop() {
    endsAt_ = 0;
    if (AudioOutput* output = Engine::current().audio)
        output->stop(this);
}

bool AudioSource::isPlaying() const {
    return gameTime().real < endsAt_;
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    if (AudioOutput* output = Engine::current().audio)
        output->setVolume(this, volume);
}

} // namespace engine
