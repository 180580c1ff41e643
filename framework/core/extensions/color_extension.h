// ColorExtension: a stable colour for a text, for telling labelled things apart at a glance.
#pragma once
#include <string_view>

#include "engine/core/math.h"

namespace GameEngine::Core::Extension::ColorExtension {

// Red, green and blue are bits 16-23, 8-15 and 0-7 of the text's 32-bit FNV-1a hash, each divided by
// 255; alpha is 1. The same text gives the same colour in every run.
engine::Color GenerateColorByText(std::string_view inputText);

}  // namespace GameEngine::Core::Extension::ColorExtension
