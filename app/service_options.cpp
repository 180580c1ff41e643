// The services' command-line flags.
#include "app/service_options.h"

#include <string_view>

#include "engine/services/services.h"

namespace ServiceOptions {
namespace {

bool IsHttp(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

bool Take(int argc, char** argv, int& i, Options& options) {
    const std::string_view s = argv[i];
    if (s == "--services-log") {
        options.log = true;
        return true;
    }
    if (i + 1 >= argc) return false;
    if (s == "--services-profile") {
        options.profile = argv[++i];
    } else if (s == "--remote-config-url") {
        options.remoteConfigUrl = argv[++i];
    } else if (s == "--remote-config-file") {
        options.remoteConfigFile = argv[++i];
    } else if (s == "--analytics-url") {
        options.analyticsUrl = argv[++i];
    } else {
        return false;
    }
    return true;
}

bool Apply(const Options& options, std::string& error) {
    engine::ServiceSetup setup;
    try {
        setup.profile = engine::LoadServiceProfile(options.profile.empty() ? engine::DefaultServiceProfilePath()
                                                                           : options.profile);
    } catch (const engine::ProfileError& e) {
        error = e.what();
        return false;
    }
    for (const std::string* url : {&options.remoteConfigUrl, &options.analyticsUrl}) {
        if (!url->empty() && !IsHttp(*url)) {
            error = "\"" + *url + "\": only http:// and https:// addresses are allowed";
            return false;
        }
    }
    if (!options.remoteConfigUrl.empty() && !options.remoteConfigFile.empty()) {
        error = "--remote-config-url and --remote-config-file cannot both be given";
        return false;
    }
    setup.remoteConfigUrl = options.remoteConfigUrl;
    setup.remoteConfigFile = options.remoteConfigFile;
    setup.analyticsUrl = options.analyticsUrl;
    setup.echoLog = options.log;
    setup.writeFiles = true;
    engine::Services::Configure(std::move(setup));
    return true;
}

}  // namespace ServiceOptions
