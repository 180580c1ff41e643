// RecordingVibration: a vibration plug-in for tests that keeps every call it was asked for, in order.
#pragma once
#include <vector>

#include "engine/services/vibration/vibration.h"

namespace engine {

class RecordingVibration final : public Vibration {
public:
    enum class Call { Init, ShortPop, ShortPattern, Cancel };

    void Init() override { calls.push_back(Call::Init); }
    void ShortPop() override { calls.push_back(Call::ShortPop); }
    void ShortPattern() override { calls.push_back(Call::ShortPattern); }
    void Cancel() override { calls.push_back(Call::Cancel); }

    int Count(Call call) const;

    std::vector<Call> calls;
};

// Installs a RecordingVibration for the life of the object and puts the desktop plug-in back after.
class ScopedRecordingVibration {
public:
    ScopedRecordingVibration();
    ~ScopedRecordingVibration();
    ScopedRecordingVibration(const ScopedRecordingVibration&) = delete;
    ScopedRecordingVibration& operator=(const ScopedRecordingVibration&) = delete;
    RecordingVibration& operator*() const { return *plugin_; }
    RecordingVibration* operator->() const { return plugin_; }

private:
    RecordingVibration* plugin_;
};

}  // namespace engine
