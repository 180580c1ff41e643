// FirebaseManager: the analytics and remote-config manager. It starts the analytics service, fetches
// and activates remote values and copies every declared variable into the preferences store under
// its own name; it logs analytics events, holding back those raised before the service is ready, and
// runs the play-time timers.
//
// Lifetime: it lives for the whole run (it marks its object persistent when created) and its start-up
// runs once per Runtime, even when a read through QV_Data made a bare manager before the content's
// one started. The default-value asset is read when the manager is created, so reads work at once.
//
// Outcome of the remote fetch: OnRemoteConfigFetched(false) when the first fetch failed, then
// OnRemoteConfigFetched(true) once the second fetch's values are stored, whatever that fetch's outcome
// (the start-up gate counts only the first outcome it hears). Service answers continue on the main
// thread in the frame's service-answer phase.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime_values.h"
#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/services/analytics/analytics.h"
#include "engine/services/analytics/remote_config.h"
#include "framework/core/singleton_qv.h"
#include "sdk/remote_config/qv_remote_config.h"

namespace QuorvaneSDK {

class FirebaseManager : public QV_Singleton<FirebaseManager> {
public:
    // The service's app handle, kept once the dependencies are available.
    engine::AnalyticsApp app;
    // Event names logged before the service was ready, in call order; never cleared.
    std::vector<std::string> _listTempEventFirebase;
    // The default-value asset, or none.
    engine::AssetRef<QV_RemoteConfig> _remoteConfigData;

    static bool IsReady() { return isReady_; }
    // Raised once, after the service is initialised.
    static inline engine::RuntimeValue<engine::Event<>> onFirebaseInitSuccess;
    static inline engine::RuntimeValue<engine::Event<bool>> OnRemoteConfigFetched;

    // The first declaration of `key` (exact compare, asset order), or none.
    const RemoteConfigData* GetRemoteConfigData(std::string_view key) const;
    // Starts a fetch; the two are the same operation.
    void FetchRemoteData();
    void FetchDataAsync() { FetchRemoteData(); }
    // Kept for content that calls it; the asset is read when the manager is created.
    void LoadRemoteConfigData() {}
    // Sends `log` as an analytics event when the service is ready, else holds it back.
    void LogEvent(const std::string& log);

    // The in-service default of a declared variable, in its declared type.
    static engine::ConfigDefault InServiceDefault(const RemoteConfigData& entry);
    // A remote number as an int: truncated toward zero, NaN as 0, out-of-range values clamped.
    static int ToInt(double value);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnDependencies(engine::DependencyStatus status);
    void Initialise();
    void Store();
    void StoreValues();
    static void WarnUnreadable(const RemoteConfigData& entry, const engine::ConfigValue& value, const char* expected);
    void StartSessionTimers();
    engine::Routine SessionTimer(int minutes, const char* label);
    void SetServiceDefaults();

    static inline engine::RuntimeValue<bool> isReady_{false};
    static inline engine::RuntimeValue<bool> startedUp_{false};
};

}  // namespace QuorvaneSDK
