// ServiceOptions: the command-line flags of the simulated SDKs, parsed apart from the rest so the
// main argument loop only hands them over.
//
//   --services-profile FILE     the SDKs' behaviour (default content/services/profile.json)
//   --remote-config-url URL     remote-config values from an http(s) address at every fetch
//   --remote-config-file FILE   remote-config values from a JSON file at every fetch
//   --analytics-url URL         analytics and attribution events posted there in batches
//   --services-log              every SDK call and event printed to stderr as it happens
#pragma once
#include <filesystem>
#include <string>

namespace ServiceOptions {

struct Options {
    std::filesystem::path profile;
    std::string remoteConfigUrl, analyticsUrl;
    std::filesystem::path remoteConfigFile;
    bool log = false;
};

// When argv[i] is one of the flags above, takes it (and its value, advancing i) and returns true.
// A flag missing its value is not taken.
bool Take(int argc, char** argv, int& i, Options& options);

// Reads and checks the profile and chooses the services for the run. On a bad profile or address
// returns false with the reason (naming the file and the JSON path) in `error`; the game must not start.
bool Apply(const Options& options, std::string& error);

}  // namespace ServiceOptions
