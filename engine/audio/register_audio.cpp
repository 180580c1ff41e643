// The audio module's content types.
#include "engine/audio/register_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/content/type_registry.h"

namespace engine {
void RegisterAudioTypes(TypeRegistry& r) { r.Asset<AudioClip>("AudioClip"); }
}  // namespace engine
