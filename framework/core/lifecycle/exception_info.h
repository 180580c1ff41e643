// ExceptionInfo: what the lifecycle hub hands its exception listeners: the logged message and the
// stack-trace text that came with it.
#pragma once
#include <string>
#include <utility>

namespace GameEngine::Core::Extension {

struct ExceptionInfo {
    std::string condition;
    std::string stackTrace;

    ExceptionInfo() = default;
    ExceptionInfo(std::string condition, std::string stackTrace)
        : condition(std::move(condition)), stackTrace(std::move(stackTrace)) {}
};

}  // namespace GameEngine::Core::Extension
