// Confined files: reading a file below a directory so that nothing outside the directory can be
// reached, even when a link inside it is swapped while the file is opened.
//
// The path is resolved by the kernel relative to the directory's handle, never checked first and then
// opened by name. Where the kernel has openat2, RESOLVE_BENEATH follows links that stay inside the
// directory and refuses any that lead out; elsewhere each component is opened with O_NOFOLLOW from the
// one before, so every link is refused. The directory itself is opened by its name: it is the trusted
// root (the content folder, the art folder).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How OpenBeneath walks the path: the best the kernel has, or one of the two ways on purpose (tests).
enum class BeneathMethod { Best, Resolve, Components };

// A path of "/"-separated segments, none empty, "." or "..", with no NUL and no leading "/".
bool IsPlainRelativePath(std::string_view relative);

// Opens `relative` ("resources/Level/Level_7.json": "/"-separated, no empty, "." or ".." segments)
// below the directory handle `directory` with `flags` (O_CLOEXEC is added). Returns the descriptor, or
// -1 with errno set: ELOOP or EXDEV when a link was in the way, EINVAL for a path that is not plain.
int OpenBeneath(int directory, std::string_view relative, int flags, BeneathMethod method = BeneathMethod::Best);

struct ConfinedRead {
    enum class Outcome { Read, Missing, Refused, NotAFile, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    std::string text;     // the whole file when read
    std::string reason;   // the system's words for Failed ("Permission denied")
};

// Files larger than this are not read: no content file comes near it.
inline constexpr std::size_t kMaxConfinedFileBytes = 32u << 20;

// Reads the regular file `relative` below the directory `root`. Never blocks on a pipe or device.
ConfinedRead ReadBeneath(const std::filesystem::path& root, std::string_view relative,
                         BeneathMethod method = BeneathMethod::Best);

// The names of the entries directly in `directory`, sorted; false (with the system's words in
// `reason`) when the directory cannot be read.
bool ListDirectory(const std::filesystem::path& directory, std::vector<std::string>& names, std::string& reason);

}  // namespace engine
