// The UI module's types, named for content.
#pragma once

namespace engine {

class TypeRegistry;

// Registers every component and asset type of the UI toolkit.
void RegisterUiTypes(TypeRegistry& r);

}  // namespace engine
