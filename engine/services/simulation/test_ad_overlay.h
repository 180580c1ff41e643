// TestAdOverlay: what the simulated SDKs draw over the game, on a canvas above every other one.
//
// Three kinds of things: the full-screen "Test ad" screen (kind and network, countdown, close button
// btn_close, reward notice), the consent dialog (btn_accept, btn_decline), and placeholders for banner and MREC views at
// their sizes and positions in dp (1 dp = dpi / 160 pixels). The full-screen screen and the dialog
// cover the whole screen with a raycast target, so presses never reach the game beneath. The canvas
// has no scaler: its units are pixels. Everything is made on first use under one persistent object;
// headless runs have the same objects (tests press the buttons through the pointer routing).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Canvas;
class Text;

class TestAdOverlay {
public:
    // The canvas's sorting order: above any the game uses.
    static constexpr int kSortingOrder = 32000;

    // The colours pixel probes look for.
    static constexpr Color kScreenColor{0.10f, 0.12f, 0.22f, 1};
    static constexpr Color kCloseColor{0.85f, 0.85f, 0.88f, 1};
    static constexpr Color kRewardColor{0.20f, 0.70f, 0.30f, 1};
    static constexpr Color kBannerColor{0.95f, 0.78f, 0.15f, 1};
    static constexpr Color kMrecColor{0.25f, 0.62f, 0.95f, 1};
    static constexpr Color kDialogColor{0.96f, 0.96f, 0.96f, 1};
    static constexpr Color kDimColor{0, 0, 0, 0.6f};
    static constexpr Color kAcceptColor{0.18f, 0.55f, 0.25f, 1};
    static constexpr Color kDeclineColor{0.70f, 0.22f, 0.20f, 1};

    // Where a placeholder's (x, y) dp are measured from.
    enum class Anchor { TopLeft, TopCentre, BottomCentre };

    // ------------------------------------------------------------------------------ full screen
    // `onClose` runs for a press on the close button, `onClick` for one anywhere else on the screen.
    void ShowFullScreen(const std::string& kind, const std::string& network, std::function<void()> onClose,
                        std::function<void()> onClick);
    // "Closes in 3" while counting, "Ad watched" at 0.
    void SetCountdown(int seconds);
    void ShowRewardNotice();
    void HideFullScreen();

    // --------------------------------------------------------------------------------- consent
    void ShowConsent(std::function<void()> onAccept, std::function<void()> onDecline);
    void HideConsent();

    // ---------------------------------------------------------------------------- placeholders
    // A new placeholder, hidden; returns its id. `onClick` runs when it is pressed.
    int AddPlaceholder(const std::string& label, Color color, Anchor anchor, int xDp, int yDp, int widthDp,
                       int heightDp, std::function<void()> onClick);
    void SetPlaceholderVisible(int id, bool visible);
    void RemovePlaceholder(int id);

    // The objects tests press or look at; null while not on screen.
    SceneObject* closeButton();
    SceneObject* acceptButton();
    SceneObject* declineButton();
    // The rewarded screen's "Reward granted" notice once shown.
    SceneObject* rewardNotice();
    // The full-screen ad's body (presses on it are clicks on the ad).
    SceneObject* fullScreenBody() { return fullScreen_.Get(); }
    SceneObject* placeholder(int id);
    // The placeholders on screen now, oldest first.
    std::vector<SceneObject*> visiblePlaceholders();
    bool fullScreenShown() const;
    // The full-screen screen's "<kind> · <network>" line ("Interstitial · TestNetwork"); empty while
    // none is up.
    std::string fullScreenKind() const;
    bool consentShown() const;
    SceneObject* root() { return root_.Get(); }

private:
    struct Placeholder {
        int id;
        Ref<SceneObject> object;
        Anchor anchor;
        int x, y, width, height;
    };

    SceneObject& Root();
    void BuildFullScreen();
    void BuildConsent();
    void Layout(Placeholder& p);

    Ref<SceneObject> root_;
    Ref<SceneObject> fullScreen_, consent_, close_, accept_, decline_, rewardNotice_;
    Ref<Text> kindText_, countdownText_;
    std::function<void()> onClose_, onClick_, onAccept_, onDecline_;
    std::vector<Placeholder> placeholders_;
    int nextPlaceholder_ = 1;
    int countdown_ = -1;
};

}  // namespace engine
