// PageHooks: what the page tells a driver that plays it (the browser tests), read between frames
// from the page's script with `Module.ccall('gremble_state', 'string')`: the window state's lines
// (app/replay/window_state.h, rectangles in framebuffer pixels from the lower-left corner), then
//
//   level_frame 12                 frames played since the level's screen opened (-1: none yet), the
//                                  count a level's input script is written in
//   level_loads 2                  levels started so far (a death's reload counts)
//   saves_kept 1                   whether the browser keeps the saves
//   btn_setting ...                the lobby's settings button
//   btn_sound ... / btn_music ... / btn_vibration ...   the settings toggles while the panel is up,
//   sound_on 1 / music_on 1 / vibration_on 1            and their states
//   btn_back ...                   the panel's back button
//   held 0 1 0                     in a level: whether left, right and jump are held
//
// Observe() follows the level after every frame.
#pragma once

namespace PageHooks {

void Observe();

}  // namespace PageHooks
