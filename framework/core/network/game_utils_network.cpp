// GameUtils' network clock: the clock-check routine, the readers and the connectivity probe.
#include "framework/core/network/game_utils_network.h"

#include <charconv>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"
#include "framework/core/lifecycle/elog.h"
#include "framework/core/network/network_settings.h"

namespace GameEngine::GameUtils {
namespace {

constexpr float kProbeTimeoutSeconds = 5;

// The member's text as a decimal 64-bit integer: a JSON integer, or a string holding only one.
std::int64_t ParseUnixTime(const std::string& body) {
    // Text that is not JSON throws here, and a missing member throws in at() below, so bad answers
    // leave by exception and no default time is returned.
    const nlohmann::json answer = nlohmann::json::parse(body);
    if (!answer.is_object()) throw engine::Error("world-time answer: not a JSON object");
    const nlohmann::json& member = answer.at("unixtime");
    if (member.is_number_integer()) {
        // is_number_integer() is also true for unsigned values, and get<std::int64_t>() would turn
        // 9223372036854775808 into a negative number without complaint.
        if (member.is_number_unsigned() && member.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
            throw engine::Error("world-time answer: \"unixtime\" is out of range");
        return member.get<std::int64_t>();
    }
    const std::string text = member.is_string() ? member.get<std::string>() : member.dump();
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer must be checked too: "12ab" would otherwise pass as 12, and a dumped 1.5 as 1.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw engine::Error("world-time answer: \"unixtime\" is not an integer: " + text);
    return value;
}

engine::Routine ClockCheck() {
    auto request = engine::WebRequest::Get(NetworkSettings::WorldTimeAddress() + "/api/ip");
    co_await request->SendWebRequest();
    if (request->result() == engine::WebRequestResult::Success) {
        // Parsed into a local first, so an exception leaves both DateTimeCurrent and
        // TimeEngineCurrent untouched.
        const std::int64_t seconds = ParseUnixTime(request->text());  // throws: the check ends here
        DateTimeCurrent = DateTime::FromUnixSecondsLocal(seconds);
        GE::Logging::ELog::Log("Server: " + DateTimeCurrent->ToString(), engine::Color{0, 1, 0, 1});
    }
    request.reset();
    // Nothing suspends between storing the server time and this stamp, so both belong to the same
    // moment. The fraction is dropped: at game time 12.7 the stamp is 12, and the clock starts 0.7
    // s ahead of the answer.
    TimeEngineCurrent = std::int64_t(engine::Time::time());
}

}  // namespace

void CheckConnectCurrentTime(engine::Component* owner) {
    if (!owner) return;
    try {
        owner->StartRoutine(ClockCheck());
    } catch (...) {
        // The check is best effort: when it cannot start, the clock stays on the device's UTC clock.
    }
}

DateTime GetCurrentDateTime() {
    // A zero date means no server time has arrived. Otherwise the elapsed game time is added: with
    // a stamp of 12 and a game time of 20.5, the result is the server time plus 8.5 s.
    if (!DateTimeCurrent->IsZero())
        return DateTimeCurrent->AddSeconds(double(engine::Time::time() - float(TimeEngineCurrent)));
    return DateTime::UtcNow();
}

std::int64_t GetCurrentTime() { return GetCurrentDateTime().ToUnixSeconds(); }

double WaitSecondForNewDay() {
    // The clock is read once so that both ends of the span share one day; a second reading just
    // past midnight would add a whole day. 23:59:30 gives 30.
    const DateTime now = GetCurrentDateTime();
    return SecondsBetween(now, now.Date().AddDays(1));
}

DateTime ParseDateTime(std::int64_t unixTimeStamp) { return DateTime::FromUnixSecondsUtc(unixTimeStamp); }

engine::Task<bool> CheckConnectInternet() {
    auto request = engine::WebRequest::Get(NetworkSettings::ProbeAddress());
    request->timeout = kProbeTimeoutSeconds;
    try {
        co_await request->SendWebRequest();
    } catch (const std::exception&) {
        co_return false;
    }
    if (request->result() == engine::WebRequestResult::Success) co_return true;
    if (ShowTooltipHook)
        ShowTooltipHook("No internet");
    else
        engine::Log::Info("No internet");
    co_return false;
}

}  // namespace GameEngine::GameUtils
