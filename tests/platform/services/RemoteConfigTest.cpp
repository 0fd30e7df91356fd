// Remote configuration and the revenue post against a local HTTP server on
// 127.0.0.1, started by the test: down, slow, garbage and good answers.
#include "platform/services/RemoteConfig.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/Time.h"
#include "platform/data/Prefs.h"
#include "platform/services/HttpClient.h"
#include "services/AdManager.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/RemoteConfigManager.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// A loopback server on a free port, answering from a test's handler.
class RemoteConfigTestServer {
 public:
  // The system picks the free port, so tests do not collide over a fixed one. listen_after_bind
  // blocks until the server stops and therefore needs its own thread; waiting for is_running keeps
  // a test from sending a request, or stopping the server, before it listens.
  RemoteConfigTestServer() {
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop makes listen_after_bind return, which lets the join finish. Destroying the thread object
  // without joining it would terminate the program.
  ~RemoteConfigTestServer() {
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path = "/config") const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  httplib::Server server;
  int port = 0;

 private:
  std::thread thread;
};

class RemoteConfigTest : public testing_support::HeadlessEngine {
 protected:
  platform::RemoteConfig& Remote() { return engine->GetModule<platform::RemoteConfig>(); }
  // Starts the manager as the services do and steps until its fetch answered.
  RemoteConfigManager& FetchWith(const platform::RemoteConfig::Sources& sources, float maxSeconds = 5.0f) {
    // Set before the manager starts, so that its fetch already uses these sources.
    Remote().SetSources(sources);
    RemoteConfigManager& manager = Create("Remote").AddComponent<RemoteConfigManager>();
    manager.StartAsync();
    const auto started = std::chrono::steady_clock::now();
    // Frames are stepped faster than real time, while an HTTP answer needs real time, so each
    // check sleeps 5 ms as long as a request is running. The wait ends when the manager has
    // flagged completion, no request is left and at least 50 ms have passed.
    StepUntil(60 * 30, [&] {
      if (engine->GetModule<platform::HttpClient>().Running() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return manager._fetcheCompleted && engine->GetModule<platform::HttpClient>().Running() == 0 &&
             std::chrono::steady_clock::now() - started > std::chrono::milliseconds(50);
    });
    // Measured on the wall clock, not in game time, so the bound catches a fetch that really hangs
    // on a slow server.
    waited = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(waited, maxSeconds);
    return manager;
  }
  // Counts warnings from any source, so a test expecting none or one also notices unrelated ones.
  size_t Warnings() const {
    size_t n = 0;
    for (const auto& line : log.Lines()) n += line.level == platform::Log::Level::Warning ? 1 : 0;
    return n;
  }
  float waited = 0.0f;
  testing_support::LogCapture log;
};

TEST_F(RemoteConfigTest, AGoodAnswerIsActivatedAndCopied) {
  RemoteConfigTestServer server;
  // AdsEnabled is sent as a string on purpose: the text "false" has to turn shouldShowAds off just
  // as a JSON false would.
  server.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"InterAdsShowInterval": 25.5, "AdsEnabled": "false", "TryGetAOATime": 0})", "application/json");
  });
  // The sources are a local file path, a URL and a time limit in seconds; an empty string leaves
  // that source out.
  RemoteConfigManager& manager = FetchWith({"", server.Url(), 2.0f});
  EXPECT_TRUE(manager.isReady);
  EXPECT_FLOAT_EQ(manager.interAdsShowInterval, 25.5f);
  EXPECT_FALSE(manager.shouldShowAds);
  EXPECT_EQ(Warnings(), 0u);
}

struct RemoteConfigBadServer {
  const char* name;
  int mode;  // 0 down, 1 slow, 2 garbage, 3 error status
};

// Joins the engine fixture with gtest's parameter interface, so one test body runs once per kind
// of failure.
class RemoteConfigBadServerTest : public RemoteConfigTest, public testing::WithParamInterface<RemoteConfigBadServer> {};

TEST_P(RemoteConfigBadServerTest, LeavesTheDefaultsAndLogsOneLine) {
  std::string url;
  std::unique_ptr<RemoteConfigTestServer> server;
  if (GetParam().mode == 0) {
    // A port that was just free and is closed again: nothing listens.
    { RemoteConfigTestServer gone; url = gone.Url(); }
  } else {
    server = std::make_unique<RemoteConfigTestServer>();
    const int mode = GetParam().mode;
    server->server.Get("/config", [mode](const httplib::Request&, httplib::Response& res) {
      // Sleeps 1.5 s, longer than both the 0.5 s limit given to the fetch and the 1.4 s bound on
      // the wait. The test can therefore pass only if the fetch gives up before the answer comes.
      if (mode == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      // The body remains valid JSON in this mode, so the status alone must make the fetch fail.
      if (mode == 3) res.status = 500;
      res.set_content(mode == 2 ? "<html>not json" : "{}", "text/plain");
    });
    url = server->Url();
  }
  RemoteConfigManager& manager = FetchWith({"", url, 0.5f}, 1.4f);
  EXPECT_FALSE(manager.isReady);
  EXPECT_TRUE(manager.shouldShowAds);
  // 40 and the enabled ads are the manager's own defaults, which a failed fetch must leave
  // untouched.
  EXPECT_FLOAT_EQ(manager.interAdsShowInterval, 40.0f);
  EXPECT_EQ(Warnings(), 1u);
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.message.find("127.0.0.1"), std::string::npos) << "no host in the log: " << line.message;
  }
}

// The last argument takes each case's name as the test suffix, giving for example
// Servers/RemoteConfigBadServerTest.LeavesTheDefaultsAndLogsOneLine/Slow. gtest requires these
// suffixes to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Servers, RemoteConfigBadServerTest,
                         testing::Values(RemoteConfigBadServer{"Down", 0}, RemoteConfigBadServer{"Slow", 1}, RemoteConfigBadServer{"Garbage", 2},
                                         RemoteConfigBadServer{"ServerError", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, ALocalFileIsReadWithoutAServer) {
  testing_support::TempFolder folder;
  const std::string path = folder.path() + "/remote.json";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the fetch reads it.
  std::ofstream(path) << R"({"InterAdsShowInterval": "12", "min_value_revenue": 0.5, "config_max_day_send_revenue": 4294967299})";
  RemoteConfigManager& manager = FetchWith({path, "", 1.0f});
  EXPECT_FLOAT_EQ(manager.interAdsShowInterval, 12.0f);
  EXPECT_FLOAT_EQ(manager.minValueRevenue, 0.5f);
  // 4294967299 is 2^32 + 3, so keeping the low 32 bits leaves 3.
  EXPECT_EQ(manager.configMaxDaySendRevenue, 3) << "cut to 32 bits";
}

TEST(RemoteConfigValueTest, EdgeValuesReadAsTheServiceWouldOrNotAtAll) {
  using platform::Json;
  using platform::RemoteConfig;
  EXPECT_EQ(RemoteConfig::AsBool(Json("TRUE")), true);
  EXPECT_EQ(RemoteConfig::AsBool(Json("0")), false);
  EXPECT_EQ(RemoteConfig::AsBool(Json(0)), false);
  // Unknown text gives no value instead of false, so a caller can tell it from a real "false".
  EXPECT_EQ(RemoteConfig::AsBool(Json("maybe")), std::nullopt);
  EXPECT_EQ(RemoteConfig::AsDouble(Json("25.5")), 25.5);
  EXPECT_EQ(RemoteConfig::AsDouble(Json(" 7 ")), 7.0);
  // Too large for a double; it is rejected, not turned into infinity.
  EXPECT_EQ(RemoteConfig::AsDouble(Json("1e999")), std::nullopt);
  // The whole text has to be a number. Spaces around it are accepted, as in " 7 ", but trailing
  // letters are not.
  EXPECT_EQ(RemoteConfig::AsDouble(Json("12abc")), std::nullopt);
  EXPECT_EQ(RemoteConfig::AsDouble(Json(nullptr)), std::nullopt);
  // The fraction is cut off, not rounded.
  EXPECT_EQ(RemoteConfig::AsInt(Json(2.9)), 2);
  EXPECT_EQ(RemoteConfig::AsInt(Json("-1")), -1);
  EXPECT_EQ(RemoteConfig::AsInt(Json(true)), std::nullopt);
}

TEST_F(RemoteConfigTest, TheRevenuePostSendsTheFormInOrderAndADownServerLogsOneLine) {
  testing_support::TempFolder folder;
  platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.path()));
  std::string body;
  std::string path;
  {
    RemoteConfigTestServer server;
    // The handler runs on the server's thread and writes to the test's locals. They are compared
    // only after this scope has ended, when the destructor has joined that thread.
    server.server.Post(AnalyticsRevenueAds::ServerPath, [&](const httplib::Request& req, httplib::Response& res) {
      body = req.body;
      path = req.path;
      res.set_content("ok", "text/plain");
    });
    // An empty path gives the bare scheme, host and port, to which the post adds ServerPath.
    AnalyticsRevenueAds::SetServerUrl(server.Url(""));
    ImpressionData data;
    data.AdFormat = "banner";
    data.NetworkName = "Desktop Stand-in";
    data.AdUnitIdentifier = "unit";
    data.Revenue = 0.25;
    AnalyticsRevenueAds::SendEventServer(data, AdFormat::banner);
    ASSERT_TRUE(StepUntil(60 * 5, [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return engine->GetModule<platform::HttpClient>().Running() == 0;
    }));
  }
  EXPECT_EQ(path, "/api/firebase_analystic");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The prefix stops after "appsflyer_id=", which leaves that value unchecked. The space in
  // the network name arrives as a plus sign, as form encoding demands.
  EXPECT_EQ(body.rfind("platform=0&packagename=com.vellmor.quenby&ad_platform=applovin&ad_source=Desktop+Stand-in&"
                       "ad_unit_name=unit&ad_format=banner&currency=USD&value=0.25&appsflyer_id=",
                       0),
            0u)
      << body;
  EXPECT_EQ(log.Count(platform::Log::Level::Info, "SendAnalystic Done"), 1u);
  // The same post to a server that is gone.
  AnalyticsRevenueAds::SendEventServer(ImpressionData{}, AdFormat::banner);
  ASSERT_TRUE(StepUntil(60 * 5, [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return engine->GetModule<platform::HttpClient>().Running() == 0;
  }));
  // The first post logged its success as Info, so the single warning belongs to the second one.
  EXPECT_EQ(Warnings(), 1u);
  // The server address and the installed Prefs are shared by the whole process, so both are put
  // back for the tests that follow.
  AnalyticsRevenueAds::SetServerUrl("");
  platform::Prefs::Install(nullptr);
}

}  // namespace
