// The resource store: cache, recursive loads with loop detection, worker-thread parsing.
#include "engine/content/resource_store.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/content_limits.h"
#include "engine/content/content_objects.h"
#include "engine/content/content_root.h"
#include "engine/content/store_reader.h"
#include "engine/content/template.h"
#include "engine/content/type_registry.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/worker_launch.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

// Turns resource paths into shared assets, trying the cache, then the providers, then the content
// file, and caches what it gets. Building one file can load others through the same store, so
// loads recurse, with loading_ as the stack of paths in progress. An asynchronous request hands
// only reading and parsing to std::async; PlatformEvents later builds and caches the result on its
// caller's thread. Failures travel as ContentError until Load logs them or Finish records them in
// a request.
std::string LastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

AssetRef<Asset> StoreReader::LoadAsset(std::string_view path) {
    try {
        return store_.LoadOrThrow(path);
    } catch (const ContentError& e) {
        // Wraps the inner message in the referring file and JSON path, so a failure several files
        // down names each reference that led to it.
        Fail(fmt::format("couldn't load '{0}' ({1})", path, e.what()));
    }
}

ResourceStore::ResourceStore() {
    holder_ = std::make_unique<SceneObject>("[Templates]", templates_);
    holder_->SetActive(false);
}

ResourceStore::~ResourceStore() {
    // Lets running reads end; their results are dropped and those requests are never finished.
    for (Pending& p : pending_) p.file.wait();
    // The trees go with the holder; the templates' Refs then test false and release nothing.
    holder_.reset();
    cache_.clear();
}

AssetRef<Asset> ResourceStore::Load(std::string_view path) {
    try {
        return LoadOrThrow(path);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

// Only successes are cached, so a path that failed is tried afresh on the next call.
AssetRef<Asset> ResourceStore::LoadOrThrow(std::string_view path) {
    const std::string key(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (auto provided = FromProvider(key)) {
        // An empty optional means no provider claims the path and the file is tried; a null asset
        // means one claims it but has nothing, which is final.
        if (!*provided) throw ContentError(fmt::format("{0}: no such asset", key));
        cache_[key] = *provided;
        return *provided;
    }
    const std::string entry = Content::ResourceEntry(path);
    // If a loads b and b loads a, the stack holds a, b when a comes round again, and the message
    // ends "a -> b -> a".
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        std::string chain;
        for (const std::string& p : loading_) chain += p + " -> ";
        throw ContentError(fmt::format("{0}: resources refer to each other in a loop: {1}{2}",
                                       Content::ResourceDisplayName(path), chain, key));
    }
    // The current path isn't pushed yet, so at most kMaxResourceNesting files are ever in progress
    // at once.
    if (loading_.size() >= kMaxResourceNesting)
        throw ContentError(fmt::format("{0}: resources nest deeper than {1} files", Content::ResourceDisplayName(path),
                                       kMaxResourceNesting));
    ++fileReads_;
    ContentFile parsed = ReadContentFile(Content::Root(), entry, Content::ResourceDisplayName(path));
    if (!parsed.error.empty()) throw ContentError(parsed.error);
    loading_.push_back(key);
    AssetRef<Asset> asset;
    try {
        asset = Build(key, parsed);
    } catch (...) {
        // A path left on the stack would make its next load look like a loop.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    cache_[key] = asset;
    return asset;
}

// Turns any other standard exception into a ContentError, the only type that Load and
// PlatformEvents catch.
AssetRef<Asset> ResourceStore::Build(const std::string& path, const ContentFile& file) {
    try {
        return BuildChecked(path, file);
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        // A JSON value read the wrong way, a failed allocation: still this file's load error.
        throw ContentError(fmt::format("{0}: {1}", file.display, e.what()));
    }
}

AssetRef<Asset> ResourceStore::BuildChecked(const std::string& path, const ContentFile& file) {
    const nlohmann::json& doc = file.doc;
    AssetRef<Asset> asset;
    // "objects" is tested first, so a document that also has "type" is read as a template.
    if (doc.is_object() && doc.contains("objects")) {
        BuiltObjects built = BuildObjects(doc, file.display, holder_.get(), *this);
        if (built.roots.size() != 1) {
            // The roots were built under the holder and would stay there after the throw.
            for (SceneObject* root : built.roots) Destroy(root);
            throw ContentError(fmt::format("{0}: objects: a template holds exactly one root object, not {1}",
                                           file.display, built.roots.size()));
        }
        asset = std::make_shared<Template>(*built.roots[0], std::move(built.ids));
    } else {
        StoreReader reader(file.display, *this);
        if (!doc.is_object() || !doc.contains("type"))
            reader.Fail("expected a template (\"objects\") or an asset (\"type\" and its fields)");
        const nlohmann::json& typeName = doc["type"];
        // A "type" that isn't a string gives null here and gets the same error as an unknown name.
        const TypeRegistry::Type* type =
            typeName.is_string() ? TypeRegistry::Global().Find(typeName.get_ref<const std::string&>()) : nullptr;
        if (!type || type->kind != TypeRegistry::Kind::Asset || !type->makeAsset) {
            PathScope at(reader, "type");
            reader.Fail(fmt::format("unknown asset type {0}", typeName.dump()));
        }
        asset = type->makeAsset();
        // Field offsets count from this address, so the table lookup and the read must both use
        // it, not the Asset pointer.
        void* self = type->assetSelf(*asset);
        ReadFields(reader, doc, type->fields(self), self, type->name, {"type"});
    }
    asset->path = path;
    asset->name = LastPart(path);
    // Runs last, when fields, path and name are set, but before the asset is in the cache.
    asset->OnLoaded();
    return asset;
}

void ResourceStore::AddProvider(std::string prefix, Provider provider) {
    for (auto& [p, existing] : providers_) {
        if (p == prefix) {
            // A replaced provider keeps its place in the order, which matters because the first
            // matching prefix wins.
            existing = std::move(provider);
            return;
        }
    }
    providers_.emplace_back(std::move(prefix), std::move(provider));
}

std::optional<AssetRef<Asset>> ResourceStore::FromProvider(const std::string& path) {
    for (auto& [prefix, provider] : providers_) {
        // The path must be longer than the prefix: with prefix "gen/", "gen/a" passes "a" on,
        // while "gen/" alone doesn't match.
        if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
        AssetRef<Asset> asset = provider(std::string_view(path).substr(prefix.size()));
        if (asset && asset->path.empty()) asset->path = path;
        return asset;
    }
    return std::nullopt;
}

std::shared_ptr<ResourceRequest> ResourceStore::LoadAsync(std::string_view path) {
    const std::string key(path);
    // Callers asking for a path still in flight share one request.
    for (Pending& p : pending_)
        if (p.request->path_ == key) return p.request;
    auto request = std::make_shared<ResourceRequest>();
    request->path_ = key;
    if (auto it = cache_.find(key); it != cache_.end()) {
        // A cached or provided asset, or a bad path, gives a request that is already done on
        // return.
        Finish(*request, it->second, {});
        return request;
    }
    if (auto provided = FromProvider(key)) {
        if (*provided) cache_[key] = *provided;
        Finish(*request, *provided, *provided ? std::string() : fmt::format("{0}: no such asset", key));
        return request;
    }
    std::string entry;
    try {
        entry = Content::ResourceEntry(path);
    } catch (const ContentError& e) {
        Finish(*request, nullptr, e.what());
        return request;
    }
    ++fileReads_;
    pending_.push_back({request, std::async(kWorkerLaunch, ReadContentFile, Content::Root(), entry,
                                                    Content::ResourceDisplayName(path))});
    return request;
}

void ResourceStore::PlatformEvents() {
    if (pending_.empty()) return;
    // Every request started before this frame completes now, waiting for its worker if need be, so a
    // run (and a headless replay) does not depend on how fast the disk or the worker was.
    auto started = std::move(pending_);
    // The list is emptied before building, so a LoadAsync made during a build joins the next
    // call's batch and can't disturb this loop.
    pending_.clear();
    for (Pending& done : started) {
        ContentFile parsed = done.file.get();
        ResourceRequest& request = *done.request;
        if (auto it = cache_.find(request.path_); it != cache_.end()) {
            Finish(request, it->second, {});  // a synchronous load got there first
            continue;
        }
        if (!parsed.error.empty()) {
            Finish(request, nullptr, parsed.error);
            continue;
        }
        try {
            // Nested loads during Build go through LoadOrThrow, which needs this path on the stack
            // to detect a loop back to it.
            loading_.push_back(request.path_);
            AssetRef<Asset> asset = Build(request.path_, parsed);
            loading_.pop_back();
            cache_[request.path_] = asset;
            Finish(request, asset, {});
        } catch (const ContentError& e) {
            loading_.pop_back();
            Finish(request, nullptr, e.what());
        }
    }
}

void ResourceStore::Finish(ResourceRequest& request, AssetRef<Asset> asset, std::string error) {
    if (!error.empty()) Log::Error(error);
    request.asset_ = std::move(asset);
    request.error_ = std::move(error);
    request.done_ = true;
}

void ResourceStore::Unload(std::string_view path) {
    auto it = cache_.find(std::string(path));
    if (it == cache_.end()) return;
    // Erasing drops only the store's reference, and others may still hold the template, so its
    // tree is released explicitly.
    if (auto* t = dynamic_cast<Template*>(it->second.get())) t->Release();
    cache_.erase(it);
}

void ResourceStore::Unload(const Asset& asset) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->second.get() == &asset) {
            // Passes a copy of the key, since the call erases the entry that owns it; the iterator
            // is then invalid, hence the immediate return.
            Unload(std::string(it->first));
            return;
        }
}

bool ResourceStore::IsLoaded(std::string_view path) const { return cache_.count(std::string(path)) > 0; }

}  // namespace engine
