// Names the audio module's content types for the type registry.
#pragma once

namespace engine {
class TypeRegistry;
// AudioClip.
void RegisterAudioTypes(TypeRegistry& r);
}  // namespace engine
