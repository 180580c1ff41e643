// Reading a content file into a JSON document, with errors that name the file.
#include "engine/content/content_file.h"

#include <fmt/format.h>

#include "engine/content/confined_file.h"
#include "engine/content/json_text.h"

namespace engine {

// Reads one file and parses it as JSON. ReadBeneath does the reading, and each outcome other than
// Read becomes a message starting with the display name and ends the call with doc still null.
// Failures are reported through the error field rather than thrown here, so a caller has to check
// it before using doc.
ContentFile ReadContentFile(const std::filesystem::path& root, const std::string& entry, std::string display) {
    using Outcome = ConfinedRead::Outcome;
    ContentFile out;
    out.display = std::move(display);
    const ConfinedRead read = ReadBeneath(root, entry);
    switch (read.outcome) {
        case Outcome::Read: break;
        case Outcome::Missing: out.error = fmt::format("{0}: no such file", out.display); return out;
        case Outcome::Refused:
            out.error = fmt::format("{0}: refused: a content path must stay inside content/", out.display);
            return out;
        case Outcome::NotAFile: out.error = fmt::format("{0}: not a file", out.display); return out;
        case Outcome::TooLarge:
            out.error = fmt::format("{0}: larger than {1} MiB", out.display, kMaxConfinedFileBytes >> 20);
            return out;
        case Outcome::Failed: out.error = fmt::format("{0}: cannot be read ({1})", out.display, read.reason); return out;
    }
    std::string error;
    // The parser's message lacks the file's name, so it is added here.
    if (!ParseJsonText(read.text, out.doc, error)) out.error = fmt::format("{0}: {1}", out.display, error);
    return out;
}

}  // namespace engine
