/*
 * Renders sounds and music from manifests to WAV and Ogg Vorbis files and lists them in an index.
 * One buffer of stereo floats passes through the steps of render: addLayer mixes in synthesised
 * tones and noise, addScore adds what FluidSynth plays from a written score, then come the tail,
 * the fade and the scaling to the wanted peak. Random numbers start from fixed seeds, so noise and
 * touch repeat from run to run. bakeSounds hands the whole description to Output as the recipe.
 */
#include "bake/sounds.h"

#include "bake/stencil.h"

#include <cmath>
#include <fluidsynth.h>
#include <fmt/core.h>
#include <map>
#include <numbers>
#include <random>
#include <sndfile.hh>
#include <sstream>

namespace bake {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kDrumChannel = 9;
constexpr double kTau = 2 * std::numbers::pi;
constexpr double kMusicTail = 4; // seconds of ringing after the last bar, folded back onto the first

using Samples = std::vector<float>; // left and right in turn

// A frame is one left and one right sample, so 0.5 seconds are 22050 frames but 44100 floats in a
// Samples.
std::size_t framesOf(double seconds) {
    return std::size_t(std::lround(seconds * kRate));
}

// One layer of a recipe: a damped resonance (`tone`, gliding to `to`) or a burst of noise around `noise` Hz.
void addLayer(Samples& samples, const Value& layer, unsigned seed) {
    const bool noisy = layer.contains("noise");
    const double from = layer.at(noisy ? "noise" : "tone"), to = layer.value("to", from);
    const double decay = layer.at("decay"), attack = layer.value("attack", 0.0003), gain = layer.value("gain", 1.0);
    const double damping = 1 / layer.value("q", 1.0);
    std::minstd_rand random(seed);
    double phase = 0, low = 0, band = 0;
    const std::size_t first = framesOf(layer.value("at", 0.0));
    for (std::size_t i = first; i < samples.size() / 2; ++i) {
        const double t = double(i - first) / kRate;
        // The pitch starts at `from` and closes in on `to`: gliding from 800 to 400 it is near 547
        // Hz after attack + decay seconds.
        const double hertz = to + (from - to) * std::exp(-t / (attack + decay));
        phase += kTau * hertz / kRate;
        // The coefficient of a two-step filter (low, then band) that turns noise into a ringing
        // around `hertz`. Such a filter becomes unstable towards a sixth of the sample rate, 7350
        // Hz here, hence the cap at 6000.
        const double tuning = 2 * std::sin(kTau / 2 * std::min(hertz, 6000.0) / kRate);
        low += tuning * band;
        band += tuning * (2.0 * double(random()) / double(std::minstd_rand::max()) - 1 - low - damping * band);
        // Rises in a straight line to 1 at `attack`, then shrinks to about 0.37 of itself with
        // each further `decay`. An attack of 0 skips the first branch, so nothing is divided by
        // it.
        const double envelope = t < attack ? t / attack : std::exp((attack - t) / decay);
        const auto value = float(gain * envelope * (noisy ? band : std::sin(phase)));
        samples[2 * i] += value;
        samples[2 * i + 1] += value;
    }
}

// "C4" is 60, as are "60" and "B#3".
int pitchOf(const std::string& note) {
    if (std::isdigit(static_cast<unsigned char>(note.at(0))))
        return std::stoi(note);
    // The position in the text is the number of semitones above C: E is 4, F is 5, and the gaps
    // are the sharps.
    const auto letter = std::string_view("C D EF G A B").find(note[0]);
    if (letter == std::string_view::npos)
        throw std::runtime_error("\"" + note + "\" is not a note");
    // The last character is the octave, so "Eb4" is 4 - 1 + 12 * 5 = 63. A letter alone throws, as
    // it has no second character.
    return int(letter) + (note.at(1) == '#') - (note[1] == 'b') + 12 * (note.back() - '0' + 1);
}

struct NoteEvent {
    int channel, key, velocity; // velocity 0 ends the note
};
using Timeline = std::multimap<std::size_t, NoteEvent>;

// `notes` is a run of NOTE[+NOTE...][:BEATS]; "-" is a rest, "|" is ignored, and a length holds until the next.
void addPart(Timeline& timeline, const Value& part, int channel, const Value& score) {
    const double beatSeconds = 60 / score.value("tempo", 120.0), swing = score.value("swing", 0.5);
    // Swing moves the middle of a beat and stretches the two halves to fit, while whole beats stay
    // put. At 0.6, beat 1.5 sounds at 1.6, which is 0.8 seconds at tempo 120; 0.5 plays straight.
    const auto frameAt = [&](double beat) {
        const double whole = std::floor(beat), within = beat - whole;
        return framesOf((whole + (within < 0.5 ? 2 * within * swing : swing + (2 * within - 1) * (1 - swing))) *
                        beatSeconds);
    };
    std::minstd_rand touch(unsigned(channel) + 1);
    std::istringstream notes(toText(part.at("notes")));
    double beat = part.value("at", 0.0), length = 1;
    for (std::string token; notes >> token;) {
        if (token == "|")
            continue;
        const std::size_t colon = token.find(':');
        if (colon != token.npos)
            length = std::stod(token.substr(colon + 1));
        std::istringstream chord(token.substr(0, colon));
        // "C4+E4:2" starts two notes of two beats each. "-" ends the loop at once, yet the beat
        // still moves on below.
        for (std::string note; std::getline(chord, note, '+') && note != "-";) {
            const int velocity = std::clamp(part.value("velocity", 90) + int(touch() % 13) - 6, 1, 127);
            timeline.insert({frameAt(beat), {channel, pitchOf(note), velocity}});
            // A note is held for 94% of its length, which leaves a gap before a repeated key: one
            // beat at tempo 120, played straight, lasts 0.47 seconds.
            timeline.insert({frameAt(beat + length * 0.94), {channel, pitchOf(note), 0}});
        }
        beat += length;
    }
}

void addScore(Samples& samples, const Value& score) {
    // Declared before the synth so that it is destroyed after it, as the synth uses the settings
    // while it lives.
    const std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings(new_fluid_settings(),
                                                                                  delete_fluid_settings);
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    fluid_settings_setnum(settings.get(), "synth.gain", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.55);
    const std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth(new_fluid_synth(settings.get()),
                                                                         delete_fluid_synth);
    if (fluid_synth_sfload(synth.get(), EIGHTBALL_SOUND_FONT, 1) == FLUID_FAILED)
        throw std::runtime_error("can't read " EIGHTBALL_SOUND_FONT);

    Timeline timeline;
    int nextChannel = 0;
    for (const Value& part : score.at("parts")) {
        const bool drums = part.contains("drums");
        const int channel = drums ? kDrumChannel : nextChannel++;
        fluid_synth_program_change(synth.get(), channel, part.at(drums ? "drums" : "program"));
        fluid_synth_cc(synth.get(), channel, 10, 64 + part.value("pan", 0));
        fluid_synth_cc(synth.get(), channel, 91, 50); // reverb
        addPart(timeline, part, channel, score);
    }
    // A buffer of its own, because FluidSynth overwrites what it is given and `samples` already
    // holds the layers.
    Samples played(samples.size());
    std::size_t done = 0;
    const auto playUpTo = [&](std::size_t frame) {
        frame = std::min(frame, played.size() / 2);
        float* at = played.data() + 2 * done;
        // Left goes to offset 0 and right to offset 1, each in steps of 2. The later notes of a
        // chord ask for 0 frames here, so they start together.
        fluid_synth_write_float(synth.get(), int(frame - done), at, 0, 2, at, 1, 2);
        done = frame;
    };
    for (const auto& [frame, event] : timeline) {
        playUpTo(frame);
        fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
    }
    // This counts samples, twice the number of frames; playUpTo cuts it down to the end of the
    // buffer.
    playUpTo(played.size());
    std::ranges::transform(samples, played, samples.begin(), std::plus{});
}

void render(const Value& sound, const fs::path& file) {
    const bool music = sound.value("music", false);
    const std::size_t length = 2 * framesOf(sound.at("seconds"));
    Samples samples(length + (music ? 2 * framesOf(kMusicTail) : 0));
    unsigned seed = 0;
    for (const Value& layer : sound.value("layers", Value::array()))
        addLayer(samples, layer, 7919 * ++seed);
    if (sound.contains("parts"))
        addScore(samples, sound);

    // The last notes ring on over the start of the loop: 10 seconds of music are rendered as 14,
    // and seconds 10 to 14 are added to 0 to 4. Other sounds have no extra samples, so nothing
    // happens.
    for (std::size_t i = length; i < samples.size(); ++i)
        samples[i - length] += samples[i];
    samples.resize(length);
    // A fade would make music dip at each repeat; other sounds go down to zero over their last
    // quarter so as not to end in a click.
    const std::size_t fade = music ? 0 : length / 4;
    for (std::size_t i = 0; i < fade; ++i)
        samples[length - 1 - i] *= float(i) / float(fade);
    const float loudest = std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
    if (!(loudest > 1e-4f))
        throw std::runtime_error("it is silent");
    // Scaling follows the folding and fading, so the mix may go beyond 1 before it: a loudest
    // sample of 2 and a peak of 0.5 give a gain of 0.25.
    const float gain = sound.value("peak", 0.5f) / loudest;
    for (float& sample : samples)
        sample *= gain;

    SndfileHandle out(file.string(), SFM_WRITE,
                      music ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, kRate);
    // The Vorbis encoder keeps a whole write on its stack.
    for (std::size_t at = 0, piece = 0; at < length; at += piece) {
        piece = std::min<std::size_t>(8192, length - at);
        if (out.write(samples.data() + at, sf_count_t(piece)) != sf_count_t(piece))
            throw std::runtime_error(out.strError());
    }
}

} // namespace

void bakeSounds(const fs::path& art, Output& output) {
    std::vector<Value> sounds;
    for (const fs::path& manifest : findSources(art, "sounds.yaml"))
        for (const Value& sound : parseYaml(fillStencil(art, manifest, Value::object()), manifest))
            sounds.push_back(sound);
    std::vector<std::string> lines;
    // One after another: synthesisers share their samples and are not safe side by side.
    for (const Value& sound : sounds) {
        const std::string path = sound.at("path");
        const bool music = sound.value("music", false);
        try {
            const std::string file = output.file(sound.dump(), music ? "ogg" : "wav",
                                                 [&](const fs::path& target) { render(sound, target); });
            lines.push_back(fmt::format("{}\t{}\t{}\t{:d}", path, file, toText(sound.at("seconds")), music));
        } catch (const std::exception& failure) {
            throw std::runtime_error(fmt::format("the sound {}: {}", path, failure.what()));
        }
    }
    output.writeIndex("sounds.tsv", lines);
}

} // namespace bake
