/*
 * Plays music and effects through sources that are named children of one node. onCreate collects
 * them, and from then on a Sound or Music value is the index into its list. The two switches work
 * differently: music keeps running at volume 0, while effects are not started at all. The stored
 * switches are read again when the account changes.
 */
#include "core/audio_manager.h"

#include "core/game_manager.h"

namespace core {
namespace {

using engine::AudioSource;

// The position is the Sound value, so a new name must go in at the same place as its enumerator.
// The assertion below catches a wrong count but not a wrong order. Entries 17 and 18 share one
// child name.
constexpr const char* kSlotNames[] = {
    "AudioBtnClick",      "AudioTimeCount",      "AudioGetReward",      "AudioBuy",
    "AudioGetGold",       "AudioKickBall0",      "AudioKickBall1",      "AudioKickBall2",
    "AudioChangePlayer",  "AudioInHole0",        "AudioInHole1",        "AudioInHole2",
    "AudioCollusion",     "AudioCollusionBall0", "AudioCollusionBall1", "AudioCollusionBall2",
    "AudioBuild0",        "AudioBuild1",         "AudioBuild1",         "AudioGear",
    "AudioNoUse",         "AudioStarReduce",     "AudioStarPlus",       "AudioLevelUp",
    "AudioConnectCount2", "AudioConnectCount3",  "AudioMatching",       "AudioMatchSuccess",
    "AudioHighRate",      "AudioGameStart",      "AudioGameWin",        "AudioGameLose",
    "AudioTurnTable",     "AudioFacilityUp",     "AddSuperMoney",       "BallUpLevelBtn"};
static_assert(std::size(kSlotNames) == std::size_t(Sound::BallUpLevelBtn) + 1);

constexpr float kMusicVolumeAfterSwitch = 0.5f;

} // namespace

void AudioManager::onCreate() {
    // A second manager leaves here with empty source lists and without listening for account
    // changes; the first one stays in service.
    if (instance)
        return;
    instance = this;
    // Collects numbered children: "AudioGear_", 1, 5 gives AudioGear_1 to AudioGear_5, while the
    // other two sets count from 0.
    const auto voices = [this](std::string_view prefix, int first, int count) {
        Sources sources;
        for (int i = first; i < first + count; ++i)
            sources.emplace_back(child<AudioSource>(fmt::format("{}{}", prefix, i)));
        return sources;
    };
    m_myAus = {child<AudioSource>("BgmGame"), child<AudioSource>("BgmBallRoom")};
    for (const char* name : kSlotNames)
        m_mySounds.emplace_back(child<AudioSource>(name))->setVolume(1);
    m_onlyForGear = voices("AudioGear_", 1, 5);
    m_onlyLuckTurn = voices("AudioTurnTable_", 0, 5);
    m_onlyBallToBall = voices("AudioBallCollusion_", 0, 8);
    applyStoredSwitches();
    events().accountChanged.connect(*this, [this] { applyStoredSwitches(); });
}

void AudioManager::applyStoredSwitches() {
    m_bMyBgmPlay = game().musicSwitch != 0;
    m_bMySoundPlay = game().SoundSwitch != 0;
    for (const auto& track : m_myAus)
        track->setVolume(m_bMyBgmPlay ? 1 : 0);
}

void AudioManager::playSound(Sound sound) {
    playOnIdleVoice(sound, nullptr);
}

void AudioManager::playBgmSwitch(Music music) {
    // A muted track is still started below, so switching the music on later only has to raise its
    // volume.
    for (const auto& track : m_myAus)
        track->stop();
    if (std::size_t(music) < m_myAus.size())
        m_myAus[std::size_t(music)]->play();
}

// With no voices given, the slot restarts even when busy. Otherwise a busy slot lends its clip to
// the first idle voice, so the sound already playing isn't cut off.
void AudioManager::playOnIdleVoice(Sound sound, const Sources* voices) {
    if (!m_bMySoundPlay || std::size_t(sound) >= m_mySounds.size())
        return;
    AudioSource& slot = *m_mySounds[std::size_t(sound)];
    if (!voices || !slot.isPlaying())
        return slot.play();
    const auto idle = std::ranges::find_if(*voices, [](const auto& voice) { return !voice->isPlaying(); });
    if (idle == voices->end())
        return;
    (*idle)->clip = slot.clip;
    (*idle)->play();
}

// Sets the flag and the volumes but doesn't write the stored switch. Music switched on here plays
// at 0.5, whereas applyStoredSwitches sets it to 1.
void AudioManager::setBgmCanPlay(bool bCanPlay) {
    m_bMyBgmPlay = bCanPlay;
    for (const auto& track : m_myAus)
        track->setVolume(bCanPlay ? kMusicVolumeAfterSwitch : 0);
}

} // namespace core
