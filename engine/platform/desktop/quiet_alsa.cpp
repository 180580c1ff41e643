// QuietAlsa: libasound's error handler, set through dlopen so the game does not link against ALSA.
#include "engine/platform/desktop/quiet_alsa.h"

#include <dlfcn.h>

namespace engine::desktop {
#ifndef __EMSCRIPTEN__  // a browser's audio is no ALSA
namespace {

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void QuietAlsa() {
    // Once a process; the library is never closed: SDL's own dlopen must find this instance, with the
    // handler in place.
    [[maybe_unused]] static void* const alsa = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!library) return library;
        if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
            set(DropAlsaMessage);
        return library;
    }();
}
#else
void QuietAlsa() {}
#endif

}  // namespace engine::desktop
