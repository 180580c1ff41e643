// ServiceOptions: the simulated SDKs chosen for a run from the command line's services options
// (--services-profile, --remote-config-url, --remote-config-file, --analytics-url, --services-log).
#pragma once
#include <string>

#include "app/command_line.h"

namespace ServiceOptions {

// Reads and checks the profile (content/services/profile.json unless one is given; the built-in
// defaults when that file is not there) and configures the
// services for the run, writing their files in the data directory. On a bad profile or address
// returns false with the reason (the file and the JSON path) in `error`; the game must not start.
bool Apply(const App::CommandLine& options, std::string& error);

}  // namespace ServiceOptions
