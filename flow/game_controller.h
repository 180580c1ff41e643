// GameController: the controller of "MainScene", where levels are played. It loads one level template
// at a time, feeds the three hold buttons to that level's input and ends every attempt through
// Finish, called by the rewarded skip and, through the live level's OnFinish, by the lethal and goal
// traps; only the first call of an attempt counts, so several traps firing together cost one try.
//
// A win raises the highest level reached and opens the next level behind the cutout transition; a
// death lowers the death counter, shows the failed panel and reloads the same level. After the last
// level the ending panel replaces the request for a level that does not exist.
//
// Without a transition overlay (a level run outside the boot sequence) the steps that wait for the
// screen to close run at once.
//
// Leaving the scene (home, restart) is final: from then on the back key, home and restart do nothing
// and the steps of an ending attempt are dropped, so one leave loads one scene. A win the leave cuts
// short still sends its events and moves the current level on, so Play opens the next level.
//
// The skip button asks for a rewarded video only while an attempt runs, and the reward wins only
// that attempt, if it still runs when the reward arrives. Any win puts the failed panel and its MREC
// away.
#pragma once
#include <functional>
#include <string>

#include "engine/core/runtime_values.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flow/camera_follow.h"
#include "gameplay/core/action_button.h"
#include "gameplay/core/input_controller.h"
#include "gameplay/core/level.h"

class GameController : public engine::Component {
public:
    // The level being played, or to be played when the scene starts; 0 at launch, never stored.
    static inline engine::RuntimeValue<int> CurrentLevel{0};
    // Levels 1 to kLastLevel exist; winning the last one shows the ending.
    static constexpr int kLastLevel = 20;
    // When set, the template every level start loads instead of "Level/Level_<n>" (a test level
    // played on its own, its number CurrentLevel); empty in the game.
    static inline engine::RuntimeValue<std::string> LevelTemplate;

    engine::Ref<engine::Button> btn_home, btn_quit, btn_skip, btn_retry;
    engine::Ref<engine::Text> txt_level, txt_tryCount;
    engine::Ref<ActionButton> btn_left, btn_right, btn_jump;
    engine::Ref<engine::SceneObject> wg_Failed;
    engine::Ref<engine::ParticleEffect> vfx_die;
    // The ending after the last level: its panel, the text counting the deaths, and the button back
    // to the lobby.
    engine::Ref<engine::SceneObject> wg_Ending;
    engine::Ref<engine::Text> txt_ending;
    engine::Ref<engine::Button> btn_ending;
    // The camera rig that follows the live level's character.
    engine::Ref<CameraFollow> cameraFollow;

    // The live level's input (its Level.input).
    engine::Ref<Core::InputController> input;
    // True while an attempt is in progress; Finish acts only then.
    bool isRunning = false;
    // Earliest game time at which the home button works again.
    float lastClickHome = 0;

    template <class V>
    void Fields(V& v) {
        v("btn_home", btn_home);
        v("btn_quit", btn_quit);
        v("btn_skip", btn_skip);
        v("txt_level", txt_level);
        v("btn_left", btn_left);
        v("btn_right", btn_right);
        v("btn_jump", btn_jump);
        v("wg_Failed", wg_Failed);
        v("btn_retry", btn_retry);
        v("txt_tryCount", txt_tryCount);
        v("vfx_die", vfx_die);
        v("wg_Ending", wg_Ending);
        v("txt_ending", txt_ending);
        v("btn_ending", btn_ending);
        v("cameraFollow", cameraFollow);
    }

    // Levels whose label stays empty.
    static bool IsIgnoredLevel(int level) { return level == 10 || level == 18; }
    // Whether "Level/Level_<level>" is a level of the game (1 to kLastLevel, its file present).
    static bool LevelExists(int level);

    // Loads and starts `level`, recording it as reached once its file has become a level; a level that
    // does not exist, or whose file holds no level, is refused with an error logged and nothing
    // written (the scene stays without a level).
    void InitLevel(int level);
    // Ends the attempt: `result` true is a win, false a death. `duration` is the pause before the
    // transition; `showAdInterstitial` allows the interstitial after a win. Ignored unless an attempt
    // is running.
    void Finish(bool result, float duration = 0.5f, bool showAdInterstitial = true);
    // Opens the interstitial gate once the player is past a fresh game's first level or deaths.
    static void ReloadConditionShowAdInterstitial();
    void ClickHome();
    void ClickQuit();
    void ClickSkip();
    void ClickRetry();
    void LeftPointer(bool pressed);
    void RightPointer(bool pressed);
    void JumpPointer(bool pressed);
    // Drops all held input of the live level and shows the three buttons released.
    void ReleaseInput();
    // Runs `callback` after `duration` seconds of game time (0: the next frame); stops with the scene.
    void WaitInvokeIE(float duration, std::function<void()> callback);

    // Makes `made` (a fresh instance at the origin) the live level: its input, the camera's target, a
    // running attempt, its OnFinish joined; the previous instance is destroyed. InitLevel ends here;
    // the level maker's watch swaps an edited level in through it.
    void UseLevel(Level& made);
    // The live level's scene object, or none.
    engine::SceneObject* LevelObject() const { return level_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    // Home and restart: requests the load of `scene` once; a pending win is settled first.
    void Leave(const char* scene);
    // The won level's events, once per win.
    void SendWinEvents();
    // A win whose own steps will not run (the scene is being left): its events go now, and the level
    // to play next is the one after it (the ending keeps the last level).
    void SettleWin();
    // Hides the failed panel and its MREC, bringing the banner back.
    void CloseFailedPanel();
    void WinStep(bool showAdInterstitial);
    void NextLevelStep();
    void DeathStep();
    void FailedPanelStep();
    void ShowEnding();
    void Hold(bool pressed, void (Core::InputController::*press)(bool));
    // The phone's back button (Escape on the desktop): closes the failed panel, else goes home.
    void Back();
    static engine::Routine Wait(float duration, std::function<void()> callback);

    engine::Ref<engine::SceneObject> level_;
    engine::Subscription back_;
    // This controller's place in the live level's OnFinish.
    engine::Subscription finish_;
    // Counts the attempts started; a reward names the attempt that asked for it.
    unsigned attempt_ = 0;
    // A win whose events are not sent yet.
    bool winPending_ = false;
    bool leaving_ = false;
};
