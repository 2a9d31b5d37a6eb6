// One spot with a real video player over the shipped clips.
#include <NerrinPlugin/XPromo/XPromoADObject.h>
#include <NerrinPlugin/XPromo/XPromoManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/platform/Application.h>
#include <engine/net/HttpClient.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/platform/SystemUi.h>
#include <engine/services/RecordingAttributionService.h>
#include <engine/services/Services.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RawImage.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <engine/video/VideoClip.h>
#include <engine/video/VideoImage.h>
#include <engine/video/VideoPlayer.h>

#include <gtest/gtest.h>

#include <thread>

#include "../../engine/net/TestHttpServer.h"
#include "testkit/WorldFixture.h"

namespace xpromo_test {
namespace {

using namespace NerrinPlugin::XPromo;
using engine::GameObject;

// Fixture with one spot on a 720 by 1280 canvas, wired by hand the way a prefab would be. Members
// are initialised in declaration order, so the world in fx exists before the attribution service
// is installed and the objects are created.
class XPromoSpotTest : public ::testing::Test {
 protected:
  XPromoSpotTest() : attribution(engine::Services::Install(std::make_unique<engine::RecordingAttributionService>())) {
    auto* canvasObject = GameObject::Create("Canvas");
    auto* canvasRect = canvasObject->AddComponent<engine::RectTransform>();
    canvasRect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 720);
    canvasRect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 1280);
    canvasObject->AddComponent<engine::Canvas>();
    auto* spotObject = GameObject::Create("Spot", canvasObject->transform());
    // Kept inactive while its components are added, so the spot does not become active before
    // SetParts has given it its player, button, background and name.
    spotObject->SetActive(false);
    spotObject->AddComponent<engine::RectTransform>();
    background = spotObject->AddComponent<engine::UIImage>();
    auto* video = GameObject::Create("Video", spotObject->transform());
    videoRect = video->AddComponent<engine::RectTransform>();
    video->AddComponent<engine::RawImage>();
    player = video->AddComponent<engine::VideoPlayer>();
    video->AddComponent<engine::VideoImage>();
    button = GameObject::Create("Button", spotObject->transform());
    name = spotObject->AddComponent<engine::Text>();
    spot = spotObject->AddComponent<XPromoADObject>();
    spot->SetParts(video->GetComponent<engine::RawImage>(), player, button, background, name);
    spotObject->SetActive(true);
    // The counters let a test wait for an event with RunUntil instead of guessing how many frames
    // it takes.
    spot->OnNoInternet.Subscribe([this] { ++noInternet; });
    spot->OnErrorLoading.Subscribe([this] { ++loadErrors; });
  }
  // Removes the recording service installed by the constructor; the attribution reference must not
  // be used after this.
  ~XPromoSpotTest() override { engine::Services::Reset(); }


  // Serves the HTTP client and the world in turn until the condition holds. Each round advances
  // game time by 1/60 s and sleeps 2 ms, so the default 1500 rounds cover 25 s of game time but
  // may take little more than 3 s of real time. The condition is tested once more after the last
  // round, so a success in that round still counts.
  bool RunUntil(const std::function<bool()>& done, int frames = 1500) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine::HttpClient::Main().Poll();
      fx.Tick(1, 1 / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  size_t CallsOf(const std::string& op) const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& c : attribution.calls()) n += c.operation == op;
    return n;
  }

  testkit::WorldFixture fx{true};
  // Refers to the object owned by Services, so tests can inspect the calls the spot makes.
  engine::RecordingAttributionService& attribution;
  XPromoADObject* spot = nullptr;
  engine::VideoPlayer* player = nullptr;
  engine::RectTransform* videoRect = nullptr;
  engine::UIImage* background = nullptr;
  engine::Text* name = nullptr;
  GameObject* button = nullptr;
  int noInternet = 0, loadErrors = 0;
  Project project = [] {
    Project p;
    p.projectId = "com.other.game";
    p.projectName = "Other Game";
    return p;
  }();
  Creative creative = [] {
    Creative c;
    c.creativeId = "cr7";
    return c;
  }();
};

// Gives null when the clip cannot be loaded, so a test should assert on it before playing.
engine::VideoClip* ShippedClip() {
  return engine::Resources::LoadAt<engine::VideoClip>("resources/XPromoCacheVideos/GlormRoad");
}

TEST_F(XPromoSpotTest, AnHttpAddressPlaysAsHttpsAndAFailedLoadIsHandedToTheManager) {
  // The host ends in .invalid, a reserved domain that does not resolve, so the load fails without
  // a server.
  spot->LoadVideo(project, creative, "http://cdn.invalid/a.mp4?next=http://b");
  EXPECT_EQ(player->url(), "https://cdn.invalid/a.mp4?next=https://b");
  ASSERT_TRUE(RunUntil([&] { return loadErrors > 0; }));
  EXPECT_EQ(loadErrors, 1);
  EXPECT_FALSE(spot->isShowing());
  EXPECT_FALSE(button->activeSelf()) << "a spot without a video stays cleared";
}

TEST_F(XPromoSpotTest, TheSpotShowsOnceItsVideoPlaysAndTheImpressionComesOneSecondLater) {
  ASSERT_NE(ShippedClip(), nullptr);
  spot->adsData().projectName = "Other Game";
  spot->LoadVideo(project, creative, ShippedClip());
  // Loading alone must leave the spot invisible; button and background appear once the video is
  // really playing.
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(background->alpha(), 0.0f);
  ASSERT_TRUE(RunUntil([&] { return spot->isShowing(); }));
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(name->text(), "Other Game");
  EXPECT_EQ(background->alpha(), 1.0f);
  EXPECT_EQ(CallsOf("RecordCrossPromoteImpression"), 0u);
  // 0.9 s stays below the one-second mark and the further 0.2 s below brings playback to about 1.1
  // s, just past it.
  fx.RunFor(0.9f);
  EXPECT_EQ(CallsOf("RecordCrossPromoteImpression"), 0u) << "not before a second of playback";
  // The key is the creative's id plus "_shown". The rotation uses it to pass over creatives
  // already seen, so it must not be set before the impression counts.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("cr7_shown"));
  fx.RunFor(0.2f);
  ASSERT_EQ(CallsOf("RecordCrossPromoteImpression"), 1u);
  const auto* call = attribution.Last("RecordCrossPromoteImpression");
  EXPECT_EQ(call->args, (std::vector<std::string>{"com.other.game", "cr7"}));
  std::vector<std::string> keys;
  for (const auto& [k, v] : call->params) keys.push_back(k);
  // Compares the parameter names and their order, but not the values.
  EXPECT_EQ(keys, (std::vector<std::string>{"af_siteid", "af_ad_id", "gamer_id", "af_model", "af_channel", "af_os",
                                            "advanced_privacy", "af_click_lookback", "af_lang", "af_ip",
                                            "af_ad_orientation"}));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("cr7_shown"));
}

TEST_F(XPromoSpotTest, ATapChecksTheConnectionFirstAndOfflineShowsTheDialogAndSendsNothing) {
  std::vector<engine::AlertDialog> alerts;
  std::vector<std::string> opened;
  engine::SystemUi::SetAlertPresenter([&](const engine::AlertDialog& a) { alerts.push_back(a); });
  engine::SystemUi::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  auto* manager = GameObject::Create("Xpromo")->AddComponent<XPromoManager>();
  // The spot only raises the event; showing the dialog is the manager's job, so the two are
  // connected here.
  spot->OnNoInternet.Subscribe([manager] { manager->ShowNoInternet(); });

  // Connections to this port are refused, which makes the connectivity check fail.
  engine::test::RefusingPort down;
  spot->SetConnectivityCheckUrl(down.Url("/generate_204"));
  spot->OpenGameLink();
  ASSERT_TRUE(RunUntil([&] { return noInternet > 0; }));
  EXPECT_EQ(CallsOf("AttributeAndGenerateStoreLink"), 0u);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "No Internet Connection");
  EXPECT_EQ(alerts[0].button, "OK");

  engine::test::TestHttpServer server;
  // An empty answer with status 204 is what the check takes as being online.
  server.server().Get("/generate_204", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  server.Start();
  spot->SetConnectivityCheckUrl(server.Url("/generate_204"));
  spot->OpenGameLink();
  ASSERT_TRUE(RunUntil([&] { return CallsOf("AttributeAndGenerateStoreLink") == 1; }));
  // The recording service holds the request until the test delivers a link, and only then is the
  // address opened.
  EXPECT_TRUE(attribution.DeliverStoreLink("https://play.example/store?id=com.other.game"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.example/store?id=com.other.game"}));
  // The opener set above would return true, so a false result comes from OpenUrl itself.
  EXPECT_FALSE(engine::SystemUi::OpenUrl("file:///etc/passwd")) << "only web and store links are opened";
  EXPECT_FALSE(engine::SystemUi::OpenUrl("https://a b"));
  // Both callbacks capture local variables by reference, so they are removed before those go out
  // of scope.
  engine::SystemUi::SetAlertPresenter({});
  engine::SystemUi::SetUrlOpener({});
}

TEST_F(XPromoSpotTest, TheVideoAreaIsItsShareOfTheScreenAndAtLeastAHundredPixels) {
  // The screen matches the canvas, so one canvas unit is one pixel. The width of 360 is passed
  // through unchanged, while the height of 40 is raised to the minimum of 100.
  engine::Application::SetScreenSize({720, 1280});
  videoRect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 360);
  videoRect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 40);
  fx.Tick(1);
  const engine::Vector2Int area = spot->VideoAreaPixels();
  EXPECT_EQ(area.x, 360);
  EXPECT_EQ(area.y, 100);
}

}  // namespace
}  // namespace xpromo_test
