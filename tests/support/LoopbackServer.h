#pragma once
// An HTTP server on 127.0.0.1 and a free port, run on its own thread for the length of a test.
// Handlers that must not answer (a reply that never comes) call WaitForRelease(); Release() or
// the destructor lets them go, so the server always stops.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
  public:
    LoopbackServer() {
        // One request per connection: a connection the client keeps alive would hold stop()
        // for the server's keep-alive time-out (5 s) when the server goes before the client.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Bounded: listen_after_bind sets the flag at once once the socket is bound.
        for (int i = 0; i < 100000 && !server_.is_running(); ++i) std::this_thread::yield();
    }
    ~LoopbackServer() {
        Release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }
    int port() const { return port_; }
    /// "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    /// Called from a handler: blocks until Release (bounded so a broken test cannot hang).
    void WaitForRelease() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        cv_.notify_all();
        cv_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
    }
    /// Waits until a handler sits in WaitForRelease; false when none arrived in time.
    bool WaitForBlockedHandler() {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::seconds(10), [this] { return waiting_ > 0; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    int waiting_ = 0;
    bool released_ = false;
};

}  // namespace testing_support
