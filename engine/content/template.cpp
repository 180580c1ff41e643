// Template: releasing the stored tree.
#include "engine/content/template.h"

#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"

namespace engine {

Template::~Template() { Release(); }

void Template::Release() {
    // After the runtime is gone the tree has been freed with it and the Ref tests false.
    if (Runtime::Exists() && root_) Destroy(root_.Get());
    root_.Reset();
}

}  // namespace engine
