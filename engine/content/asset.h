// Asset: a piece of content that is not a scene object: a sprite, an audio clip, a physics material,
// an animation controller, a font, a data asset. Assets are shared and immutable once loaded; fields
// hold them as AssetRef<T> (a shared pointer), and "none" is an empty one.
#pragma once
#include <memory>
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;  // the asset's own name (the last part of its path)
    std::string path;  // the resource path it was loaded from, "" for one made in code
};

template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace engine
