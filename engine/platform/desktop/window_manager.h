// Whether a window manager runs on the window's display. Without one (a bare X server, as under Xvfb)
// SDL's desktop fullscreen only pretends: it reports the desktop's size while the X window keeps its
// own, so the view would be drawn zoomed into a corner. The window then goes fullscreen by covering
// the display itself.
#pragma once

struct SDL_Window;

namespace engine::desktop {

// True on X11 when the root window names a window manager (_NET_SUPPORTING_WM_CHECK), and on every
// other video driver (Wayland always has a compositor; the offscreen driver needs none).
bool HasWindowManager(SDL_Window* window);

}  // namespace engine::desktop
