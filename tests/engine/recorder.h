// A component that writes every lifecycle call it gets into a shared journal, for order tests.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace testing_support {

// Recorder components append "tag.Call" entries, such as "r.Awake", to one list shared by the
// whole test program, so the order of calls across several objects can be compared; nothing here
// empties it between tests.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    std::string tag = "r";
    // Set to false to leave out the three per-frame calls and keep the rest.
    bool logUpdates = true;

protected:
    void Note(const char* what) { Journal().push_back(tag + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (logUpdates) Note("FixedUpdate");
    }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace testing_support
