// Asset: a piece of content that is not a scene object: a sprite, an audio clip, a physics material,
// an animation controller, a font, a data asset, a template. Assets are shared and immutable once
// loaded; fields hold them as AssetRef<T> (a shared pointer), and "none" is an empty one.
#pragma once
#include <memory>
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;  // the asset's own name (the last part of its path)
    std::string path;  // the resource path it was loaded from, "" for one made in code

    // Runs on the main thread once the asset's fields are read from content, before anyone gets it.
    // Build derived data here (a sprite's picture, a clip's samples). Throwing engine::ContentError
    // fails the load with that message.
    virtual void OnLoaded() {}
};

template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace engine
