// RegisterSdkTypes: every content type of the monetisation layer, by its content name.
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterSdkTypes(engine::TypeRegistry& r);
