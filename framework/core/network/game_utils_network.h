// GameUtils' network clock and connectivity probe.
//
// The clock does not trust the device clock: once per launch the boot controller starts a check that
// asks the world-time service (NetworkSettings::WorldTimeAddress() + "/api/ip") for the Unix time.
// From then on "now" is that server time plus the engine's scaled game time elapsed since the answer,
// so it also stands still at a time scale of 0. Without an answer, "now" is the device's UTC clock.
//
// GameUtils is a facade spread over several headers; this one holds its network members.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/core/runtime_values.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/network/date_time.h"

namespace GameEngine::GameUtils {

// The server time when its answer was handled, local and marked local; zero: no server time yet.
// These three are the run's (engine/core/runtime_values.h): a new Runtime starts without server time.
inline engine::RuntimeValue<DateTime> DateTimeCurrent{DateTime{}};
// The engine's game time in whole seconds (fraction dropped) when the last clock check finished,
// whatever its outcome.
inline engine::RuntimeValue<std::int64_t> TimeEngineCurrent{0};

// Where the probe's "No internet" goes. The tooltip host points it at GameUtils::ShowTooltip; while it
// is empty the text goes to the engine log as an information line.
inline engine::RuntimeValue<std::function<void(std::string_view)>> ShowTooltipHook;

// Starts the clock check as a routine owned by `owner`, so it stops if the owner goes, and returns at
// once. Without an owner (or on an inactive one) no check runs; nothing is logged. A failed request
// leaves the clock as it was, silently; a malformed answer ends the check with an exception in the
// engine log and changes neither field.
void CheckConnectCurrentTime(engine::Component* owner);
// The same, owned by the first active BootController among the loaded scene objects.
template <class BootController>
void CheckConnectCurrentTime() {
    CheckConnectCurrentTime(engine::FindFirstActive<BootController>());
}

// The server time extrapolated with the game time (local, marked local), or the device's UTC now
// (marked UTC).
DateTime GetCurrentDateTime();
// GetCurrentDateTime() as Unix seconds; both branches count from 1970-01-01 UTC.
std::int64_t GetCurrentTime();
// Seconds from GetCurrentDateTime() to the next midnight of its own wall clock: the device's local
// midnight with a server time, UTC midnight without. In (0, 86400]; exactly midnight gives 86400.
double WaitSecondForNewDay();
// Unix seconds to a UTC date-time, marked UTC.
DateTime ParseDateTime(std::int64_t unixTimeStamp);

// Asks the probe page (NetworkSettings::ProbeAddress(), 5 s timeout): true when it answers with
// success. A request that finished without success shows "No internet" and gives false; an error
// raised while sending (an address the request refuses) gives false with nothing shown.
engine::Task<bool> CheckConnectInternet();

}  // namespace GameEngine::GameUtils
