// The window's state file, for tests that drive the real window (the game from its boot, or a level
// run): on request the game writes what the player sees to FILE, one "key values" line each, and the
// frame itself to FILE.png. Rectangles are "x y width height" in pixels from the lower-left corner.
//
//   frame 123                      the engine frame
//   window 540 960                 the framebuffer's size in pixels
//   fullscreen 0
//   scene MainScene                the active scene
//   time_scale 1.00
//   transition 0                   1 while the cutout transition's overlay is up (it takes every press)
//   full_screen_ad 0               1 while a full-screen test ad covers the game
//   full_screen_kind Interstitial · TestNetwork    what it is, while it is up
//   consent 0                      1 while the consent dialog is up
//   placeholders 1                 the banner and MREC placeholders on screen, then one line each,
//   placeholder_1 0.0 910.0 256.0 50.0 Test banner 256x50    oldest first, with its label
//   btn_play 150.0 400.0 240.0 90.0   every control a press reaches now, by its object's name: each
//                                  active, interactable button, toggle or text field whose centre is
//                                  not covered by anything drawn over it (a panel, a dialog, an ad, the
//                                  transition's cover). So the lobby's btn_play and btn_setting go while
//                                  its settings panel is up, and that panel's btn_music ... btn_back come;
//                                  a test ad's btn_close, the consent dialog's btn_accept and btn_decline
//                                  (and the ad's own TestAdScreen, Placeholder<n>); a level's btn_home,
//                                  btn_quit, btn_skip, the hold buttons btn_left, btn_right, btn_jump and,
//                                  with the failed panel, btn_retry. Creation order.
//   settings_panel ...             the settings card, while the lobby's settings panel is up
//
// While a level is played ("MainScene" with a live level):
//   level 1                        its number (0: a test level)
//   running 1                      whether an attempt is under way (0 from a death until the level
//                                  is reloaded behind the failed panel)
//   failed 0                       whether the failed panel is up
//   txt_level ...                  the level label
//   failed_panel ... txt_tryCount ...   the panel's card (its texts) and the counter, while it is up
//   character 1.2500 -3.0000       the character's world position
//   character_screen 270.0 288.0   the same in pixels
//   watch_error_1 x y w h TEXT     with --watch, the load error's lines on screen, top first
//
// Both files are written under temporary names and renamed, so a reader never sees half of one.
#pragma once
#include <cstdio>
#include <string>

#include "app/replay/host_scene.h"
#include "engine/platform/desktop/desktop_session.h"

namespace Replay {

bool WriteWindowState(const std::string& path, engine::desktop::DesktopSession& session, const HostScene& host = {});
// "key x y width height" of the object's rectangle, nothing for an object that is absent or not on screen.
void WriteObjectRect(std::FILE* f, const char* key, const engine::SceneObject* object);
// The state's lines alone, for a framebuffer of that size (a browser page hands them to its driver).
void WriteWindowStateLines(std::FILE* f, int pixelWidth, int pixelHeight, bool fullscreen, const HostScene& host = {});

}  // namespace Replay
