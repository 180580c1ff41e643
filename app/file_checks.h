// Checks of the files a command will write, made before anything runs, so a play is never lost to a
// path that cannot take its recording or report.
#pragma once
#include <filesystem>
#include <string>

namespace App {

// Empty when `file` can be written: an existing regular file we may write, or a new name in an
// existing directory we may write to. Otherwise why not, naming `what` ("the report") and the path.
std::string CannotWrite(const std::filesystem::path& file, const std::string& what);

// Empty when `directory` is a directory or can be made as one (its nearest existing ancestor is a
// directory). Otherwise why not.
std::string NotADirectory(const std::filesystem::path& directory, const std::string& what);

}  // namespace App
