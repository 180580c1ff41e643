// Content: where the files an editor would have produced live, and the mapping of resource paths and
// scene names to files inside that directory.
//
// The root holds scenes/<Name>.json and resources/<path>.json. It defaults to $GREMBLE_CONTENT_DIR,
// else the content/ folder of the source tree the engine was built from. Every path is checked:
// absolute paths, "..", "." or empty segments, backslashes, and symbolic links that lead out of the
// root are refused, so nothing outside the content directory can be named by content or by code.
// The check gives the error early; the file itself is then opened through the root's handle
// (ReadContentFile), so a link swapped in after the check still cannot lead out.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Content {
public:
    // Main thread, before loading starts.
    static void SetRoot(std::filesystem::path directory);
    static const std::filesystem::path& Root();
    // <root>/art: the sprite definitions, which move with the root as the levels do.
    static std::filesystem::path ArtDirectory();

    // "Level/Level_7" → "resources/Level/Level_7.json", the file relative to the root. Throws
    // ContentError "content/resources/<path>.json: refused: a content path must stay inside content/".
    static std::string ResourceEntry(std::string_view path);
    // "MainScene" → "scenes/MainScene.json", checked the same way.
    static std::string SceneEntry(std::string_view name);
    // <root>/resources/<path>.json, checked the same way: for asking whether a resource exists. Read
    // content through ReadContentFile, which opens it confined, never by this name.
    static std::filesystem::path ResourceFile(std::string_view path);

    // How messages name the file of a resource path or scene: "content/resources/Level/Level_7.json".
    static std::string ResourceDisplayName(std::string_view path);
    static std::string SceneDisplayName(std::string_view name);
};

}  // namespace engine
