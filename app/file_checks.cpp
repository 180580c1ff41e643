// File checks: status and access of the path or of its nearest existing parent.
#include "app/file_checks.h"

#include <unistd.h>

#include <fmt/format.h>

namespace App {
namespace fs = std::filesystem;
namespace {

// The nearest existing ancestor of `p` (the current directory for a bare name).
fs::path ExistingAncestor(const fs::path& p) {
    // Made absolute first, so a bare name has a parent to start from. With only /a existing,
    // "/a/b/c" is tried at /a/b and ends at /a; the walk stops at the root at the latest.
    fs::path a = fs::absolute(p).parent_path();
    std::error_code ec;
    while (!a.empty() && !fs::exists(a, ec) && a != a.root_path()) a = a.parent_path();
    return a;
}

}  // namespace

std::string CannotWrite(const fs::path& file, const std::string& what) {
    std::error_code ec;
    // Follows symbolic links, so a link is judged by its target. The error_code form does not
    // throw on a failed lookup.
    const fs::file_status s = fs::status(file, ec);
    const std::string name = file.string();
    if (fs::exists(s)) {
        if (fs::is_directory(s)) return fmt::format("cannot write {0} to '{1}': it is a directory", what, name);
        if (!fs::is_regular_file(s)) return fmt::format("cannot write {0} to '{1}': not a regular file", what, name);
        // Only asks about the permission: nothing is opened, so an existing file keeps its
        // contents until the run really writes it.
        if (::access(file.c_str(), W_OK) != 0)
            return fmt::format("cannot write {0} to '{1}': no permission to write it", what, name);
        return {};
    }
    const fs::path parent = fs::absolute(file).parent_path();
    if (!fs::is_directory(parent, ec))
        return fmt::format("cannot write {0} to '{1}': no directory '{2}'", what, name, parent.string());
    // Adding a new name to a directory takes search permission as well as write permission.
    if (::access(parent.c_str(), W_OK | X_OK) != 0)
        return fmt::format("cannot write {0} to '{1}': no permission to write in '{2}'", what, name, parent.string());
    return {};
}

std::string NotADirectory(const fs::path& directory, const std::string& what) {
    std::error_code ec;
    const std::string name = directory.string();
    if (fs::exists(directory, ec))
        return fs::is_directory(directory, ec) ? std::string()
                                               : fmt::format("{0} '{1}' is not a directory", what, name);
    // Several levels may be missing, so the nearest one that exists decides. Nothing is created
    // here, and write permission is not looked at.
    const fs::path ancestor = ExistingAncestor(directory);
    if (!fs::is_directory(ancestor, ec))
        return fmt::format("{0} '{1}' cannot be made: '{2}' is not a directory", what, name, ancestor.string());
    return {};
}

}  // namespace App
