// LevelWatch: the level maker's loop in the window (gremble --level N --watch). Twice a second it
// looks at the level files and templates (every .json under content/resources/); when one changed it
// loads the level afresh and swaps it in with the character where it stood, so the camera stays on
// the part being worked on. A file that does not load is shown on screen and printed to stderr, and
// the last good version keeps running. After an attempt ends, the level starts again from its start.
//
// Set the fields before the component wakes (inside an AwakeBatch).
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/replay/host_scene.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace Replay {

class LevelWatch : public engine::Component {
public:
    std::string levelPath;
    std::vector<engine::Ref<engine::Text>> errorLines;  // on-screen lines for a load error, top first

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Whether any watched file is new, gone or touched since the last look.
    bool FilesChanged();
    // Loads the level from its file; swaps it in when it loads. Returns whether it did.
    bool Reload(bool keepPlace);
    void ShowError(const std::string& message);
    void KeepSpare(const engine::SceneObject& level);

    // An inactive copy of the last level that loaded: the fresh start when the file no longer loads.
    engine::Ref<engine::SceneObject> holder_, spare_;
    std::map<std::filesystem::path, std::filesystem::file_time_type> stamps_;
    float nextLook_ = 0;
    float restartAt_ = -1;
};

}  // namespace Replay
