// WebHandOff: the frame at which the game takes a web transfer's outcome, the same above every
// transfer backend (libcurl's worker, the page's fetch).
//
// Real time (the window, and any run by default): the outcome is taken at the first frame after the
// transfer ended, whenever the network got there.
// Fixed frames (the game's headless runs): the outcome is taken at the first frame whose unscaled time
// reaches the send's plus the transfer's hand-off delay, never earlier and never later. A transfer still
// running then holds that frame until it ends, up to its timeout (kLongestWaitSeconds when it has
// none); one that has not ended by then is aborted and taken as a ConnectionError. So the same server
// answers give the same frames, however quickly the network answers.
//
// Fixed frames are for desktop runs only: in a browser the fetch ends between frames, so a frame
// cannot wait for it.
#pragma once
#include <memory>

#include "engine/core/system.h"

namespace engine {

class WebHandOff : public System {
public:
    // The longest a frame waits on a transfer without a timeout of its own, with fixed frames.
    static constexpr double kLongestWaitSeconds = 10;
    // Whether outcomes are taken at fixed frames (see above); off unless a run turns it on.
    bool fixedFrames = false;
};

namespace detail {

struct WebTransfer;

// Starts `t`; with fixed frames its outcome is taken `delaySeconds` of unscaled time after now.
void SendWebTransfer(const std::shared_ptr<WebTransfer>& t, double delaySeconds);

enum class HandOff {
    NotYet,    // nothing to take this frame
    Finished,  // the transfer ended: its record holds the outcome
    NoAnswer,  // fixed frames: no outcome within the timeout; the transfer was aborted and its record
               // must not be read (its worker may still be writing it)
};
// Main thread: whether `t`'s outcome is taken this frame; with fixed frames, at its frame, waits for it.
HandOff TakeWebTransfer(WebTransfer& t);

}  // namespace detail
}  // namespace engine
