/*
 * Checks the audio manager by looking at the scene's audio sources rather than at the manager's
 * own state, apart from one flag. The tests cover the sound and music switches, the spreading of
 * rapid sounds over spare voices, and a second manager that must stay silent. Sources are found by
 * node name under the manager's root node.
 */
#include "core/audio_manager.h"
#include "support/test_game.h"

namespace {

using core::AudioManager;
using core::Sound;
using engine::AudioSource;
using engine::Node;
using support::TestGame;

AudioSource& source(std::string_view name, std::string_view root = "Audio") {
    Node* node = engine::scene().find(fmt::format("{}/{}", root, name));
    if (!node)
        throw std::logic_error(fmt::format("no sound {}", name));
    return node->need<AudioSource>();
}

// Names come in child order, which the ElementsAre checks rely on. Looping sources are left out,
// so looping music does not count as a sound effect.
std::vector<std::string> playing(std::string_view root = "Audio") {
    std::vector<std::string> names;
    for (Node* node : engine::scene().find(root)->children())
        if (const auto* sound = node->get<AudioSource>(); sound && sound->isPlaying() && !sound->loop)
            names.push_back(node->name);
    return names;
}

TEST(Audio, TheSoundSwitchSilencesEverySoundEffect) {
    TestGame game;
    AudioManager& audio = AudioManager::Instance();
    audio.setSoundCanPlay(false);
    audio.playSound(Sound::Collusion);
    audio.playBallCollusionSound(Sound::CollusionBall1);
    audio.playGearSound();
    audio.playLuckTurnSound();
    EXPECT_THAT(playing(), testing::IsEmpty());
    audio.setSoundCanPlay(true);
    audio.playSound(Sound::Collusion);
    // A value cast from a bare number must start no source, so the list below still holds one
    // name.
    audio.playSound(Sound(36));
    EXPECT_THAT(playing(), testing::ElementsAre("AudioCollusion"));
}

TEST(Audio, RapidSoundsSpreadOverIdleVoices) {
    TestGame game;
    AudioManager& audio = AudioManager::Instance();
    audio.playGearSound();
    audio.playGearSound();
    EXPECT_THAT(playing(), testing::ElementsAre("AudioGear", "AudioGear_1"));
    source("AudioGear_1").stop();
    audio.playGearSound();
    EXPECT_TRUE(source("AudioGear_1").isPlaying()) << "the first idle voice in order";
    // Two sources are busy by now, so four of these six calls fill the remaining voices and the
    // last two find none idle.
    for (int i = 0; i < 6; ++i)
        audio.playGearSound();
    EXPECT_EQ(playing().size(), 6u) << "the slot and five voices, then nothing";

    audio.playBallCollusionSound(Sound::CollusionBall0);
    audio.playBallCollusionSound(Sound::CollusionBall0);
    EXPECT_TRUE(source("AudioCollusionBall0").isPlaying());
    EXPECT_EQ(source("AudioBallCollusion_0").clip, source("AudioCollusionBall0").clip)
        << "a voice takes the busy slot's clip";
}

TEST(Audio, MusicFollowsItsSwitch) {
    TestGame game;
    AudioManager& audio = AudioManager::Instance();
    audio.playBgmSwitch(core::Music::BallRoom);
    EXPECT_FALSE(source("BgmGame").isPlaying());
    EXPECT_TRUE(source("BgmBallRoom").isPlaying());
    EXPECT_EQ(source("BgmBallRoom").volume(), 1);
    audio.setBgmCanPlay(false);
    EXPECT_EQ(source("BgmBallRoom").volume(), 0);
    EXPECT_TRUE(source("BgmBallRoom").isPlaying()) << "switched off, it plays on unheard";
    audio.setBgmCanPlay(true);
    // Switching back on gives 0.5, not the full volume that `playBgmSwitch` set above.
    EXPECT_EQ(source("BgmBallRoom").volume(), 0.5f);
}

TEST(Audio, TheStoredSwitchesApplyAtStart) {
    TestGame game;
    core::game().musicSwitch = 0;
    core::game().SoundSwitch = 0;
    // The switches are changed before the restart, so the checks see what the manager takes up as
    // it starts.
    game.restart();
    EXPECT_EQ(source("BgmGame").volume(), 0);
    EXPECT_FALSE(AudioManager::Instance().m_bMySoundPlay);
}

TEST(Audio, ASecondManagerStaysInert) {
    TestGame game;
    AudioManager& first = AudioManager::Instance();
    Node& other = *engine::instantiate("Services/Audio", nullptr, "OtherAudio");
    EXPECT_EQ(&AudioManager::Instance(), &first);
    other.need<AudioManager>().playSound(Sound::BtnClick);
    other.need<AudioManager>().playGearSound();
    // Looks under the second manager's own root, as the default root would only show the first
    // one's sources.
    EXPECT_THAT(playing("OtherAudio"), testing::IsEmpty());
}

} // namespace
