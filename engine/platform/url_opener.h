// Opens web and store addresses in the desktop's handler, never through a shell.
//
// Only market:, http: and https: addresses are opened; the address goes to `xdg-open` as a single
// argument, exactly as given, so characters a shell would act on (; $() ` spaces) have no effect.
//
// Only a run with a window on a display starts the desktop's opener (AllowSystemUrlOpener). Headless
// runs, screenshots and tests record the address as an info line instead, so a run with nobody at
// the screen never starts a browser or a store.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Starts a program from an argument vector (argv[0] is the program, looked up in PATH) without
// waiting for it; true if it started.
using UrlLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Hands `url` to `xdg-open` if its scheme is market:, http: or https: (in any case); anything else is
// refused with a warning. True when the opener started; whether it then found a handler is not known.
// While the system opener is not allowed, logs "Open URL (recorded, no window): <url>" and returns
// true instead of starting it.
bool OpenUrl(std::string_view url);

// Lets OpenUrl start the real launcher (a window on a display); off again with false.
void AllowSystemUrlOpener(bool allow);

// Replaces the launcher OpenUrl uses, whether or not the system opener is allowed (tests record the
// argument vector); an empty one restores the real launcher.
void SetUrlLauncher(UrlLauncher launcher);

}  // namespace engine
