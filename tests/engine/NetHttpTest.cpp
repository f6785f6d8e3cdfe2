// HTTP requests against a loopback server: answers on the main thread at a frame boundary,
// time-outs on the stepped unscaled clock, owners that die, refusals and the reply cap.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Request.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using namespace engine;
using namespace engine::net;

namespace {

class NetHttpTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        owner_ = GameObject::Create("Caller");
        auto& s = server_.server();
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string fields;
            for (const char* name : {"t", "v", "c", "odd", "name"}) fields += req.get_param_value(name) + "|";
            res.set_content(req.body + "\n" + fields + "\n" + req.get_header_value("Content-Type"),
                            "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"success\":1, \"result\":", "application/json");
        });
        s.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server-side trace with secrets", "text/plain");
        });
        s.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
        });
        s.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
            server_.WaitForRelease();
            res.set_content("too late", "text/plain");
        });
    }
    void TearDown() override {
        server_.Release();
        EngineFixture::TearDown();
    }

    HttpService& http() { return *rt().GetService<HttpService>(); }

    /// Steps short frames until `done`, waiting on the worker between them; the clock moves
    /// at most 200 frames (3.3 s), far inside every time-out used here.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            http().WaitForFinishedTransfer(50);
            Step(1.0 / 60.0);
        }
        return done();
    }

    testing_support::LoopbackServer server_;
    GameObject* owner_ = nullptr;
    std::optional<HttpResponse> reply_;
    std::optional<HttpError> error_;
    int frameOfAnswer_ = -1;

    Subscription Send(Request r) {
        return r.Subscribe(
            owner_,
            [this](const HttpResponse& rsp) {
                reply_ = rsp;
                frameOfAnswer_ = Time::frameCount();
            },
            [this](const HttpError& e) {
                error_ = e;
                frameOfAnswer_ = Time::frameCount();
            });
    }
};

TEST_F(NetHttpTest, PostsFieldsInOrderUrlEncodedAndAnswersOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id answeredOn;
    Request::Post(server_.Url("/echo"), {{"t", "android"},
                                         {"v", "1.2(34)"},
                                         {"c", "0"},
                                         {"odd", "a&b=c+d e"},
                                         {"name", "Zo\xc3\xab \xe6\x97\xa5"}})
        .Timeout(5)
        .Subscribe(owner_, [&](const HttpResponse& r) {
            reply_ = r;
            answeredOn = std::this_thread::get_id();
        });
    EXPECT_FALSE(reply_) << "never answered inside the call";
    ASSERT_TRUE(StepUntil([&] { return reply_.has_value(); }));
    EXPECT_EQ(answeredOn, mainThread);
    EXPECT_EQ(reply_->status, 200);
    EXPECT_EQ(reply_->text,
              "t=android&v=1.2%2834%29&c=0&odd=a%26b%3Dc%2Bd+e&name=Zo%C3%AB+%E6%97%A5\n"
              "android|1.2(34)|0|a&b=c+d e|Zo\xc3\xab \xe6\x97\xa5|\n"
              "application/x-www-form-urlencoded");
    EXPECT_EQ(http().pendingCount(), 0u);
}

TEST_F(NetHttpTest, MalformedJsonIsPassedUpAsTextWithItsStatus) {
    Send(Request::Get(server_.Url("/broken")));
    ASSERT_TRUE(StepUntil([&] { return reply_ || error_; }));
    ASSERT_TRUE(reply_);
    EXPECT_EQ(reply_->status, 200);
    EXPECT_EQ(reply_->text, "{\"success\":1, \"result\":");
}

TEST_F(NetHttpTest, ErrorStatusGoesToOnErrorAndNoBodyIsLogged) {
    Send(Request::Post(server_.Url("/fail"), {{"content", "PLAYER-SAVE-TEXT"}}));
    ASSERT_TRUE(StepUntil([&] { return reply_ || error_; }));
    ASSERT_TRUE(error_);
    EXPECT_EQ(error_->kind, HttpErrorKind::Status);
    EXPECT_EQ(error_->status, 500);
    EXPECT_EQ(error_->text, "server-side trace with secrets");
    EXPECT_EQ(error_->message.find("secrets"), std::string::npos);

    // Without onError the failure is logged, by its message only.
    bool answered = false;
    Request::Post(server_.Url("/fail"), {{"content", "PLAYER-SAVE-TEXT"}}).Subscribe(owner_, [&](auto&) {
        answered = true;
    });
    ASSERT_TRUE(StepUntil([&] { return Log::Contains("HTTP request failed"); }));
    EXPECT_FALSE(answered);
    EXPECT_FALSE(Log::Contains("PLAYER-SAVE-TEXT"));
    EXPECT_FALSE(Log::Contains("secrets"));
}

TEST_F(NetHttpTest, AReplyReachesTheGameAtTheFrameTheSteppedClockPicksHoweverFastItCame) {
    // The frame of the answer: the first whose unscaled time is past the request's latency.
    auto expectedFrame = [] {
        const std::int64_t due =
            Time::unscaledTimeMicros() + Time::ToMicros(HttpService::kReplyLatencySeconds);
        int frame = Time::frameCount();
        for (std::int64_t t = Time::unscaledTimeMicros(); t < due; t += Time::ToMicros(1.0 / 60.0)) ++frame;
        return frame;
    };
    ASSERT_TRUE(http().stepped()) << "a headless engine holds replies to the stepped clock";

    // Early: the reply is in before the first frame, and is held until its frame.
    int frame = expectedFrame();
    Send(Request::Get(server_.Url("/broken")));
    ASSERT_TRUE(http().WaitForFinishedTransfer(5000));
    while (!reply_ && Time::frameCount() < frame + 5) Step(1.0 / 60.0);
    ASSERT_TRUE(reply_);
    EXPECT_EQ(frameOfAnswer_, frame);

    // Late: the server holds the reply back until the game steps into the answer's frame,
    // which then waits for it; same frame.
    server_.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        server_.WaitForRelease();
        res.set_content("slow", "text/plain");
    });
    std::atomic<bool> inAnswerFrame{false};
    reply_.reset();
    frame = expectedFrame();
    Send(Request::Get(server_.Url("/slow")).Timeout(30));
    ASSERT_TRUE(server_.WaitForBlockedHandler());
    std::thread releaser([&] {
        while (!inAnswerFrame) std::this_thread::yield();
        server_.Release();
    });
    while (Time::frameCount() + 1 < frame) Step(1.0 / 60.0);
    EXPECT_FALSE(reply_);
    inAnswerFrame = true;
    Step(1.0 / 60.0);
    releaser.join();
    ASSERT_TRUE(reply_);
    EXPECT_EQ(reply_->text, "slow");
    EXPECT_EQ(frameOfAnswer_, frame);

    // With a window the frame never waits: a reply is handed over the frame after it came.
    http().SetStepped(false);
    reply_.reset();
    Send(Request::Get(server_.Url("/broken")));
    ASSERT_TRUE(http().WaitForFinishedTransfer(5000));
    frame = Time::frameCount() + 1;
    Step(1.0 / 60.0);
    ASSERT_TRUE(reply_);
    EXPECT_EQ(frameOfAnswer_, frame);
}

TEST_F(NetHttpTest, AReplyThatNeverComesTimesOutOnTheUnscaledSteppedClock) {
    Time::setTimeScale(0.0f);                                   // a paused game still times its requests out
    http().SetDeliveryWaitLimit(std::chrono::milliseconds(0));  // the server holds it back anyway
    Send(Request::Get(server_.Url("/never")).Timeout(5));
    ASSERT_TRUE(server_.WaitForBlockedHandler());
    const int start = Time::frameCount();
    StepFrames(49, 0.1);
    EXPECT_FALSE(error_) << "fired before 5 s";
    Step(0.1);
    ASSERT_TRUE(error_);
    EXPECT_EQ(error_->kind, HttpErrorKind::Timeout);
    EXPECT_EQ(error_->status, 0);
    EXPECT_EQ(frameOfAnswer_, start + 50);

    // The late reply, once the server lets it go, is dropped: one answer per request.
    server_.Release();
    StepFrames(30, 0.1);
    EXPECT_FALSE(reply_);
    EXPECT_EQ(http().pendingCount(), 0u);
}

TEST_F(NetHttpTest, TeardownWithATransferInFlightDoesNotWaitForIt) {
    Send(Request::Get(server_.Url("/never")).Timeout(60));
    ASSERT_TRUE(server_.WaitForBlockedHandler());
    // A watchdog lets the held reply go after 10 s, so a teardown that waits for the transfer
    // fails this test instead of hanging it for the 90 s backstop.
    std::promise<void> tornDown;
    std::atomic<bool> watchdogFired{false};
    std::thread watchdog([&, done = tornDown.get_future()] {
        if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            watchdogFired = true;
            server_.Release();
        }
    });
    runtime_.reset();  // joins the worker
    tornDown.set_value();
    watchdog.join();
    EXPECT_FALSE(watchdogFired) << "teardown waited for the transfer in flight";
    EXPECT_FALSE(reply_ || error_) << "a dropped request is never answered";
}

TEST_F(NetHttpTest, RefusedConnectionIsANetworkError) {
    // A bound socket that never listens: connecting to it is refused, and no one else takes the port.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    Send(Request::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x"));
    const bool answered = StepUntil([&] { return reply_ || error_; });
    ::close(fd);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(error_);
    EXPECT_EQ(error_->kind, HttpErrorKind::Network);
    EXPECT_EQ(error_->status, 0);
}

TEST_F(NetHttpTest, PlainHttpToAnotherHostIsRefusedUnsentAndAnsweredNextFrame) {
    Send(Request::Post("http://api.example/quillora/live/satchelier/getversion.php", {{"t", "android"}}));
    EXPECT_FALSE(error_);
    Step(1.0 / 60.0);
    ASSERT_TRUE(error_);
    EXPECT_EQ(error_->kind, HttpErrorKind::Refused);
    EXPECT_NE(error_->message.find("https"), std::string::npos);
    EXPECT_TRUE(Log::Contains("HTTP request refused"));
}

TEST_F(NetHttpTest, ReplyOverTheCapIsAnError) {
    Send(Request::Get(server_.Url("/big?n=1000")).MaxReplyBytes(1000));
    ASSERT_TRUE(StepUntil([&] { return reply_ || error_; }));
    ASSERT_TRUE(reply_) << "a reply of exactly the cap is fine";
    EXPECT_EQ(reply_->text.size(), 1000u);

    reply_.reset();
    Send(Request::Get(server_.Url("/big?n=200000")).MaxReplyBytes(1000));
    ASSERT_TRUE(StepUntil([&] { return reply_ || error_; }));
    ASSERT_TRUE(error_);
    EXPECT_EQ(error_->kind, HttpErrorKind::TooLarge);
    EXPECT_FALSE(reply_);
}

TEST_F(NetHttpTest, AnswersForAGoneOwnerCancelledTokenOrDisposedSubscriptionAreDropped) {
    int calls = 0;
    auto count = [&](const auto&) { ++calls; };
    CancelToken token = CancelToken::Make();
    Request::Get(server_.Url("/broken")).Subscribe(token, count, count);
    token.Cancel();
    Subscription sub = Request::Get(server_.Url("/broken")).Subscribe(owner_, count, count);
    EXPECT_TRUE(sub.pending());
    sub.Dispose();
    EXPECT_FALSE(sub.pending());

    // The owner dies while its request is in flight; the reply comes after.
    auto* doomed = GameObject::Create("Doomed");
    Request::Get(server_.Url("/never")).Subscribe(doomed, count, count);
    ASSERT_TRUE(server_.WaitForBlockedHandler());
    Object::Destroy(doomed);
    Step(1.0 / 60.0);  // the destruction takes effect at the end of this frame
    server_.Release();
    http().WaitForFinishedTransfer(5000);
    StepFrames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http().pendingCount(), 0u);
}

}  // namespace
