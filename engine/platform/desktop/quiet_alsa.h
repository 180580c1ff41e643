// QuietAlsa: silences ALSA's own error lines ("ALSA lib confmisc.c:855:(parse_card) ...") that it
// prints to stderr while SDL probes for a sound card. Without a device the audio back-end then says so
// in its one warning line.
//
// SDL loads libasound.so.2 itself when it opens audio; this loads the same library first and installs
// a handler that drops the messages, and keeps it loaded so SDL gets the same instance. Harmless when
// the library is not installed. Call before the first sound is played (before the audio starts).
#pragma once

namespace engine::desktop {

void QuietAlsa();

}  // namespace engine::desktop
