// The content root and the checks that keep every content path inside it.
#include "engine/content/content_root.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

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

// A plain relative path: segments of anything but "/", "\", ":" and NUL, none empty, "." or "..".
bool IsPlainRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

// True when `file`, with every symbolic link that exists resolved, lies inside `root`.
bool StaysInside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto ri = r.begin(), fi = f.begin();
    for (; ri != r.end(); ++ri, ++fi)
        if (fi == f.end() || *ri != *fi) return false;
    return true;
}

fs::path Checked(std::string_view folder, std::string_view path, const std::string& display) {
    const fs::path file = RootStorage() / folder / (std::string(path) + ".json");
    if (!IsPlainRelative(path) || !StaysInside(RootStorage(), file))
        throw ContentError(fmt::format("{0}: refused: a content path must stay inside content/", display));
    return file;
}

}  // namespace

void Content::SetRoot(fs::path directory) { RootStorage() = std::move(directory); }

const fs::path& Content::Root() { return RootStorage(); }

fs::path Content::ResourceFile(std::string_view path) { return Checked("resources", path, ResourceDisplayName(path)); }

fs::path Content::SceneFile(std::string_view name) { return Checked("scenes", name, SceneDisplayName(name)); }

std::string Content::ResourceDisplayName(std::string_view path) {
    return fmt::format("content/resources/{0}.json", path);
}

std::string Content::SceneDisplayName(std::string_view name) { return fmt::format("content/scenes/{0}.json", name); }

}  // namespace engine
