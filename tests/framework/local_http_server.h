// A cpp-httplib server on 127.0.0.1 and a free port, serving on its own thread for one test, and a
// helper that runs zero-length frames until a request has been handed to the game.
#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/runtime.h"

namespace testing_support {

class LocalHttpServer {
public:
    LocalHttpServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() { Stop(); }

    // Answers GET `path` with `body`, `status` and a JSON content type.
    void Answer(const std::string& path, std::string body, int status = 200) {
        server_.Get(path, [body = std::move(body), status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    void Handle(const std::string& path, httplib::Server::Handler handler) { server_.Get(path, std::move(handler)); }
    void HandlePost(const std::string& path, httplib::Server::Handler handler) { server_.Post(path, std::move(handler)); }
    // Answers GET `path` only once `release` is set; set it before the server goes, or Stop waits.
    void AnswerWhenReleased(const std::string& path, const std::atomic<bool>& release) {
        server_.Get(path, [&release](const httplib::Request&, httplib::Response& res) {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// An address on which nothing listens: a port the system just handed out to a socket that never
// listened and is closed again.
inline std::string RefusingAddress() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

// Runs frames of zero length (game time stands still) until `done` holds; false after ~10 s.
inline bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 10000; ++i) {
        engine::Runtime::Get().Frame(0);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace testing_support
