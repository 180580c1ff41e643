// CloneMap: the originals of a tree being copied and their copies, so references that point inside
// the tree are remapped to the copy while references that point outside stay as they are.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

class Object;

class CloneMap {
public:
    void Clear() { pairs_.clear(); }
    void Reserve(std::size_t n) { pairs_.reserve(n); }
    void Add(const Object* original, Object* copy) { pairs_.emplace_back(original, copy); }
    // Call once every pair is added, before Find.
    void Seal() { std::sort(pairs_.begin(), pairs_.end()); }
    // The copy of `original`, or null when it is not part of the copied tree.
    Object* Find(const Object* original) const {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<const Object*, Object*>{original, nullptr});
        return it != pairs_.end() && it->first == original ? it->second : nullptr;
    }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

}  // namespace engine
