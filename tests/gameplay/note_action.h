// A trap action for tests that writes its text into one journal when its logic runs.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/core/base_action.h"

namespace play_test {

// What the notes did, in order; it outlives a case, so each fixture clears it first.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Note : public Core::BaseAction {
public:
    std::string text;
    bool fail = false;

protected:
    void OnInvokeLogic() override {
        if (fail) throw std::runtime_error("logic failed");
        Journal().push_back(text);
    }
};

}  // namespace play_test
