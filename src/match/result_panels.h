#pragma once

#include "table/cue_ball_controller.h"

namespace match {

using namespace prelude;

// Opens the result panels of a decided game under the table's UI root; filled into the table's hooks when
// the table starts.
class MatchScreens : public Behaviour {
public:
    void onStart() override;
};

// The win panel: what was won, a video that doubles the gold, the lobby and the next game.
class CongratulationWin : public Behaviour {
public:
    std::vector<Ref<Node>> obj_reward;
    std::vector<Ref<Text>> txt_reward;
    Ref<Node> spr_title, btn_goHome, btn_videoReward, btn_nextStage, obj_scoreBg;
    Ref<Text> text_nextStage, text_leftWinCount, text_rightWinCount;

    void onCreate() override;
    void onStart() override;
    void setRewardInfo(int nRewardGold, int nRewardExp, int nRewardTicket, int nRewardEnergy);
    void OnGoHome();
    void OnNextStage();
    void ShowVideo();
    void GetVideoReward();

private:
    bool videoPaid_ = false;
};

// The lose panel: the lobby, another game, and a video that returns the entry.
class failedLose : public Behaviour {
public:
    Ref<Node> btn_goHome, btn_nextStage, btn_video;

    void onCreate() override;
    void OnGoHome();
    void OnNextStage();
    void ShowVideo();
    void GetVideoReward();

private:
    bool videoPaid_ = false;
};

// The result of one game of a two-player series.
class LocalDoubleResult : public Behaviour {
public:
    Ref<Node> btn_close, btn_exitGame, btn_nextGame;
    Ref<Text> text_winPlayer, text_leftWinCount, text_rightWinCount;

    void onCreate() override;
    void onStart() override;
    void SetWinnerID(int nid);
    void OnExitGameClick();
    void OnNextClick();
};

// Back to the lobby from a result panel: the match state is cleared and the mode forgotten.
void leaveForLobby();
// The video button goes; the row of buttons closes up about its middle.
void dropVideoButton(Node* video);

} // namespace match
