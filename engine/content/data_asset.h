// DataAsset: the engine's serialisable asset type: fields only, no scene presence. Subclasses declare
// their fields with Fields(V&) and register with TypeRegistry::Asset<T>("Name"); a file under
// content/resources/ then names the type and lists the fields:
//   { "type": "RemoteConfigData", "interval": 30, "levels": [1, 2, 3] }
#pragma once
#include "engine/content/asset.h"

namespace engine {

class DataAsset : public Asset {};

}  // namespace engine
