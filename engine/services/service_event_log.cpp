// The SDK event log: entries in memory, optionally appended to a JSON-lines file and echoed.
#include "engine/services/service_event_log.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// Turns SDK traffic into entries, each with a ready-made JSON line, kept in memory in order of
// arrival. Call and Event differ only in the direction they hand to Add, which stamps the entry,
// writes and echoes its line, trims the vector and then runs the listener. Lines reach a file only
// after OpenFile has succeeded. OpenFile and Add both hold fileBytes_ against the cap and call
// Rotate, so that count must follow what was written.
void ServiceEventLog::Call(std::string_view sdk, std::string_view name, nlohmann::ordered_json params) {
    Add(sdk, ServiceDirection::Call, name, std::move(params));
}

void ServiceEventLog::Event(std::string_view sdk, std::string_view name, nlohmann::ordered_json params) {
    Add(sdk, ServiceDirection::Event, name, std::move(params));
}

// A failed directory creation is not checked by itself: the open then fails too and gives the
// warning.
bool ServiceEventLog::OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    out_.close();
    out_.clear();
    out_.open(file, std::ios::app);
    if (!out_) {
        Log::Warning(fmt::format("Services: cannot write the event log {}", file.string()));
        filePath_.clear();
        return false;
    }
    filePath_ = file;
    maxBytes_ = maxBytes;
    // The append open has already created the file, so a new log measures 0 bytes and an old one
    // counts what earlier runs left.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    fileBytes_ = ec ? 0 : size;
    if (fileBytes_ >= maxBytes_) Rotate();
    return bool(out_);
}

std::filesystem::path ServiceEventLog::OlderFile(const std::filesystem::path& file) {
    return file.parent_path() / (file.stem().string() + ".1" + file.extension().string());
}

void ServiceEventLog::Rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(filePath_, OlderFile(filePath_), ec);
    // Should the rename fail, the file starts over rather than growing without end.
    out_.clear();
    out_.open(filePath_, std::ios::trunc);
    fileBytes_ = 0;
    if (!out_) Log::Warning(fmt::format("Services: cannot write the event log {}", filePath_.string()));
}

void ServiceEventLog::Add(std::string_view sdk, ServiceDirection direction, std::string_view name,
                          nlohmann::ordered_json params) {
    ServiceLogEntry entry;
    if (Runtime::Exists()) {
        entry.time = Runtime::Get().time().unscaledTime;
        entry.frame = Runtime::Get().time().frameCount;
    }
    entry.sdk = sdk;
    entry.direction = direction;
    entry.name = name;
    // Null params become {}, so a line never carries a null there.
    entry.params = params.is_null() ? nlohmann::ordered_json::object() : std::move(params);
    nlohmann::ordered_json line;
    line["t"] = entry.time;
    line["frame"] = entry.frame;
    line["sdk"] = entry.sdk;
    line["dir"] = direction == ServiceDirection::Call ? "call" : "event";
    line["name"] = entry.name;
    line["params"] = entry.params;
    // Replacement of invalid UTF-8 keeps a bad text from a profile or a server from throwing here.
    entry.line = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (out_) {
        // The 1 is the newline. With a cap of 1048576 and 1048500 bytes written, a line of 75
        // bytes still fits and one of 76 rotates first. An empty file takes even a line longer
        // than the cap.
        if (fileBytes_ > 0 && fileBytes_ + entry.line.size() + 1 > maxBytes_) Rotate();
        out_ << entry.line << '\n';
        out_.flush();
        fileBytes_ += entry.line.size() + 1;
    }
    if (echo_) std::fprintf(stderr, "%s\n", entry.line.c_str());
    if (entries_.size() >= 2 * kKeptEntries) {  // one block move per kKeptEntries entries, not one per entry
        entries_.erase(entries_.begin(), entries_.begin() + std::ptrdiff_t(kKeptEntries));
        // At 4096 entries the oldest 2048 go and dropped_ rises by as many, so recorded() reads
        // 4096 before and after.
        dropped_ += kKeptEntries;
    }
    entries_.push_back(std::move(entry));
    // The reference points into entries_, which a later Add may move or trim, so a listener must
    // copy what it wants to keep.
    if (listener_) listener_(entries_.back());
}

// Like Names and Text, this covers the entries still in memory, not the dropped ones.
std::vector<std::string> ServiceEventLog::Summary() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto& e : entries_)
        out.push_back(e.sdk + (e.direction == ServiceDirection::Call ? ":call:" : ":event:") + e.name);
    return out;
}

std::vector<std::string> ServiceEventLog::Names(std::string_view sdk, ServiceDirection direction) const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.sdk == sdk && e.direction == direction) out.push_back(e.name);
    return out;
}

std::string ServiceEventLog::Text() const {
    std::string out;
    for (auto& e : entries_) out += e.line + '\n';
    return out;
}

}  // namespace engine
