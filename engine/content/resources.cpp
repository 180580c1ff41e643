// The Resources facade and the scene-file resolver.
#include "engine/content/resources.h"

#include <filesystem>

#include "engine/content/content_objects.h"
#include "engine/content/content_root.h"
#include "engine/content/template.h"
#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"

namespace engine {

ResourceStore& Resources::Store() { return Runtime::Get().GetSystem<ResourceStore>(); }

SceneObject* Resources::LoadTemplate(std::string_view path) {
    AssetRef<Template> t = Load<Template>(path);
    return t ? t->root() : nullptr;
}

namespace {
void BuildSceneFile(const std::filesystem::path& file, const std::string& name) {
    ContentFile parsed = ReadContentFile(file, Content::SceneDisplayName(name));
    if (!parsed.error.empty()) {
        Log::Error(parsed.error);
        return;
    }
    try {
        BuildObjects(parsed.doc, parsed.display, nullptr, Resources::Store());
    } catch (const ContentError& e) {
        Log::Error(e.what());
    }
}
}  // namespace

void UseSceneFiles() {
    SceneManager::SetResolver([](const std::string& name) -> SceneManager::Builder {
        std::filesystem::path file;
        try {
            file = Content::SceneFile(name);
        } catch (const ContentError& e) {
            Log::Error(e.what());
            return {};
        }
        if (!std::filesystem::is_regular_file(file)) return {};
        return [file, name](Scene&) { BuildSceneFile(file, name); };
    });
}

}  // namespace engine
