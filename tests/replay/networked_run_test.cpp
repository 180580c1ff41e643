// Headless runs against real addresses: a remote-config server and an analytics collector on
// 127.0.0.1, started here. The same answers from the servers give the same run, byte for byte, however
// quickly the network answers: the report, the event log and the batches the collector receives.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "tests/framework/local_http_server.h"
#include "tests/support/run_gremble.h"

using replay_test::ReadFile;
using replay_test::RunGremble;
using replay_test::ScratchDir;

namespace {

struct NetworkedRun {
    int status = -1;
    std::string report, services, err;
    std::vector<std::string> batches;  // bodies the collector received, in order
};

// One run from the boot through the lobby into level 1, with its own data directory and servers.
// `answerDelayMs` holds back every answer of the servers, as a slower network would.
NetworkedRun RunAgainstLocalServers(int answerDelayMs) {
    testing_support::LocalHttpServer server;
    std::mutex lock;
    NetworkedRun run;
    server.Handle("/values", [answerDelayMs](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(answerDelayMs));
        res.set_content(R"({"welcome_text": "from the server", "extra_lives": 2})", "application/json");
    });
    server.HandlePost("/collect", [&, answerDelayMs](const httplib::Request& req, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(answerDelayMs));
        const std::lock_guard<std::mutex> hold(lock);
        run.batches.push_back(req.body);
        res.set_content("{}", "application/json");
    });
    ScratchDir scratch;
    const std::string script = scratch.Write("boot.txt", "700 tap btn_play\n");
    const auto data = scratch.path() / "data";
    const auto o = RunGremble("--headless --from-boot --frames 1900 --inputs " + script + " --data-dir " +
                                  data.string() + " --remote-config-url " + server.Address() +
                                  "/values --analytics-url " + server.Address() + "/collect",
                              scratch.path());
    server.Stop();
    run.status = o.status;
    run.report = o.out;
    run.err = o.err;
    run.services = ReadFile(data / "services.jsonl");
    return run;
}

TEST(NetworkedRun, TheSameServerAnswersGiveTheSameRunWhateverTheNetworksSpeed) {
    // Answers at once, then 150 ms late (about 9 frames of a headless run, which take no time).
    const NetworkedRun quick = RunAgainstLocalServers(0);
    const NetworkedRun slow = RunAgainstLocalServers(150);
    ASSERT_EQ(quick.status, 0) << quick.err;
    ASSERT_EQ(slow.status, 0) << slow.err;

    // The boot's fetch was answered by the server and taken in.
    EXPECT_NE(quick.services.find(R"("FetchDone")"), std::string::npos) << quick.services;
    EXPECT_NE(quick.services.find(R"("profileOutcome":"success")"), std::string::npos);
    EXPECT_FALSE(quick.batches.empty()) << "the collector received the analytics";

    EXPECT_EQ(quick.report, slow.report);
    EXPECT_EQ(quick.services, slow.services);
    EXPECT_EQ(quick.batches, slow.batches);
}

}  // namespace
