/*
 * Plays clips through SDL_mixer and opens the device for it. Music goes to the library's single
 * music stream, other clips to one of 32 channels, and musicVoice_ and channels_ record which
 * voice was given which. That record is how stop and setVolume find the sound, so play writes it
 * before it sets the volume.
 */
#include "engine/audio/audio.h"
#include "engine/base/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>
#include <array>
#include <cstdarg>

namespace engine {
namespace {

class MixerOutput : public AudioOutput {
public:
    MixerOutput() { Mix_AllocateChannels(int(channels_.size())); }
    ~MixerOutput() override {
        // Music and chunks are freed by hand, since the members' own destructors would run only
        // after Mix_CloseAudio.
        Mix_HaltChannel(-1);
        music_.reset();
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(Voice voice, const AudioClip& clip, float volume, bool loop) override {
        // Restarting a voice cuts its earlier sound, even when no new one can start.
        stop(voice);
        if (clip.music) {
            music_.reset(Mix_LoadMUS(clip.file.c_str()));
            musicVoice_ = voice;
            setVolume(voice, volume);
            // The count here is of plays, so 1 means once; Mix_PlayChannel counts repeats, so
            // there 0 means once.
            Mix_PlayMusic(music_.get(), loop ? -1 : 1);
            return;
        }
        // Chunks are loaded on first use and kept; a failed load stays null and is tried again
        // next time.
        auto& chunk = chunks_[&clip];
        if (!chunk)
            chunk.reset(Mix_LoadWAV(clip.file.c_str()), Mix_FreeChunk);
        // Gives -1 when all the channels are busy, and the new sound is then dropped.
        const int channel = Mix_GroupAvailable(-1);
        if (channel < 0 || !chunk)
            return;
        channels_[std::size_t(channel)] = voice;
        setVolume(voice, volume);
        Mix_PlayChannel(channel, chunk.get(), loop ? -1 : 0);
    }

    void stop(Voice voice) override {
        if (voice == musicVoice_)
            music_.reset();
        // The library reads channel -1 as every channel, so an unknown voice must not get through.
        if (const int channel = channelOf(voice); channel >= 0) {
            Mix_HaltChannel(channel);
            channels_[std::size_t(channel)] = nullptr;
        }
    }

    void setVolume(Voice voice, float volume) override {
        const int level = int(volume * MIX_MAX_VOLUME);
        if (voice == musicVoice_)
            Mix_VolumeMusic(level);
        else if (const int channel = channelOf(voice); channel >= 0)
            Mix_Volume(channel, level);
    }

    void setPaused(bool paused) override {
        paused ? Mix_Pause(-1) : Mix_Resume(-1);
        paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    }

private:
    int channelOf(Voice voice) const {
        const auto found = std::ranges::find(channels_, voice);
        return found == channels_.end() ? -1 : int(found - channels_.begin());
    }

    std::array<Voice, 32> channels_{};
    std::map<const AudioClip*, std::shared_ptr<Mix_Chunk>> chunks_;
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> music_{nullptr, Mix_FreeMusic};
    Voice musicVoice_ = nullptr;
};

// The sound system's library writes its own lines to the error stream while it looks for a device, eight
// of them on a machine that has none; the log keeps them for debugging, and the player sees our one line.
void logSoundSystemLine(const char* file, int line, const char* function, int error, const char* format, ...) {
    // A longer text is cut to 511 characters.
    std::array<char, 512> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    log::debug("sound system, {}:{} ({}): {}{}", file, line, function, text.data(),
               error ? fmt::format(": {}", snd_strerror(error)) : "");
}

} // namespace

std::unique_ptr<AudioOutput> openAudioOutput() {
    // Has to come first, as the search for a device begins with the next call.
    snd_lib_error_set_handler(logSoundSystemLine);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) == 0)
        return std::make_unique<MixerOutput>();
    log::info("no sound device, playing silently ({})", SDL_GetError());
    return nullptr;
}

} // namespace engine
