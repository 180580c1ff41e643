// The audio module's content types.
#if __has_include("engine/content/type_registry.h")
#include "engine/audio/register_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/content/type_registry.h"

namespace engine {
void RegisterAudioTypes(TypeRegistry& r) { r.Asset<AudioClip>("AudioClip"); }
}  // namespace engine
#endif
