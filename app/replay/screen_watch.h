// ScreenWatch: what the player reads, as it changes. Collect(frame) looks at the screen once and adds
// to the record:
//   - a TextChange for every text that appeared, changed or went away since the last look: any Text
//     that draws (active and enabled, not empty, not fully transparent), named "<parent>/<object>"
//     ("SafeArea/txt_level", "Container/txtTooltip"); a text that went away is given as "";
//   - a PanelChange for every panel that came up or went away: the failed panel ("failed"), the
//     ending ("ending"), the lobby's settings ("settings") and its reset confirmation
//     ("reset_confirmation"), the rate popup ("rate_popup"), and the test ads' consent dialog
//     ("consent") and full-screen ad ("full_screen_ad").
// Texts are listed in the order the scenes hold them, so the same run gives the same list. A look
// that finds nothing new allocates nothing.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/replay/play_report.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class GameController;
class RatePopup;
class SettingPanel;

namespace Replay {

class ScreenWatch {
public:
    void Collect(long long frame, RunRecord& record);

private:
    // The first live owner of each kind of panel.
    struct Owners {
        const GameController* game = nullptr;
        const SettingPanel* settings = nullptr;
        const RatePopup* rate = nullptr;
    };
    void LookAt(engine::Text& text, long long frame, std::vector<TextChange>& out);
    // Tells the texts gone since the last look, then the ones that arrived in this one.
    void Settle(long long frame, std::vector<TextChange>& out);
    void CollectPanels(const Owners& owners, long long frame, std::vector<PanelChange>& out);

    struct Shown {
        engine::Ref<engine::Text> text;
        std::string element, value;
        bool seen = false;
    };
    std::vector<Shown> shown_;
    std::vector<engine::Text*> arrived_;  // this look's new texts, kept for their capacity
    std::array<bool, 7> up_{};  // by the panel's place in the list above
};

}  // namespace Replay
