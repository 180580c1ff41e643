// The services' part of the command line.
#include "app/service_options.h"

#include <filesystem>

#include "engine/net/web_request.h"
#include "engine/services/services.h"

namespace ServiceOptions {

bool Apply(const App::CommandLine& options, std::string& error) {
    engine::ServiceSetup setup;
    const bool given = !options.servicesProfile.empty();
    const std::filesystem::path file = given ? std::filesystem::path(options.servicesProfile)
                                             : engine::DefaultServiceProfilePath();
    try {
        // A content folder without the default profile runs on the built-in defaults (the same values);
        // a profile that is there, or was asked for, must be good.
        if (given || std::filesystem::exists(file)) setup.profile = engine::LoadServiceProfile(file);
    } catch (const engine::ProfileError& e) {
        error = e.what();
        return false;
    }
    for (const std::string* url : {&options.remoteConfigUrl, &options.analyticsUrl}) {
        if (!url->empty() && !engine::IsWebAddress(*url)) {
            error = "'" + *url + "': only http:// and https:// addresses are allowed";
            return false;
        }
    }
    setup.remoteConfigUrl = options.remoteConfigUrl;
    setup.remoteConfigFile = options.remoteConfigFile;
    setup.analyticsUrl = options.analyticsUrl;
    setup.echoLog = options.servicesLog;
    setup.writeFiles = true;
    engine::Services::Configure(std::move(setup));
    return true;
}

}  // namespace ServiceOptions
