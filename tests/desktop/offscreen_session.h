// A desktop session on SDL's offscreen driver, for tests that draw with no display.
#pragma once
#include <gtest/gtest.h>

#include "engine/platform/desktop/desktop_session.h"

namespace testing_support {

inline engine::desktop::DesktopSession::Options OffscreenOptions() {
    engine::desktop::DesktopSession::Options o;
    o.window.offscreen = true;
    o.window.vsync = false;
    o.artDirectory = GREMBLE_SOURCE_DIR "/content/art";
    return o;
}

}  // namespace testing_support
