// LevelWatch: file stamps, a fresh load through the resource store, and the swap.
#include "app/replay/level_watch.h"

#include <cstdio>

#include "app/replay/wrap_words.h"
#include "engine/content/content_root.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"

namespace Replay {
namespace {

// Each look walks the whole resources tree, so this spacing bounds both the cost and the delay
// before a saved file is noticed.
constexpr float kLookEvery = 0.5f;        // seconds between looks at the files
constexpr float kRestartAfter = 1.0f;     // seconds from an attempt's end to the fresh start
constexpr std::size_t kLineLength = 44;   // characters of an error line on screen

std::filesystem::path ResourcesRoot() { return engine::Content::Root() / "resources"; }

// "Prefabs/Level/Slick" for content/resources/Prefabs/Level/Slick.json.
std::string ResourcePath(const std::filesystem::path& file) {
    // The result is handed to the store as a key, so it has no extension and uses forward slashes
    // on every platform.
    return std::filesystem::relative(file, ResourcesRoot()).replace_extension().generic_string();
}

}  // namespace

void LevelWatch::Start() {
    holder_ = engine::CreateObject("WatchSpare");
    // Switched off before KeepSpare puts a copy under it, or the spare would wake as a second live
    // level.
    holder_->SetActive(false);
    if (engine::SceneObject* stored = engine::Resources::LoadTemplate(levelPath)) KeepSpare(*stored);
    FilesChanged();  // the first look only takes the stamps
    nextLook_ = engine::Time::time() + kLookEvery;
}

void LevelWatch::Update() {
    const float now = engine::Time::time();
    const GameController* controller = HostScene::Controller();
    // A negative restartAt_ means no restart is waiting. Without that test the time would move on
    // every frame and never come: an attempt seen to end at 12.0 restarts at 13.0.
    if (controller && !controller->isRunning && restartAt_ < 0) restartAt_ = now + kRestartAfter;
    if (restartAt_ >= 0 && now >= restartAt_) {
        // Cleared before the reload, so the end of the next attempt can set it again.
        restartAt_ = -1;
        Reload(false);
    }
    if (now < nextLook_) return;
    nextLook_ = now + kLookEvery;
    // The new stamps are kept even if the reload then fails, so a broken file is tried once per
    // change and not at every look.
    if (!FilesChanged()) return;
    std::fprintf(stderr, "gremble: watch: a file changed, loading '%s' again\n", levelPath.c_str());
    Reload(true);
}

void LevelWatch::OnDestroy() {
    if (engine::SceneObject* holder = holder_.Get()) engine::Destroy(holder);
}

void LevelWatch::KeepSpare(const engine::SceneObject& level) {
    if (engine::SceneObject* old = spare_.Get()) engine::Destroy(old);
    spare_ = engine::Instantiate(level, holder_.Get());  // under an inactive holder: nothing wakes
}

// Compares whole path-to-time maps, so an added, removed or touched file each makes them differ.
bool LevelWatch::FilesChanged() {
    std::map<std::filesystem::path, std::filesystem::file_time_type> seen;
    std::error_code ec;
    // The error_code forms keep a missing folder or unreadable entry from throwing; a failed step
    // of the iterator ends the walk with what was seen so far.
    for (auto it = std::filesystem::recursive_directory_iterator(ResourcesRoot(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") seen[it->path()] = it->last_write_time(ec);
    }
    const bool changed = seen != stamps_;
    stamps_ = std::move(seen);
    return changed;
}

// Returns true whenever a level is swapped in, the spare included.
bool LevelWatch::Reload(bool keepPlace) {
    // A template keeps the copies of the templates it places, so every stored one is read anew.
    for (const auto& [file, stamp] : stamps_) {
        const std::string path = ResourcePath(file);
        if (engine::Resources::Store().IsLoaded(path)) engine::Resources::Unload(path);
    }
    // Must exist before the load, so that the load's own errors can be picked up for the screen.
    engine::LogCapture log;
    engine::SceneObject* stored = engine::Resources::LoadTemplate(levelPath);
    engine::SceneObject* root = stored ? engine::Instantiate(*stored) : nullptr;
    Level* level = root ? root->GetComponent<Level>() : nullptr;
    if (!level || !level->Input()) {
        if (root) engine::Destroy(root);
        const auto errors = log.Messages(engine::LogType::Error);
        ShowError(errors.empty() ? "'" + levelPath + "' has no Level component with an input" : errors.front());
        engine::SceneObject* spare = spare_.Get();
        // After a file change the running level simply stays. Only a restart, which needs a fresh
        // level, goes on with the spare.
        if (keepPlace || !spare) return false;
        root = engine::Instantiate(*spare);  // a fresh start of the last good version
        level = root->GetComponent<Level>();
    } else {
        ShowError("");
        // Copied from the stored template and not from root, which is about to be played and
        // changed.
        KeepSpare(*stored);
    }
    root->transform().SetPosition({0, 0, 0});
    GameController* controller = HostScene::Controller();
    if (!controller) {
        engine::Destroy(root);
        return false;
    }
    Level* old = controller->LevelObject() ? controller->LevelObject()->GetComponent<Level>() : nullptr;
    // Runs after root is moved to the origin, since a later move would shift the character too. If
    // the old character is inactive, the new one keeps its own start.
    if (keepPlace && old && old->Input() && old->Input()->gameObject().activeInHierarchy())
        level->Input()->transform().SetPosition(old->Input()->transform().position());
    level->SetLevelIndex(old ? old->LevelIndex() : 0);
    controller->UseLevel(*level);
    return true;
}

void LevelWatch::ShowError(const std::string& message) {
    if (!message.empty()) std::fprintf(stderr, "gremble: watch: %s (the last good version keeps running)\n", message.c_str());
    const std::vector<std::string> lines = WrapWords(message, kLineLength);
    // Lines past the end of the message are blanked, so an empty message clears the display. A
    // message too long for the lines is cut here but whole on stderr.
    for (std::size_t i = 0; i < errorLines.size(); ++i)
        if (engine::Text* line = errorLines[i].Get()) line->text = i < lines.size() ? lines[i] : std::string();
}

}  // namespace Replay
