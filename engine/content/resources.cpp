// The Resources facade and the scene-file resolver.
#include "engine/content/resources.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/content/content_objects.h"
#include "engine/content/content_root.h"
#include "engine/content/template.h"
#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"

namespace engine {

// Forwards static resource calls to the current runtime's store, fetched anew on each call. Scene
// files take two steps: the resolver turns a name into a file entry and checks that it exists,
// then the builder it returns reads, parses and builds that file when the scene is built. A
// content error in either step is logged here and goes no further.
ResourceStore& Resources::Store() { return Runtime::Get().GetSystem<ResourceStore>(); }

SceneObject* Resources::LoadTemplate(std::string_view path) {
    AssetRef<Template> t = Load<Template>(path);
    // The raw pointer outlives `t` because the store's cache still holds the template.
    return t ? t->root() : nullptr;
}

namespace {
void BuildSceneFile(const std::string& entry, const std::string& name) {
    ContentFile parsed = ReadContentFile(Content::Root(), entry, Content::SceneDisplayName(name));
    if (!parsed.error.empty()) {
        Log::Error(parsed.error);
        return;
    }
    try {
        BuildObjects(parsed.doc, parsed.display, nullptr, Resources::Store());
    } catch (const ContentError& e) {
        Log::Error(e.what());
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{0}: {1}", parsed.display, e.what()));
    }
}
}  // namespace

void UseSceneFiles() {
    SceneManager::SetResolver([](const std::string& name) -> SceneManager::Builder {
        std::string entry;
        try {
            entry = Content::SceneEntry(name);
        } catch (const ContentError& e) {
            Log::Error(e.what());
            return {};
        }
        // Only whether the scene exists; the file is read confined when the scene is built.
        if (!std::filesystem::is_regular_file(Content::Root() / entry)) return {};
        // Captured by value: the builder runs after the resolver's own variables are gone.
        return [entry, name](Scene&) { BuildSceneFile(entry, name); };
    });
}

}  // namespace engine
