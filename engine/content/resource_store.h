// ResourceStore: the engine's resource store. Loads assets and templates by resource path, keeps each
// in a cache until it is unloaded, and completes asynchronous loads at a frame update.
//
// A file under content/resources/ is either a template (a JSON object with "objects") or an asset
// (a JSON object with "type", the registered asset type, and its fields). Asset fields that name other
// resources load them through this store, recursively and cached; a loop of resources fails the load.
//
// Errors never throw out of the store: a failed load logs "<file>: <json path>: <expectation>" through
// Log::Error and gives none. The store is a System of the current Runtime and dies with it; reach it
// through the Resources facade (resources.h).
#pragma once
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/content_file.h"
#include "engine/core/system.h"
#include "engine/scene/scene.h"

namespace engine {

class SceneObject;

// An asynchronous load. Poll isDone() once per frame, or from a task:
//   co_await WaitUntil([request] { return request->isDone(); });
class ResourceRequest {
public:
    const std::string& path() const { return path_; }
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The loaded asset once done; none when the load failed (error() says why; it was logged).
    const AssetRef<Asset>& asset() const { return asset_; }
    const std::string& error() const { return error_; }

private:
    friend class ResourceStore;
    std::string path_;
    bool done_ = false;
    AssetRef<Asset> asset_;
    std::string error_;
};

class ResourceStore : public System {
public:
    ResourceStore();
    ~ResourceStore() override;
    int Order() const override { return -1000; }
    // Step 1 of the frame: finishes the asynchronous loads started before it.
    void PlatformEvents() override;

    // The resource at `path`, from the cache or loaded now; none (error logged) when it can't be.
    AssetRef<Asset> Load(std::string_view path);
    // The same, throwing ContentError instead of logging: for loaders that report on their own.
    AssetRef<Asset> LoadOrThrow(std::string_view path);
    // Reads and parses the file on a worker thread while the frame goes on (in a browser page, at the
    // next frame itself); builds it on the main thread at step 1 of the next frame, waiting there for
    // the worker if it is not finished, so the request is always done one frame later. A cached path gives a request that is done at once. Requests
    // for a path in flight share one request.
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    // Forgets the path. A template's stored tree is destroyed; an asset lives on while someone holds it.
    void Unload(std::string_view path);
    void Unload(const Asset& asset);
    bool IsLoaded(std::string_view path) const;
    // How many files the store has read, for tests of the cache.
    int fileReads() const { return fileReads_; }

    // Assets that are not files: every path that starts with `prefix` ("Sprites/") is asked of
    // `provider` with the rest of the path, and cached like a file. A provider that returns none makes
    // the load fail with "<path>: no such asset". Generated art comes this way. A second provider for
    // the same prefix replaces the first (assets it already served stay cached).
    using Provider = std::function<AssetRef<Asset>(std::string_view rest)>;
    void AddProvider(std::string prefix, Provider provider);

    // The inactive holder of every template's tree.
    SceneObject& TemplateHolder() { return *holder_; }

private:
    struct Pending {
        std::shared_ptr<ResourceRequest> request;
        std::future<ContentFile> file;
    };
    AssetRef<Asset> Build(const std::string& path, const ContentFile& file);
    AssetRef<Asset> BuildChecked(const std::string& path, const ContentFile& file);
    // The provider's asset for `path`; nothing when no provider's prefix matches.
    std::optional<AssetRef<Asset>> FromProvider(const std::string& path);
    std::vector<std::pair<std::string, Provider>> providers_;
    void Finish(ResourceRequest& request, AssetRef<Asset> asset, std::string error);

    Scene templates_{"[Templates]"};
    std::unique_ptr<SceneObject> holder_;
    std::unordered_map<std::string, AssetRef<Asset>> cache_;
    std::vector<std::string> loading_;  // paths being built now, outermost first: loop detection
    std::vector<Pending> pending_;
    int fileReads_ = 0;
};

}  // namespace engine
