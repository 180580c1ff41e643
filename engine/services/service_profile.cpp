// Reading service profiles: strict JSON, every field optional, every fault named by file and path.
#include "engine/services/service_profile.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "engine/content/content_root.h"
#include "engine/services/service_clock.h"

namespace engine {
namespace {

using ProfileJson = nlohmann::ordered_json;

// Walks a JSON object tree keeping the path, so every error says where it is.
class Reader {
public:
    // The name is only a label for error messages; the reader never opens the file.
    Reader(const std::string& file) : file_(file) {}

    // Throws on every path, so callers use a value straight after its check with no else branch. A
    // fault reads like "profile.json: mediation.banner.fill: expected true or false".
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw ProfileError(fmt::format("{}: {}: {}", file_, path.empty() ? "(root)" : path, what));
    }

    // Reads the members of object `j` at `path`: each known key runs its reader; any other key fails.
    void Object(const ProfileJson& j, const std::string& path,
                std::initializer_list<std::pair<const char*, std::function<void(const ProfileJson&, const std::string&)>>> fields,
                const char* unknownWhat = "unknown field") const {
        if (!j.is_object()) Fail(path, "expected an object");
        // Only members present in the JSON run a reader, so an omitted field leaves its target as
        // it was, which is how defaults survive.
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Root members get no leading dot: "mediation" at the root, then "mediation.banner"
            // one level down.
            const std::string sub = path.empty() ? it.key() : path + "." + it.key();
            bool known = false;
            for (auto& f : fields)
                if (it.key() == f.first) {
                    f.second(it.value(), sub);
                    known = true;
                }
            // With an empty field list every key ends here, so such an object must be {}.
            if (!known) Fail(sub, unknownWhat);
        }
    }

    double Seconds(const ProfileJson& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "expected a number of seconds");
        const double v = j.get<double>();
        // Both ends are allowed: 0 passes, and 10000000 is about 115 days. Whole numbers and
        // fractions are both accepted.
        if (!std::isfinite(v) || v < 0 || v > 1e7) Fail(path, "expected seconds from 0 to 10000000");
        return v;
    }
    double Number(const ProfileJson& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "expected a number");
        const double v = j.get<double>();
        // Unlike Seconds there is no upper limit, only the refusal of negative and non-finite
        // values.
        if (!std::isfinite(v) || v < 0) Fail(path, "expected a finite number, 0 or more");
        return v;
    }
    bool Bool(const ProfileJson& j, const std::string& path) const {
        if (!j.is_boolean()) Fail(path, "expected true or false");
        return j.get<bool>();
    }
    std::string Text(const ProfileJson& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "expected a text");
        return j.get<std::string>();
    }
    std::optional<std::string> TextOrNull(const ProfileJson& j, const std::string& path) const {
        // Null is taken before Text sees it, since Text would refuse it. An empty text is still a
        // value, distinct from null.
        if (j.is_null()) return std::nullopt;
        return Text(j, path);
    }

    // One of `words` (exact), mapped to its value.
    template <class E>
    E Word(const ProfileJson& j, const std::string& path, std::initializer_list<std::pair<const char*, E>> words) const {
        // The list is built before the checks because both failure messages quote it, for example
        // "ok", "fail".
        std::string expected;
        for (auto& w : words) expected += (expected.empty() ? "\"" : ", \"") + std::string(w.first) + "\"";
        if (!j.is_string()) Fail(path, "expected one of " + expected);
        const std::string s = j.get<std::string>();
        for (auto& w : words)
            if (s == w.first) return w.second;
        // The comparison is exact, so "OK" fails where "ok" passes. Fail does not return, so no
        // value is needed after it.
        Fail(path, fmt::format("unknown outcome \"{}\" (expected one of {})", s, expected));
    }

    template <class E>
    std::vector<E> Words(const ProfileJson& j, const std::string& path, std::initializer_list<std::pair<const char*, E>> words) const {
        if (!j.is_array()) Fail(path, "expected a list");
        std::vector<E> out;
        // The index goes into the path, so a bad third element is reported as
        // "mediation.banner.loads[2]". One bad element throws and the whole list is lost; an empty
        // list gives an empty vector.
        for (std::size_t i = 0; i < j.size(); ++i) out.push_back(Word(j[i], fmt::format("{}[{}]", path, i), words));
        return out;
    }

private:
    std::string file_;
};

// Shared by "loads" and "shows", which makes true mean success in both. An initializer_list only
// points at its elements, but the array behind this one lives as long as the constant itself, so
// copies passed to Words stay valid.
const std::initializer_list<std::pair<const char*, bool>> kOkFail = {{"ok", true}, {"fail", false}};

// One reader serves all ad kinds of both ad SDKs, so each kind accepts the same fields. It writes
// straight into `k`, and fields missing from the JSON keep the values `k` came with.
void ReadAdKind(const Reader& r, const ProfileJson& j, const std::string& path, AdKindProfile& k) {
    r.Object(j, path, {
        {"latency", [&](const ProfileJson& v, const std::string& p) { k.latency = r.Seconds(v, p); }},
        {"fill", [&](const ProfileJson& v, const std::string& p) { k.fill = r.Bool(v, p); }},
        {"loads", [&](const ProfileJson& v, const std::string& p) { k.loads = r.Words(v, p, kOkFail); }},
        {"shows", [&](const ProfileJson& v, const std::string& p) { k.shows = r.Words(v, p, kOkFail); }},
        {"length", [&](const ProfileJson& v, const std::string& p) { k.length = r.Seconds(v, p); }},
        {"revenue", [&](const ProfileJson& v, const std::string& p) { k.revenue = r.Number(v, p); }},
        {"revenueMicros", [&](const ProfileJson& v, const std::string& p) {
             // The JSON type is tested, not just the value: 1500 passes, while 1500.0 is a
             // floating-point number and is refused.
             if (!v.is_number_integer() || v.get<long long>() < 0) r.Fail(p, "expected a whole number of micros, 0 or more");
             k.revenueMicros = v.get<long long>();
         }},
        {"currency", [&](const ProfileJson& v, const std::string& p) { k.currency = r.TextOrNull(v, p); }},
        {"paid", [&](const ProfileJson& v, const std::string& p) { k.paid = r.Bool(v, p); }},
        {"showOnLoad", [&](const ProfileJson& v, const std::string& p) { k.showOnLoad = r.Bool(v, p); }},
        {"expiry", [&](const ProfileJson& v, const std::string& p) { k.expiry = r.Seconds(v, p); }},
    });
}

// Shared by the mediation and display ads readers, so both accept the same three words; a new word
// is added here once.
FocusTiming ReadFocus(const Reader& r, const ProfileJson& j, const std::string& p) {
    return r.Word<FocusTiming>(j, p, {{"beforeClose", FocusTiming::BeforeClose}, {"afterClose", FocusTiming::AfterClose},
                                      {"none", FocusTiming::None}});
}
CloseMode ReadClose(const Reader& r, const ProfileJson& j, const std::string& p) {
    return r.Word<CloseMode>(j, p, {{"timer", CloseMode::Timer}, {"button", CloseMode::Button}});
}

void ReadMediation(const Reader& r, const ProfileJson& j, const std::string& path, MediationProfile& m) {
    // The lambdas capture by reference, which works because Object runs them before it returns and
    // does not keep them. Each passes on the path it is given, so nested readers report full paths
    // such as "mediation.rewarded.latency".
    r.Object(j, path, {
        {"network", [&](const ProfileJson& v, const std::string& p) { m.network = r.Text(v, p); }},
        {"initLatency", [&](const ProfileJson& v, const std::string& p) { m.initLatency = r.Seconds(v, p); }},
        {"interstitial", [&](const ProfileJson& v, const std::string& p) { ReadAdKind(r, v, p, m.interstitial); }},
        {"rewarded", [&](const ProfileJson& v, const std::string& p) { ReadAdKind(r, v, p, m.rewarded); }},
        {"banner", [&](const ProfileJson& v, const std::string& p) { ReadAdKind(r, v, p, m.banner); }},
        {"reward", [&](const ProfileJson& v, const std::string& p) {
             // Unlike focus and close, which both ad SDKs share, the reward timing is read only
             // here, so its words are listed in place.
             m.reward = r.Word<RewardTiming>(v, p, {{"beforeClose", RewardTiming::BeforeClose},
                                                    {"afterClose", RewardTiming::AfterClose}, {"never", RewardTiming::Never}});
         }},
        {"focus", [&](const ProfileJson& v, const std::string& p) { m.focus = ReadFocus(r, v, p); }},
        {"close", [&](const ProfileJson& v, const std::string& p) { m.close = ReadClose(r, v, p); }},
    });
}

void ReadDisplayAds(const Reader& r, const ProfileJson& j, const std::string& path, DisplayAdsProfile& d) {
    // The ad kinds differ from mediation's: banner, mrec and appOpen. "interstitial" or "rewarded"
    // here is an unknown field and fails.
    r.Object(j, path, {
        {"network", [&](const ProfileJson& v, const std::string& p) { d.network = r.Text(v, p); }},
        {"initLatency", [&](const ProfileJson& v, const std::string& p) { d.initLatency = r.Seconds(v, p); }},
        {"banner", [&](const ProfileJson& v, const std::string& p) { ReadAdKind(r, v, p, d.banner); }},
        {"mrec", [&](const ProfileJson& v, const std::string& p) { ReadAdKind(r, v, p, d.mrec); }},
        {"appOpen", [&](const ProfileJson& v, const std::string& p) { ReadAdKind(r, v, p, d.appOpen); }},
        {"focus", [&](const ProfileJson& v, const std::string& p) { d.focus = ReadFocus(r, v, p); }},
        {"close", [&](const ProfileJson& v, const std::string& p) { d.close = ReadClose(r, v, p); }},
        {"appStateAtSubscription", [&](const ProfileJson& v, const std::string& p) {
             if (v.is_null()) {
                 // An explicit null clears the value, while leaving the field out keeps the
                 // default, so the two can differ.
                 d.appStateAtSubscription.reset();
                 return;
             }
             // Each word maps to itself: Word acts as a check on the spelling, and the accepted
             // text is stored unchanged.
             d.appStateAtSubscription = r.Word<std::string>(v, p, {{"Foreground", "Foreground"}, {"Background", "Background"}});
         }},
    });
}

void ReadAnalytics(const Reader& r, const ProfileJson& j, const std::string& path, AnalyticsProfile& a) {
    r.Object(j, path, {
        {"latency", [&](const ProfileJson& v, const std::string& p) { a.latency = r.Seconds(v, p); }},
        {"dependencyStatus", [&](const ProfileJson& v, const std::string& p) {
             // The status is kept as text, so each word again maps to itself. A status missing
             // from this list fails the whole profile, even if the code that reads it later would
             // know it.
             a.dependencyStatus = r.Word<std::string>(
                 v, p, {{"Available", "Available"}, {"UnavailableDisabled", "UnavailableDisabled"},
                        {"UnavailableInvalid", "UnavailableInvalid"}, {"UnavailableMissing", "UnavailableMissing"},
                        {"UnavailablePermission", "UnavailablePermission"},
                        {"UnavailableUpdateRequired", "UnavailableUpdateRequired"},
                        {"UnavailableUpdating", "UnavailableUpdating"}, {"UnavailableOther", "UnavailableOther"}});
         }},
    });
}

void ReadRemoteConfig(const Reader& r, const ProfileJson& j, const std::string& path, RemoteConfigProfile& c) {
    r.Object(j, path, {
        {"latency", [&](const ProfileJson& v, const std::string& p) { c.latency = r.Seconds(v, p); }},
        {"fetches", [&](const ProfileJson& v, const std::string& p) {
             // Outcomes keep the order of the file, and a word may repeat: ["failure", "success"]
             // gives Failure, then Success.
             c.fetches = r.Words<FetchOutcome>(v, p, {{"success", FetchOutcome::Success}, {"failure", FetchOutcome::Failure},
                                                      {"throttled", FetchOutcome::Throttled}, {"pending", FetchOutcome::Pending},
                                                      {"cancelled", FetchOutcome::Cancelled}});
         }},
        {"throttleSeconds", [&](const ProfileJson& v, const std::string& p) { c.throttleSeconds = r.Seconds(v, p); }},
        {"values", [&](const ProfileJson& v, const std::string& p) {
             // Object is not used here because the keys are free: any name is accepted, and only
             // the kind of value is checked.
             if (!v.is_object()) r.Fail(p, "expected an object of values");
             // Values must be flat. A null, a list or a nested object fails under its own key,
             // such as "remoteConfig.values.speed".
             for (auto it = v.begin(); it != v.end(); ++it)
                 if (!it->is_number() && !it->is_boolean() && !it->is_string())
                     r.Fail(p + "." + it.key(), "expected a number, true/false or a text");
             // Stored whole, and only after every member has passed.
             c.values = v;
         }},
    });
}

void ReadConsent(const Reader& r, const ProfileJson& j, const std::string& path, ConsentProfile& c) {
    // updateError and formError take a text or null, null meaning no error. An empty text still
    // counts as an error being set.
    r.Object(j, path, {
        {"latency", [&](const ProfileJson& v, const std::string& p) { c.latency = r.Seconds(v, p); }},
        {"updateError", [&](const ProfileJson& v, const std::string& p) { c.updateError = r.TextOrNull(v, p); }},
        {"formRequired", [&](const ProfileJson& v, const std::string& p) { c.formRequired = r.Bool(v, p); }},
        {"formError", [&](const ProfileJson& v, const std::string& p) { c.formError = r.TextOrNull(v, p); }},
        {"choice", [&](const ProfileJson& v, const std::string& p) {
             // Only the choice itself is read here; the time it takes is the separate choiceDelay
             // field, and neither reader checks one against the other.
             c.choice = r.Word<ConsentChoice>(v, p, {{"accept", ConsentChoice::Accept}, {"decline", ConsentChoice::Decline},
                                                     {"wait", ConsentChoice::Wait}});
         }},
        {"choiceDelay", [&](const ProfileJson& v, const std::string& p) { c.choiceDelay = r.Seconds(v, p); }},
        {"canRequestAds", [&](const ProfileJson& v, const std::string& p) { c.canRequestAds = r.Bool(v, p); }},
        {"canRequestAdsAfterDecline", [&](const ProfileJson& v, const std::string& p) { c.canRequestAdsAfterDecline = r.Bool(v, p); }},
    });
}

}  // namespace

// Works on text already in memory, with `file` used only in messages, so a profile need not come
// from disk. The profile is built in a local, so a fault throws ProfileError and the caller never
// gets a half-read one.
ServiceProfile ParseServiceProfile(std::string_view text, const std::string& file) {
    Reader r(file);
    // The last argument turns the parser's exceptions off. A syntax error then gives a discarded
    // value, which the next line turns into a ProfileError like every other fault.
    ProfileJson j = ProfileJson::parse(text, nullptr, false);
    // Empty text lands here too. The empty path is printed as "(root)".
    if (j.is_discarded()) r.Fail("", "not valid JSON");
    ServiceProfile profile;
    // The description is checked to be a text and then dropped. Attribution and gameAnalytics have
    // no settings, so they are accepted only as {}. A root that is a list or a plain value fails
    // in Object.
    r.Object(j, "", {
        {"name", [&](const ProfileJson& v, const std::string& p) { profile.name = r.Text(v, p); }},
        {"description", [&](const ProfileJson& v, const std::string& p) { r.Text(v, p); }},
        {"clockStart", [&](const ProfileJson& v, const std::string& p) {
             // The text is kept rather than the parsed time, so whoever needs the time point
             // parses it again. Storing before checking does no harm, as a failed check throws the
             // profile away.
             profile.clockStart = r.Text(v, p);
             if (!ParseServiceTime(profile.clockStart)) r.Fail(p, "expected an ISO-8601 UTC time (2026-01-01T00:00:00Z)");
         }},
        {"mediation", [&](const ProfileJson& v, const std::string& p) { ReadMediation(r, v, p, profile.mediation); }},
        {"displayAds", [&](const ProfileJson& v, const std::string& p) { ReadDisplayAds(r, v, p, profile.displayAds); }},
        {"analytics", [&](const ProfileJson& v, const std::string& p) { ReadAnalytics(r, v, p, profile.analytics); }},
        {"remoteConfig", [&](const ProfileJson& v, const std::string& p) { ReadRemoteConfig(r, v, p, profile.remoteConfig); }},
        {"attribution", [&](const ProfileJson& v, const std::string& p) { r.Object(v, p, {}); }},
        {"gameAnalytics", [&](const ProfileJson& v, const std::string& p) { r.Object(v, p, {}); }},
        {"consent", [&](const ProfileJson& v, const std::string& p) { ReadConsent(r, v, p, profile.consent); }},
    }, "unknown SDK or field");
    return profile;
}

// Reads the whole file and hands it to ParseServiceProfile with its path as the label. A missing
// file is an error, not a reason to fall back to defaults.
ServiceProfile LoadServiceProfile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ProfileError(fmt::format("{}: cannot read the file", file.string()));
    std::ostringstream text;
    // An empty file copies nothing, so the text stays empty and is then reported as not valid
    // JSON.
    text << in.rdbuf();
    return ParseServiceProfile(text.str(), file.string());
}

// Only builds the path from the current content root; whether the file exists shows when
// LoadServiceProfile opens it.
std::filesystem::path DefaultServiceProfilePath() { return Content::Root() / "services" / "profile.json"; }

}  // namespace engine
