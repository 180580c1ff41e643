// FirebaseManager: start-up, fetch, store and the event half.
#include "sdk/firebase/firebase_manager.h"

#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/platform/preferences_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "framework/core/resource/eobject.h"
#include "sdk/core/qv_utils.h"
#include "sdk/remote_config/qv_data.h"
#include "sdk/sdk_manager.h"

namespace QuorvaneSDK {

namespace {

// Brings up analytics and remote config through a chain of service answers, then copies the remote
// values into the preferences store. Start asks for the dependency check; OnDependencies leads to
// Initialise, which opens the event path, sets the defaults and starts the first fetch. The answer
// to that fetch calls Store, which fetches again, activates and hands over to StoreValues. The
// flags isReady_ and startedUp_ are static, so instances share them. Callbacks that need the
// manager hold an engine::Ref and test it first, since an answer can arrive after the manager is
// gone.
constexpr const char* kAssetPath = "RemoteConfig/RemoteConfigData";
constexpr double kSessionTimeoutSeconds = 30 * 60;

using Type = RemoteConfigData::DATA_TYPE;

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Creation and start-up
// ---------------------------------------------------------------------------------------------------

void FirebaseManager::Awake() {
    if (!ClaimService()) return;
    try {
        _remoteConfigData = GameEngine::Core::Resource::EObject::Load<QV_RemoteConfig>(kAssetPath);
    } catch (const engine::NullReferenceError&) {
        // A load that throws NullReferenceError leaves the manager without an asset instead of
        // ending start-up; StoreValues then has no keys to copy. Other exceptions pass through.
        _remoteConfigData = nullptr;
    }
}

void FirebaseManager::Start() {
    // The flag is shared, so the Start of a second manager returns here and cannot repeat the
    // dependency check, the fetch or the timers.
    if (startedUp_) return;
    startedUp_ = true;
    isReady_ = false;
    if (!_remoteConfigData) {
        QV_Utils::LogWarning("Remote Config not set");
    } else {
        QV_Utils::LogInfo("Remote Config setup success");
    }
    engine::Ref<FirebaseManager> self(this);
    engine::Services::analytics().CheckAndFixDependencies([self](engine::DependencyStatus status) {
        if (FirebaseManager* manager = self.Get()) manager->OnDependencies(status);
    });
}

void FirebaseManager::OnDependencies(engine::DependencyStatus status) {
    // Without the dependencies the chain ends here: isReady_ stays false, so LogEvent keeps
    // holding names back, and no fetch, timer or onFirebaseInitSuccess follows.
    if (status != engine::DependencyStatus::Available) {
        QV_Utils::LogWarning(
            fmt::format("Could not resolve all analytics dependencies: {0}", engine::DependencyStatusName(status)));
        return;
    }
    app = engine::Services::analytics().DefaultApp();
    // Initialise comes before the announcement, so a listener of onFirebaseInitSuccess finds
    // isReady_ already true and its LogEvent calls go straight to the service.
    Initialise();
    StartSessionTimers();
    onFirebaseInitSuccess->Invoke();
}

void FirebaseManager::Initialise() {
    // Raised before the loop below: while the flag is false LogEvent appends to
    // _listTempEventFirebase, and growing that vector during the walk could invalidate the loop's
    // iterators.
    isReady_ = true;
    // Held-back names go out first, in their order, before any play-time event can.
    for (const std::string& name : _listTempEventFirebase) SDKManager::AddTrackingEvent(name);
    SetServiceDefaults();
    engine::Services::analytics().SetSessionTimeoutDuration(kSessionTimeoutSeconds);
    FetchRemoteData();
}

// Every declared variable's default goes to the service as an in-service default before the first
// fetch, so a fetch that brings nothing (offline first launch) stores the declared defaults, not the
// service's empty values. "draw_theme" is the service's one default of its own.
void FirebaseManager::SetServiceDefaults() {
    std::vector<std::pair<std::string, engine::ConfigDefault>> defaults{{"draw_theme", std::int64_t{1}}};
    if (_remoteConfigData)
        for (const RemoteConfigData& entry : _remoteConfigData->Data())
            defaults.emplace_back(entry.VariableName, InServiceDefault(entry));
    engine::Services::remoteConfig().SetDefaults(defaults);
}

// Converts the declared text by type, so the service holds typed defaults: with DefaultValue "30",
// a NUMBER gives the integer 30 while a string variable gives the text "30".
engine::ConfigDefault FirebaseManager::InServiceDefault(const RemoteConfigData& entry) {
    switch (entry.Type) {
        case Type::NUMBER: return std::int64_t{QV_Data::ParseNumberDefault(entry.VariableName, entry.DefaultValue)};
        case Type::BOOLEAN: return QV_Utils::StringToBool(entry.DefaultValue);
        default: return entry.DefaultValue;
    }
}

// ---------------------------------------------------------------------------------------------------
// Fetch and store
// ---------------------------------------------------------------------------------------------------

void FirebaseManager::FetchRemoteData() {
    engine::Log::Info("Fetching data...");
    engine::Ref<FirebaseManager> self(this);
    engine::Services::remoteConfig().Fetch(0, [self](engine::TaskOutcome outcome) {
        FirebaseManager* manager = self.Get();
        if (!manager) return;
        // A faulted fetch is announced but does not end the callback: the status is still examined
        // and Store still runs, so a false can be followed by a true.
        if (outcome == engine::TaskOutcome::Faulted) OnRemoteConfigFetched->Invoke(false);
        engine::RemoteConfig& config = engine::Services::remoteConfig();
        const engine::ConfigInfo info = config.Info();
        switch (info.lastFetchStatus) {
            case engine::LastFetchStatus::Success:
                // The answer to this activation is only logged. Store does not wait for it and
                // activates again itself before the values are read.
                config.Activate([fetchTime = info.fetchTime](engine::TaskOutcome, bool) {
                    engine::Log::Info(fmt::format("Remote data loaded and ready (last fetch time {0}).",
                                                  engine::FormatServiceTime(fetchTime)));
                });
                break;
            case engine::LastFetchStatus::Failure:
                if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled) {
                    engine::Log::Info("Fetch throttled until " + engine::FormatServiceTime(info.throttledEndTime));
                } else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error) {
                    engine::Log::Info("Fetch failed for unknown reason");
                }
                break;
            case engine::LastFetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); break;
        }
        // Reached after each branch of the switch, so a failed, throttled or pending first fetch
        // still leads to the second one.
        manager->Store();
    });
}

void FirebaseManager::Store() {
    engine::Log::Info("==========> Get Remote Config");
    engine::Ref<FirebaseManager> self(this);
    // The outcomes of this fetch and of the activation are ignored: StoreValues then reads
    // whatever the service reports, which may be the defaults set earlier.
    engine::Services::remoteConfig().Fetch(0, [self](engine::TaskOutcome) {
        if (!self) return;
        engine::Services::remoteConfig().Activate([self](engine::TaskOutcome, bool) {
            // The manager is looked up afresh, as it may have been destroyed between the fetch
            // answer and the activation answer.
            if (FirebaseManager* manager = self.Get()) manager->StoreValues();
        });
    });
}

// Whatever the service reports for each key is stored, when it reads in the key's declared type; with
// the declared defaults given to the service that is the server's value or the declared default. A
// value that is not a number (NUMBER) or a yes/no word (BOOLEAN) would read as 0 or false, turning
// pacing or an ad kind off: the declared default is stored instead, with a warning naming the key.
// The outcome is announced as true even after failed fetches: the values stored are usable either way.
void FirebaseManager::StoreValues() {
    // With no asset there are no declared keys to copy, so the method ends before the final
    // Invoke(true).
    if (!_remoteConfigData) {
        QV_Utils::LogWarning("Remote Config not set");
        return;
    }
    engine::RemoteConfig& config = engine::Services::remoteConfig();
    engine::PreferencesStore& store = engine::PreferencesStore::Default();
    for (const RemoteConfigData& entry : _remoteConfigData->Data()) {
        const std::string& name = entry.VariableName;
        const engine::ConfigValue value = config.GetValue(name);
        switch (entry.Type) {
            case Type::NUMBER: {
                const std::optional<double> number = value.AsNumber();
                if (!number) WarnUnreadable(entry, value, "a number");
                // A readable 12.7 is stored as 12 through ToInt. An unreadable value falls back to
                // the declared default, parsed by the same function as in InServiceDefault, so
                // both paths agree on the number.
                store.SetInt(name, number ? ToInt(*number) : QV_Data::ParseNumberDefault(name, entry.DefaultValue));
                store.Save();
                engine::Log::Info(fmt::format("Remote Config fetch success! variable: {0}, value: {1}, type Number",
                                              name, QV_Data::GetIntData(name)));
                break;
            }
            case Type::BOOLEAN: {
                const std::optional<bool> flag = value.AsBoolean();
                if (!flag) WarnUnreadable(entry, value, "true or false");
                // Flags are kept as ints, so they go through SetInt like numbers. With no readable
                // flag, value_or takes the declared default text converted by StringToBool.
                store.SetInt(name, QV_Utils::BoolToInt(flag.value_or(QV_Utils::StringToBool(entry.DefaultValue))));
                store.Save();
                engine::Log::Info(fmt::format("Remote Config fetch success! variable: {0}, value: {1}, type Boolean",
                                              name, QV_Data::GetBoolData(name)));
                break;
            }
            default:
                // Text needs no type check, so it is stored as reported, an empty string included.
                store.SetString(name, value.StringValue());
                store.Save();
                engine::Log::Info("Remote Config fetch success! variable: " + name +
                                  ", value: " + QV_Data::GetStringData(name).value_or("") + ", type String");
                break;
        }
    }
    // Raised after the loop, so listeners find the declared keys already written.
    OnRemoteConfigFetched->Invoke(true);
}

void FirebaseManager::WarnUnreadable(const RemoteConfigData& entry, const engine::ConfigValue& value,
                                     const char* expected) {
    QV_Utils::LogWarning(fmt::format("Remote Config value of {0} is not {1}: \"{2}\"; keeping the default {3}",
                                     entry.VariableName, expected, value.StringValue(), entry.DefaultValue));
}

// NaN must be tested first: its comparisons are false, so it would slip past both limits to a cast
// with undefined behaviour. The limits then keep the cast in range: 3.9 gives 3, -3.9 gives -3 and
// 1e12 gives the largest int.
int FirebaseManager::ToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (value <= kMin) return std::numeric_limits<int>::min();
    if (value >= kMax) return std::numeric_limits<int>::max();
    return static_cast<int>(value);  // truncates toward zero
}

const RemoteConfigData* FirebaseManager::GetRemoteConfigData(std::string_view key) const {
    if (!_remoteConfigData) return nullptr;
    // The scan stops at the first match. The returned pointer refers to the asset's own entry, so
    // the caller must not free it or keep it past the asset.
    for (const RemoteConfigData& entry : _remoteConfigData->Data())
        if (entry.VariableName == key) return &entry;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------------------

void FirebaseManager::LogEvent(const std::string& log) {
    // Nothing is sent or logged for a held-back name now; Initialise passes it on once the service
    // is ready.
    if (!isReady_) {
        _listTempEventFirebase.push_back(log);
        return;
    }
    engine::Services::analytics().LogEvent(log);
    engine::Log::Info("Analytics LogEvent: " + log);
}

void FirebaseManager::StartSessionTimers() {
    // Minutes and label are written separately, so a changed time needs a matching label to keep
    // the event name true.
    static constexpr struct {
        int minutes;
        const char* label;
    } kTimers[] = {{2, "2m"}, {5, "5m"}, {10, "10m"}, {15, "15m"}, {20, "20m"}, {30, "30m"}};
    // Separate routines started together rather than a chain, so their waits overlap: session_2m
    // comes after 120 s and session_5m after 300 s from the same start, not after 420 s.
    for (const auto& t : kTimers) StartRoutine(SessionTimer(t.minutes, t.label));
}

// Counts scaled game time: the timers stand still while the time scale is 0.
engine::Routine FirebaseManager::SessionTimer(int minutes, const char* label) {
    co_await engine::WaitSeconds(float(minutes) * 60.f);
    SDKManager::AddTrackingEvent(std::string("session_") + label);
}

}  // namespace QuorvaneSDK
