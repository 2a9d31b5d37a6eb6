// The exchange with the cross-promotion server and the catalogue kept on the device, against
// a real HTTP server on 127.0.0.1.
#include "XPromoTestKit.h"

#include <engine/platform/Application.h>
#include <engine/platform/Clock.h>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <thread>

namespace xpromo_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Path of the catalogue request. The tests register their handlers under it, and the redirect loop
// below points back to it.
constexpr const char* Advice = "/api/advice/GetForHardware/";

// A catalogue of one game whose video is already on the device; due for renewal when `due`.
std::string SeededCache(const fs::path& folder, bool due) {
  // The content is only a marker: the tests look at which file is chosen, kept or deleted, so it
  // need not be a playable video.
  WriteFile(folder / "vid_cached1.mp4", "cached video");
  // An ordered object keeps the members in the order written here. Zero as the next request time
  // lies centuries back, so the cache counts as due; otherwise it is valid for another 24 hours.
  nlohmann::ordered_json list = {
      {"nextRequestDatetime", due ? 0 : CacheManager::ToLong(engine::Clock::Now() + std::chrono::hours(24))},
      {"projects",
       {{{"projectId", "cached.game"},
         {"projectName", "Cached Game"},
         {"creatives",
          {{{"creativeId", "cached1"}, {"uri", "https://x.invalid/c.mp4"}, {"ipm", 0},
            {"pathToVideo", (folder / "vid_cached1.mp4").string()}, {"isResources", false}, {"isDeleted", false},
            {"priority", 0}}}},
         {"appId", ""},
         {"isDeleted", false}}}}};
  std::string text = list.dump();
  WriteFile(folder / "CacheData.json", text);
  // Without the matching version the cache would be discarded as belonging to another app version,
  // and the built-in catalogue would be used.
  engine::PlayerPrefs::SetString(CacheManager::PREFERENCES_VERSION_KEY, engine::Application::version());
  engine::PlayerPrefs::Save();
  // Returns exactly what was written, so a caller can later compare the file byte for byte.
  return text;
}

TEST_F(XPromoTest, AFreshInstallShowsTheBuiltInCatalogueAndAsksTheServerOnlyOnceItIsDue) {
  int requests = 0;
  // Answers properly and counts, so a request sent too early shows up as a wrong count and not as
  // a failed connection.
  server.server().Post(Advice, [&](const httplib::Request&, httplib::Response& res) {
    ++requests;
    res.set_content(R"({"projects":[]})", "application/json");
  });
  server.Start();
  Build(2);
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(requests, 0) << "a fresh install first asks three days later";
  EXPECT_TRUE(cache->isBuiltinCache());
  // Equal priority and ipm: the later pair wins, and no two spots show the same game.
  EXPECT_EQ(spots[0]->adsData().projectName, "Built Two");
  EXPECT_EQ(spots[1]->adsData().projectName, "Built One");
  auto written = ReadProjectsList(ReadFile(CacheFile()));
  ASSERT_TRUE(written);
  // Time left until the next request. Expressed in fractional hours it should be 3 x 24 = 72; the
  // tolerance of 0.1 hours, or 6 minutes, absorbs the time the test itself takes.
  const auto due = CacheManager::ToDateTime(written->nextRequestDatetime) - engine::Clock::Now();
  using Hours = std::chrono::duration<double, std::ratio<3600>>;
  EXPECT_NEAR(Hours(due).count(), 72.0, 0.1);
  // Storing the version is what lets the next start accept the cache written here.
  EXPECT_EQ(engine::PlayerPrefs::GetString("LatestVersion"), engine::Application::version());
}

TEST_F(XPromoTest, AServerListStreamsAtOnceAndIsDownloadedForTheNextStartWhichWorksOffline) {
  std::vector<std::string> bodies, contentTypes;
  // The answer contains members the device must not take over: an unknown one, a file path, a
  // resource flag and a next request time of 1, which is long past. If that time were kept, the
  // offline start further down would count as due and send a request.
  server.server().Post(Advice, [&](const httplib::Request& req, httplib::Response& res) {
    bodies.push_back(req.body);
    contentTypes.push_back(req.get_header_value("Content-Type"));
    res.set_header("CallId", "call-77");
    res.set_content(R"({"nextRequestDatetime":1,"unknown":{"x":1},"projects":[)"
                    R"({"projectId":"g.one","projectName":"Game One","creatives":[{"creativeId":"c1","uri":")" +
                        server.Url("/v/c1.mp4") + R"(","priority":2,"pathToVideo":"/etc/passwd","isResources":true}]},)"
                        R"({"projectId":"g.two","projectName":"Game Two","creatives":[{"creativeId":"c2","uri":")" +
                        server.Url("/v/c2.mp4") + R"("}]}]})",
                    "application/json");
  });
  // The captured id becomes part of the body, so one route serves both videos and the files can
  // still be told apart.
  server.server().Get(R"(/v/(c\d)\.mp4)", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("video of " + req.matches[1].str(), "video/mp4");
  });
  server.Start();
  // Due, so that a request is sent at all. Its game is absent from the server's answer, which
  // makes its video the one to be deleted.
  SeededCache(fx.data().path(), /*due=*/true);
  Build(2);
  Start();
  ASSERT_TRUE(Settle());

  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(contentTypes[0], "application/json");
  std::smatch m;
  // Matching the whole body fixes the members, their order and the absence of others. The id must
  // have the form of a random GUID: a 4 opens the third group and one of 8, 9, a or b the fourth.
  ASSERT_TRUE(std::regex_match(bodies[0], m,
                               std::regex(R"re(\{"startRevision":0,"projectId":"([^"]*)","hardwareType":"Android","hardwareId":"([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})"\})re")))
      << bodies[0];
  EXPECT_EQ(m[1].str(), engine::Application::identifier());
  // The id sent is a generated one, not the device's own identifier.
  EXPECT_NE(m[2].str(), engine::Application::deviceUniqueIdentifier());
  EXPECT_TRUE(Logged("call id: call-77"));

  // Shown at once from their addresses (higher priority first).
  EXPECT_EQ(spots[0]->adsData().creative.creativeId, "c1");
  EXPECT_EQ(spots[1]->adsData().creative.creativeId, "c2");
  // The files are read straight after Settle, so Settle has to cover the downloads as well as the
  // display.
  EXPECT_EQ(ReadFile(fx.data().path() / "vid_c1.mp4"), "video of c1");
  EXPECT_EQ(ReadFile(fx.data().path() / "vid_c2.mp4"), "video of c2");
  EXPECT_FALSE(fs::exists(fx.data().path() / "vid_cached1.mp4")) << "the dropped game's video is deleted";
  auto written = ReadProjectsList(ReadFile(CacheFile()));
  ASSERT_TRUE(written);
  ASSERT_EQ(written->projects.size(), 2u);
  const Creative& c1 = written->projects[0].creatives[0];
  EXPECT_EQ(c1.pathToVideo, (fx.data().path() / "vid_c1.mp4").string()) << "the server never says where files go";
  EXPECT_FALSE(c1.isResources);

  // A video that fails to stream falls back to the built-in catalogue for this run only: the
  // catalogue the server just gave stays for the next start.
  const std::string saved = ReadFile(CacheFile());
  // Called directly, in place of a video that fails while streaming.
  manager->TryRestoreState();
  EXPECT_TRUE(cache->isBuiltinCache());
  EXPECT_EQ(ReadFile(CacheFile()), saved);

  // The next start, offline and not due: the downloaded files.
  server.Stop();
  fx.Restart();
  // Cleared so that the checks on the log below see only this start.
  log.clear();
  Build(2);
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(cache->isBuiltinCache());
  // c1 refers into the list read before the restart; the path must be the same, which shows that
  // the downloaded file is used and not the address.
  EXPECT_EQ(spots[0]->adsData().creative.pathToVideo, c1.pathToVideo);
  EXPECT_FALSE(Logged("hasn't loaded yet"));
  // The server has stopped, but the cache is not due, so no request may even be attempted.
  EXPECT_EQ(manager->requestCount(), 0);

  // And with the cache gone, the built-in one.
  fs::remove(CacheFile());
  fx.Restart();
  Build(1);
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(cache->isBuiltinCache());
  EXPECT_EQ(spots[0]->adsData().project.projectId, "builtin.two");
}

TEST_F(XPromoTest, AChangedAddressDownloadsAgainAndAnUnchangedOneKeepsItsFile) {
  const fs::path data = fx.data().path();
  // Three cases: "keep" has the same address in cache and answer, "move" a different one, and
  // "gone" is missing from the answer.
  WriteFile(data / "vid_keep.mp4", "old keep");
  WriteFile(data / "vid_move.mp4", "old move");
  WriteFile(data / "vid_gone.mp4", "old gone");
  // Captured by reference in the handler below and filled in once the server's port is known,
  // before the first request arrives.
  std::string keepUri, moveUri;
  auto creative = [&](const char* id, const std::string& uri) {
    return nlohmann::ordered_json{{"creativeId", id}, {"uri", uri}, {"pathToVideo", (data / ("vid_" + std::string(id) + ".mp4")).string()}};
  };
  // Server addresses are only known once it runs: start it first.
  server.server().Post(Advice, [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(nlohmann::json{{"projects",
                                    {{{"projectId", "p"},
                                      {"projectName", "P"},
                                      {"creatives", {{{"creativeId", "keep"}, {"uri", keepUri}},
                                                     {{"creativeId", "move"}, {"uri", moveUri}}}}}}}}
                        .dump(),
                    "application/json");
  });
  server.server().Get("/v/move2", [](const httplib::Request&, httplib::Response& res) { res.set_content("new move", "video/mp4"); });
  // Serves different content from the file on disk, so an unnecessary download of "keep" would be
  // noticed.
  server.server().Get("/v/keep", [](const httplib::Request&, httplib::Response& res) { res.set_content("new keep", "video/mp4"); });
  server.Start();
  keepUri = server.Url("/v/keep");
  moveUri = server.Url("/v/move2");
  // Records /v/move1 for "move" while the server answers with /v/move2. The next request time of
  // zero makes the cache due, so the comparison takes place on this start.
  nlohmann::ordered_json old = {{"nextRequestDatetime", 0},
                                {"projects",
                                 {{{"projectId", "p"},
                                   {"creatives", {creative("keep", keepUri), creative("move", server.Url("/v/move1")),
                                                  creative("gone", server.Url("/v/gone"))}}}}}};
  WriteFile(CacheFile(), old.dump());
  // Needed for the hand-written cache to be accepted; with another version stored it would be
  // ignored.
  engine::PlayerPrefs::SetString("LatestVersion", engine::Application::version());
  Build(1);
  Start();
  ASSERT_TRUE(Settle());
  // The old text proves that the file was not fetched again, and the new text in the next check
  // that the other one was.
  EXPECT_EQ(ReadFile(data / "vid_keep.mp4"), "old keep");
  EXPECT_EQ(ReadFile(data / "vid_move.mp4"), "new move");
  EXPECT_FALSE(fs::exists(data / "vid_gone.mp4"));
}

// Every answer here is bad in its own way: the spots come from the cache, which is not touched.
struct BadAnswer {
  const char* name;
  std::function<void(httplib::Response&)> reply;
};

// Nested(2) gives [[]]: as many opening as closing brackets, so the text is valid JSON and only
// its depth can be the reason for refusing it.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::vector<BadAnswer> BadAnswers() {
  // Captures by value because the reply runs long after this function has returned.
  auto body = [](std::string text, int status = 200, const char* type = "application/json") {
    return [text, status, type](httplib::Response& res) {
      res.status = status;
      res.set_content(text, type);
    };
  };
  // The cases run from bodies that are not one JSON object, through members of the wrong type or
  // range and limits on depth, encoding and size, to well-formed lists with nothing to show, and
  // end with failures of the transfer itself. The large body holds 3 x 1,048,576 characters,
  // clearly above the limit it tests.
  return {
      {"an HTML error page", body("<html><body>502 Bad Gateway</body></html>", 502, "text/html")},
      {"an HTML page with 200", body("<!DOCTYPE html><html></html>", 200, "text/html")},
      {"an empty body", body("")},
      {"null", body("null")},
      {"an array", body("[]")},
      {"a string", body("\"projects\"")},
      {"a number", body("42")},
      {"truncated JSON", body(R"({"projects":[{"projectId":"a")")},
      {"trailing garbage", body(R"({"projects":[]}xyz)")},
      {"two documents", body(R"({}{})")},
      {"projects as an object", body(R"({"projects":{}})")},
      {"projects as text", body(R"({"projects":"all"})")},
      {"a project as a number", body(R"({"projects":[1]})")},
      {"projectId as a number", body(R"({"projects":[{"projectId":7,"creatives":[{"uri":"https://a"}]}]})")},
      {"projectName as an array", body(R"({"projects":[{"projectId":"a","projectName":[],"creatives":[{"uri":"https://a"}]}]})")},
      {"creatives as text", body(R"({"projects":[{"projectId":"a","creatives":"none"}]})")},
      {"a null creative", body(R"({"projects":[{"projectId":"a","creatives":[null]}]})")},
      {"uri as a number", body(R"({"projects":[{"projectId":"a","creatives":[{"creativeId":"c","uri":5}]}]})")},
      {"ipm as text", body(R"({"projects":[{"projectId":"a","creatives":[{"creativeId":"c","uri":"https://a","ipm":"3"}]}]})")},
      {"ipm as a fraction", body(R"({"projects":[{"projectId":"a","creatives":[{"creativeId":"c","uri":"https://a","ipm":1.5}]}]})")},
      {"priority out of range", body(R"({"projects":[{"projectId":"a","creatives":[{"creativeId":"c","uri":"https://a","priority":1e30}]}]})")},
      {"isDeleted as text", body(R"({"projects":[{"projectId":"a","isDeleted":"yes","creatives":[{"uri":"https://a"}]}]})")},
      {"the next request time as text", body(R"({"nextRequestDatetime":"soon","projects":[]})")},
      {"nesting 100 deep", body(R"({"projects":)" + Nested(100) + "}")},
      {"nesting past the cap inside a member", body(R"({"projects":[],"x":)" + Nested(40) + "}")},
      {"ill-formed UTF-8", body("{\"projects\":[{\"projectId\":\"a\xff\",\"creatives\":[{\"uri\":\"https://a\"}]}]}")},
      {"a body over 2 MB", body(R"({"projects":[{"projectId":")" + std::string(3u << 20, 'x') + R"("}]})")},
      {"no projects", body(R"({"projects":[]})")},
      {"every project withdrawn", body(R"({"projects":[{"projectId":"a","isDeleted":true,"creatives":[{"uri":"https://a"}]}]})")},
      {"no creative with an address", body(R"({"projects":[{"projectId":"a","creatives":[{"creativeId":"c","uri":""}]}]})")},
      {"every creative withdrawn", body(R"({"projects":[{"projectId":"a","creatives":[{"creativeId":"c","uri":"https://a","isDeleted":true}]}]})")},
      {"a redirect loop", [](httplib::Response& res) { res.set_redirect(std::string(Advice)); }},
      {"a transfer cut short", [](httplib::Response& res) {
         // Announces 1000 bytes but delivers only the 13 characters of the opening text, so the
         // client sees an incomplete transfer.
         res.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
           sink.write(R"({"projects":[)", 13);
           return false;  // the connection drops with most of the announced body unsent
         });
       }},
      {"an answer slower than the timeout", [](httplib::Response& res) {
         // Three times the 0.5 s timeout the test sets, so the client has given up before the
         // answer is sent.
         std::this_thread::sleep_for(std::chrono::milliseconds(1500));
         res.set_content(R"({"projects":[]})", "application/json");
       }},
  };
}

TEST_F(XPromoTest, EveryBadAnswerFallsBackToTheCacheWhichStaysAsItWas) {
  // The handler is registered once and reads this variable through its reference, so changing the
  // answer needs no new route or server.
  BadAnswer current;
  server.server().Post(Advice, [&](const httplib::Request&, httplib::Response& res) { current.reply(res); });
  server.Start();
  int cases = 0;
  for (const BadAnswer& answer : BadAnswers()) {
    SCOPED_TRACE(answer.name);
    current = answer;
    // Seeded afresh for every case, so one that damaged the cache could not influence the next.
    // This happens before the restart because the new run has to find the files and the stored
    // version in place.
    const std::string before = SeededCache(fx.data().path(), /*due=*/true);
    fx.Restart();
    log.clear();
    Build(1);
    // The manager exists only after Build and sends its request after Start, so the timeout has to
    // be set between the two.
    manager->SetRequestTimeout(0.5);
    Start();
    ASSERT_TRUE(Settle());
    // Exactly one request: a failed answer is not tried again in the same run, and following
    // redirects does not raise the count.
    EXPECT_EQ(manager->requestCount(), 1);
    EXPECT_TRUE(Logged("Response error while fetching <color=red>Video data</color>"));
    EXPECT_TRUE(Logged("Launch XPromo From Cache"));
    EXPECT_EQ(spots[0]->adsData().project.projectId, "cached.game");
    EXPECT_EQ(ReadFile(CacheFile()), before) << "a bad answer never replaces the cache";
    ++cases;
  }
  // Guards against the loop passing because the list of cases was emptied or cut down.
  EXPECT_GE(cases, 30);

  // Nobody listening at all.
  engine::test::RefusingPort down;
  const std::string before = SeededCache(fx.data().path(), true);
  fx.Restart();
  log.clear();
  Build(1);
  manager->SetServer(down.Url(""));
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Logged("Response error while fetching"));
  EXPECT_EQ(spots[0]->adsData().project.projectId, "cached.game");
  EXPECT_EQ(ReadFile(CacheFile()), before);
}

TEST_F(XPromoTest, AnUnreadableCacheOrANewerAppVersionStartsFromTheBuiltInCatalogue) {
  for (const char* state : {"damaged", "older version"}) {
    SCOPED_TRACE(state);
    // Not due, so no request is expected and the built-in catalogue can only come from the
    // rejected cache.
    SeededCache(fx.data().path(), false);
    // The text breaks off in the middle of a member and cannot be parsed. In the other case the
    // file stays intact and only the stored version differs from the running one.
    if (std::string(state) == "damaged") WriteFile(CacheFile(), R"({"projects":[{"projectId":)");
    else { engine::PlayerPrefs::SetString("LatestVersion", "0.0"); engine::PlayerPrefs::Save(); }
    // The changed file and preference are saved before the restart, so the new run meets them as
    // an ordinary start would.
    fx.Restart();
    Build(1);
    Start();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(cache->isBuiltinCache());
    EXPECT_EQ(spots[0]->adsData().project.projectId, "builtin.two");
    EXPECT_TRUE(ReadProjectsList(ReadFile(CacheFile()))) << "the built-in catalogue was written back";
  }
}

TEST_F(XPromoTest, OneGamePerSpotAndASpotWithoutOneIsHidden) {
  // "only" has two creatives without downloaded files, and "bare" has a creative without an
  // address, which cannot be shown. The next request lies five hours ahead, so the server stays
  // out of it.
  WriteFile(CacheFile(), R"({"nextRequestDatetime":)" + std::to_string(CacheManager::ToLong(engine::Clock::Now() + std::chrono::hours(5))) +
                             R"(,"projects":[{"projectId":"only","projectName":"Only","creatives":[{"creativeId":"o1","uri":"https://a/o1"},{"creativeId":"o2","uri":"https://a/o2"}]},)"
                             R"({"projectId":"bare","creatives":[{"creativeId":"x","uri":""}]}]})");
  engine::PlayerPrefs::SetString("LatestVersion", engine::Application::version());
  Build(2);
  Start();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(spots[0]->gameObject()->activeSelf());
  EXPECT_EQ(spots[0]->adsData().projectName, "Only");
  // o1 is still free, but it belongs to the game already shown in the first spot, so the second
  // spot stays empty and is hidden.
  EXPECT_FALSE(spots[1]->gameObject()->activeSelf());
  EXPECT_TRUE(Logged("No projects available for XPromo display in object Spot2"));
  // o1 and o2 rank equally, so the later one is chosen. It has no file on the device and is
  // therefore streamed from its address.
  EXPECT_TRUE(Logged("Creative with id o2 hasn't loaded yet. Backing up to URI."));
}

// Priority comes before ipm, the same order as in the pairs of the rotation cases. The address is
// a dummy but not empty, since a creative without one is not eligible for display.
Creative MakeCreative(std::string id, int priority, int ipm) {
  Creative c;
  c.creativeId = std::move(id);
  c.uri = "u";
  c.priority = priority;
  c.ipm = ipm;
  return c;
}

TEST(XPromoRotationTest, HigherPriorityThenLowerIpmThenTheLaterOneAndAFreshRoundWhenAllWereShown) {
  testkit::WorldFixture fx;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> priorityIpm;  // one creative each
    // Index of the creative that should win.
    size_t expected;
  };
  // Priority decides first: 5 beats 2. With equal priority the lower ipm wins, so 3 beats 10 in
  // either position. With everything equal the last of the three wins, at index 2.
  for (const Case& c : std::vector<Case>{{"priority 2 and 5", {{2, 0}, {5, 0}}, 1},
                                         {"ipm 10 and 3", {{1, 10}, {1, 3}}, 1},
                                         {"ipm 3 and 10", {{1, 3}, {1, 10}}, 0},
                                         {"all equal", {{1, 1}, {1, 1}, {1, 1}}, 2}}) {
    std::vector<Project> list(1);
    for (size_t i = 0; i < c.priorityIpm.size(); ++i)
      list[0].creatives.push_back(MakeCreative("r" + std::to_string(i), c.priorityIpm[i].first, c.priorityIpm[i].second));
    // Compares addresses, not contents: the selection points into the list passed in, so that list
    // must stay alive and unchanged while the selection is used.
    EXPECT_EQ(CacheManager::RotationSelection(list).creative, &list[0].creatives[c.expected]) << c.name;
  }
  std::vector<Project> list(1);
  list[0].creatives = {MakeCreative("s1", 9, 0), MakeCreative("s2", 1, 0)};
  // The stored value is 0, so the presence of the key marks a creative as shown, whatever its
  // value.
  engine::PlayerPrefs::SetInt("s1_shown", 0);
  EXPECT_EQ(CacheManager::RotationSelection(list).creative->creativeId, "s2") << "the shown one waits its turn";
  engine::PlayerPrefs::SetInt("s2_shown", 0);
  // Now both are marked. The selection clears the marks and chooses again among all of them, so s1
  // with priority 9 beats s2 with 1.
  EXPECT_EQ(CacheManager::RotationSelection(list).creative->creativeId, "s1");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("s1_shown")) << "all were shown: a new round starts";
  std::vector<Project> none;
  // With nothing to choose from the project pointer is null, so callers have to test it before
  // use.
  EXPECT_EQ(CacheManager::RotationSelection(none).project, nullptr);
}

TEST(XPromoFileNameTest, OnlyPlainIdsNameAFileAndItStaysInTheCacheFolder) {
  testkit::WorldFixture fx;
  const std::string folder = CacheManager::Folder();
  // Ids with separators, dots, spaces, percent signs, zero bytes or non-ASCII characters are
  // refused, as are empty and overlong ones. The explicit length of 3 keeps the zero byte in its
  // string; without it the text would end after "a", which is a valid id.
  for (const std::string& bad : {std::string("../../evil"), std::string("a/b"), std::string(""), std::string(10000, 'a'),
                                 std::string(".."), std::string("a b"), std::string("a\\b"), std::string("%2e%2e"),
                                 std::string("a\0b", 3), std::string("\xc3\xa9")})
    EXPECT_FALSE(CacheManager::VideoPath(bad)) << bad.substr(0, 20);
  EXPECT_EQ(CacheManager::VideoPath("Creative_01-a"), folder + "/vid_Creative_01-a.mp4");
  // The names must differ as text; lowering the case of ids would let two creatives share one
  // file.
  EXPECT_NE(CacheManager::VideoPath("Ab"), CacheManager::VideoPath("ab")) << "ids differing in case stay apart";
}

TEST(XPromoRecordsTest, MembersAreWrittenInTheirOrderAndMissingOnesKeepTheirDefaults) {
  Creative c = MakeCreative("c", 2, 3);
  c.pathToVideo = "p";
  c.isResources = true;
  // Compares the whole text, so moving, adding or renaming a member in the record breaks this
  // check.
  EXPECT_EQ(ObjectToJSON(c), R"({"creativeId":"c","uri":"u","ipm":3,"pathToVideo":"p","isResources":true,"isDeleted":false,"priority":2})");
  HardwareBody b;
  b.startRevision = 4;
  b.projectId = "com.x";
  b.hardwareId = "h";
  // hardwareType was not set above, so "Android" is its default value.
  EXPECT_EQ(ObjectToJSON(b), R"({"startRevision":4,"projectId":"com.x","hardwareType":"Android","hardwareId":"h"})");
  // The unknown member is skipped, and an empty creative is accepted with its members at their
  // defaults.
  auto list = ReadProjectsList(R"({"projects":[{"projectId":"a","extra":[1,2],"creatives":[{}]}]})");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->nextRequestDatetime, 0);
  EXPECT_EQ(list->projects[0].creatives[0].uri, "");
  // No appId is given, so the project's id takes its place.
  EXPECT_EQ(list->projects[0].AppId(), "a");
  EXPECT_NE(NewGuid(), NewGuid());
  // Times are counted in steps of 100 ns from the start of 1601. The Unix epoch lies
  // 11,644,473,600 seconds later, and multiplying by 10,000,000 steps per second gives this
  // number.
  EXPECT_EQ(CacheManager::ToLong(std::chrono::system_clock::time_point{}), 116444736000000000LL);
}

}  // namespace
}  // namespace xpromo_test
