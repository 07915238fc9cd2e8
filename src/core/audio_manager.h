#pragma once

#include "engine/audio/audio_source.h"

namespace core {

// The effect slots, 0 to 35.
enum class Sound {
    BtnClick = 0,
    TimeCount = 1,
    GetReward = 2,
    Buy = 3,
    GetGold = 4,
    KickBall0 = 5,
    KickBall1 = 6,
    KickBall2 = 7,
    ChangePlayer = 8,
    InHole0 = 9,
    InHole1 = 10,
    InHole2 = 11,
    Collusion = 12,
    CollusionBall0 = 13,
    CollusionBall1 = 14,
    CollusionBall2 = 15,
    Build0 = 16,
    Build1 = 17,
    Build1Again = 18,
    Gear = 19,
    NoUse = 20,
    StarReduce = 21,
    StarPlus = 22,
    LevelUp = 23,
    ConnectCount2 = 24,
    ConnectCount3 = 25,
    Matching = 26,
    MatchSuccess = 27,
    HighRate = 28,
    GameStart = 29,
    GameWin = 30,
    GameLose = 31,
    TurnTable = 32,
    FacilityUp = 33,
    AddSuperMoney = 34,
    BallUpLevelBtn = 35
};

enum class Music { Game, BallRoom };

// The game's one audio service. Its node carries a source for each track, slot and extra voice.
class AudioManager : public engine::Behaviour {
public:
    static AudioManager& Instance() { return *instance; }

    bool m_bMyBgmPlay = true;
    bool m_bMySoundPlay = true;

    // From its start, also when it is already playing.
    void playSound(Sound sound);
    void playBgmSwitch(Music music);
    // These repeat faster than they last: a busy slot hands over to an idle voice, or the sound is dropped.
    void playGearSound() { playOnIdleVoice(Sound::Gear, &m_onlyForGear); }
    void playLuckTurnSound() { playOnIdleVoice(Sound::TurnTable, &m_onlyLuckTurn); }
    void playBallCollusionSound(Sound nSoundIndex) { playOnIdleVoice(nSoundIndex, &m_onlyBallToBall); }
    void setBgmCanPlay(bool bCanPlay);
    void setSoundCanPlay(bool bCanPlay) { m_bMySoundPlay = bCanPlay; }

    void onCreate() override;

private:
    using Sources = std::vector<engine::Ref<engine::AudioSource>>;

    void applyStoredSwitches();
    void playOnIdleVoice(Sound sound, const Sources* voices);

    static inline engine::Ref<AudioManager> instance;
    Sources m_myAus, m_mySounds, m_onlyForGear, m_onlyLuckTurn, m_onlyBallToBall;
};

inline void playSound(Sound sound) {
    AudioManager::Instance().playSound(sound);
}

} // namespace core
