// PageHooks: the level's frame count and the state text handed to the page's script.
#include "app/web/page_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <emscripten/emscripten.h>
#include <SDL2/SDL.h>

#include "app/replay/host_scene.h"
#include "app/replay/window_state.h"
#include "engine/platform/web/page_storage.h"
#include "engine/scene/scene_object.h"
#include "flow/lobby_controller.h"
#include "flow/settings/setting_panel.h"
#include "framework/ui/loading/cutout_mask_loading_scene.h"

namespace PageHooks {
namespace {

// What Observe keeps between frames for gremble_state to read. `base` is the value of `frames`
// when the level's screen opened, or -1 while that is still awaited. `level` is only compared by
// address, never dereferenced, so it may outlive its object.
struct Follow {
    const engine::SceneObject* level = nullptr;
    long long frames = 0, base = -1;
    int loads = 0;
    bool waiting = false;
};

Follow& State() {
    static Follow follow;
    return follow;
}

// A missing transition or overlay counts as open, so a level that starts without one is counted at
// once.
bool ScreenOpen() {
    const auto* cutout = GameEngine::Core::Loading::CutoutMaskLoadingScene::Instance();
    const engine::SceneObject* overlay = cutout ? cutout->Overlay() : nullptr;
    return !overlay || !overlay->activeInHierarchy();
}

template <class C>
const engine::SceneObject* ObjectOf(const engine::Ref<C>& ref) {
    const C* c = ref.Get();
    return c ? &c->gameObject() : nullptr;
}

// Goes by what is active, not by what a press reaches: unlike WritePressable's list, this keeps
// btn_setting while the panel covers it, as long as its object is active.
void WriteSettings(std::FILE* f) {
    const LobbyController* lobby = engine::FindFirstActive<LobbyController>();
    if (!lobby) return;
    Replay::WriteObjectRect(f, "btn_setting", ObjectOf(lobby->btn_setting));
    const SettingPanel* panel = lobby->seting_panel.Get();
    if (!panel || !panel->gameObject().activeInHierarchy()) return;
    // Each name makes two keys: "sound" gives btn_sound for the rectangle and sound_on for the
    // flag.
    const std::pair<const char*, const StatusButton*> toggles[] = {
        {"sound", panel->btn_sound.Get()}, {"music", panel->btn_music.Get()}, {"vibration", panel->btn_vibration.Get()}};
    for (const auto& [name, toggle] : toggles) {
        if (!toggle) continue;
        Replay::WriteObjectRect(f, ("btn_" + std::string(name)).c_str(), &toggle->gameObject());
        std::fprintf(f, "%s_on %d\n", name, toggle->flag ? 1 : 0);
    }
    Replay::WriteObjectRect(f, "btn_back", ObjectOf(panel->btn_back));
}

}  // namespace

// Each call counts as one frame, so call it exactly once per frame. If a new level appears at call
// 100 behind the cover and the cover goes at call 130, `base` becomes 130 and level_frame reads -1
// until then, 0 at call 130 and 1 at call 131.
void Observe() {
    Follow& s = State();
    ++s.frames;
    const GameController* controller = Replay::HostScene::Controller();
    const engine::SceneObject* level = controller ? controller->LevelObject() : nullptr;
    // A null level changes nothing here: the last level's count runs on until another one appears.
    if (level && level != s.level) {
        s.level = level;
        s.waiting = true;
        s.base = -1;
        ++s.loads;
    }
    // Tested in the same call that finds the level, so with no cover up that very frame is level
    // frame 0.
    if (s.waiting && ScreenOpen()) {
        s.waiting = false;
        s.base = s.frames;
    }
}

}  // namespace PageHooks

// The returned text belongs to this function and is freed by the next call, so the page must copy
// it before asking again and must not free it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gremble_state() {
    static char* text = nullptr;
    std::free(text);
    text = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&text, &size);
    if (!f) return "";
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    Replay::WriteWindowStateLines(f, w, h, false);
    const PageHooks::Follow& s = PageHooks::State();
    std::fprintf(f, "level_frame %lld\nlevel_loads %d\nsaves_kept %d\n", s.base < 0 ? -1 : s.frames - s.base, s.loads,
                 engine::web::FolderPersistent() ? 1 : 0);
    PageHooks::WriteSettings(f);
    if (Replay::HostScene::Ready()) {
        const auto& input = Replay::HostScene{}.input();
        std::fprintf(f, "held %d %d %d\n", input.deviceInputLeft() ? 1 : 0, input.deviceInputRight() ? 1 : 0,
                     input.deviceInputJump() ? 1 : 0);
    }
    // The stream sets `text` for good only when flushed or closed, so the pointer is read after
    // this.
    std::fclose(f);
    return text ? text : "";
}
