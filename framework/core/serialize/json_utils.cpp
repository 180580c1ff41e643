// JsonUtils' two strategies, made once.
#include "framework/core/serialize/json_utils.h"

namespace GameEngine::Core::Serialize {

ISerialize& JsonUtils::serialize() {
    static JsonSerialize s;
    return s;
}

IDeserialize& JsonUtils::deserialize() {
    static JsonDeserialize d;
    return d;
}

}  // namespace GameEngine::Core::Serialize
