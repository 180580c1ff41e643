// RecordingVibration's counters and the scoped installer.
#include "engine/services/vibration/recording_vibration.h"

#include <algorithm>
#include <memory>

namespace engine {

// Counts the kept calls of one kind, and puts a recorder in the process-wide slot for the length
// of a scope.
int RecordingVibration::Count(Call call) const {
    return int(std::count(calls.begin(), calls.end(), call));
}

ScopedRecordingVibration::ScopedRecordingVibration() {
    auto owned = std::make_unique<RecordingVibration>();
    // The bare pointer is taken before the move, since the slot owns the recorder afterwards.
    plugin_ = owned.get();
    Vibration::Install(std::move(owned));
}

ScopedRecordingVibration::~ScopedRecordingVibration() {
    Vibration::Install(nullptr);
}

}  // namespace engine
