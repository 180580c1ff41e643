// The content root and the checks that keep every content path inside it.
#include "engine/content/content_root.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/content/confined_file.h"
#include "engine/core/errors.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The default is worked out once, on first use: a change of the environment variable after that
// has no effect, and an empty variable counts as unset. SetRoot overwrites the same object, so
// references handed out by Root() see the new folder.
fs::path& RootStorage() {
    static fs::path root = [] {
        if (const char* env = std::getenv("GREMBLE_CONTENT_DIR"); env && *env) return fs::path(env);
#ifdef GREMBLE_CONTENT_DIR
        return fs::path(GREMBLE_CONTENT_DIR);
#else
        return fs::path("content");
#endif
    }();
    return root;
}

// A plain relative path with no backslash or colon either (other systems' separators).
bool IsPlainRelative(std::string_view path) {
    return path.find_first_of("\\:") == std::string_view::npos && IsPlainRelativePath(path);
}

// True when `file`, with every symbolic link that exists resolved, lies inside `root`.
bool StaysInside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and keeps the rest, so a missing
    // file passes here and is reported when it is opened. A path that cannot be resolved counts as
    // outside.
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto ri = r.begin(), fi = f.begin();
    // Compares whole components, not characters: "/x/content2/a" does not pass for a file inside
    // "/x/content", as a string prefix test would let it.
    for (; ri != r.end(); ++ri, ++fi)
        if (fi == f.end() || *ri != *fi) return false;
    return true;
}

// Returns the entry relative to the root, not the full path, which is the form ReadContentFile
// takes. The plain check comes first, so a path like "../x" is refused before the disk is asked
// anything.
std::string Checked(std::string_view folder, std::string_view path, const std::string& display) {
    std::string entry = fmt::format("{0}/{1}.json", folder, path);
    if (!IsPlainRelative(path) || !StaysInside(RootStorage(), RootStorage() / entry))
        throw ContentError(fmt::format("{0}: refused: a content path must stay inside content/", display));
    return entry;
}

}  // namespace

void Content::SetRoot(fs::path directory) { RootStorage() = std::move(directory); }

const fs::path& Content::Root() { return RootStorage(); }

std::string Content::ResourceEntry(std::string_view path) { return Checked("resources", path, ResourceDisplayName(path)); }

std::string Content::SceneEntry(std::string_view name) { return Checked("scenes", name, SceneDisplayName(name)); }

fs::path Content::ArtDirectory() { return Root() / "art"; }

fs::path Content::ResourceFile(std::string_view path) { return RootStorage() / ResourceEntry(path); }

std::string Content::ResourceDisplayName(std::string_view path) {
    return fmt::format("content/resources/{0}.json", path);
}

std::string Content::SceneDisplayName(std::string_view name) { return fmt::format("content/scenes/{0}.json", name); }

}  // namespace engine
