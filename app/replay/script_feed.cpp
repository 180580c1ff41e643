// ScriptFeed: the presser asked at step 1 of every frame for the level frame under way.
#include "app/replay/script_feed.h"

namespace Replay {

void ScriptFeed::Play(const InputScript& script, const HostScene& host, AttemptWatch& watch) {
    presser_.emplace(script, host);
    watch_ = &watch;
}

void ScriptFeed::Stop() {
    presser_.reset();
    watch_ = nullptr;
}

void ScriptFeed::PlatformEvents() {
    if (const AttemptWatch* w = watch_.Get(); w && presser_) presser_->Press(w->LevelFrame());
}

}  // namespace Replay
