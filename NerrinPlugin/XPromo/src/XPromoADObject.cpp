/*
 * Plays one promoted video in one spot and opens the game's store link on request. LoadVideo
 * records the project and creative, hides the spot, sets the source and starts Play, which reveals
 * the spot only once the player reports that it is playing. OnPrepared starts that playback, so
 * OnEnabled must have connected the player's events before a load. Once the spot shows, Impression
 * waits, marks the creative as shown and records the impression; OpenGameLink makes a check
 * request before it asks for the store link.
 */
#include <NerrinPlugin/XPromo/XPromoADObject.h>

#include "XPromoLog.h"

#include <NerrinPlugin/Analytics/DevicePlatform.h>
#include <NerrinPlugin/Analytics/CrossPromoParameters.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/net/HttpClient.h>
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/services/AttributionService.h>
#include <engine/services/Services.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RawImage.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <engine/video/VideoClip.h>
#include <engine/video/VideoImage.h>
#include <engine/video/VideoPlayer.h>

#include <algorithm>
#include <cmath>

namespace NerrinPlugin::XPromo {
namespace {

using Logging::LogSeverity;
using detail::Report;
using detail::ReportMessage;

std::string WithHttps(std::string url) {
  for (size_t at = url.find("http:"); at != std::string::npos; at = url.find("http:", at + 6)) url.replace(at, 5, "https:");
  return url;
}

// Equal ends give 0 instead of a division by zero, and the clamp makes a part that sticks out of
// the canvas count for nothing.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : std::clamp((v - a) / (b - a), 0.0f, 1.0f); }

}  // namespace

void AdsData::SetData(std::string name, const std::string& /*videoUrl*/, std::string url) {
  projectName = std::move(name);
  gameUrl = std::move(url);
}

XPromoADObject::XPromoADObject() = default;
XPromoADObject::~XPromoADObject() = default;

void XPromoADObject::Fields(engine::FieldVisitor& f) {
  f("rawImage", _rawImage)("videoPlayer", _videoPlayer)("adButton", _adButton)("adBackground", _adBackground)(
      "gameNameText", _gameNameText);
}

void XPromoADObject::SetParts(engine::RawImage* rawImage, engine::VideoPlayer* player, engine::GameObject* adButton,
                              engine::UIImage* background, engine::Text* gameName) {
  _rawImage = rawImage;
  _videoPlayer = player;
  _adButton = adButton;
  _adBackground = background;
  _gameNameText = gameName;
  if (player) player->SetLooping(true);
}

// Parts already set are kept. The button and background are not looked up and may stay null, so
// each use checks them.
void XPromoADObject::OnCreated() {
  if (!_gameNameText) _gameNameText = GetComponent<engine::Text>();
  if (!_videoPlayer) _videoPlayer = GetComponent<engine::VideoPlayer>();
  if (!_rawImage) _rawImage = GetComponent<engine::RawImage>();
  if (engine::VideoPlayer* player = _videoPlayer.get()) player->SetLooping(true);
}

void XPromoADObject::OnEnabled() {
  Clear();
  // Each activation serves one load: every notice removes its own subscription when it comes.
  if (engine::VideoPlayer* player = _videoPlayer.get()) {
    _preparedLink = player->Prepared.Connect([this](engine::VideoPlayer*) { OnPrepared(); });
    _errorLink = player->Error.Connect([this](engine::VideoPlayer*, const std::string& m) { OnPlayerError(m); });
  }
}

void XPromoADObject::OnDisabled() {
  _preparedLink = {};
  _errorLink = {};
  if (_checkOp) _checkOp->Abort();
  _checkOp.reset();
}

// Runs on enable and before each load, so that the former game's last frame and name are not seen
// while the next video prepares.
void XPromoADObject::Clear() {
  _showing = false;
  if (engine::UIImage* bg = _adBackground.get()) bg->SetAlpha(0);
  if (engine::RawImage* image = _rawImage.get()) {
    image->SetColor(engine::Color::clear());
    image->SetTexture(nullptr);
    if (auto* shown = image->GetComponent<engine::VideoImage>()) shown->SetEnabled(false);
  }
  if (engine::VideoPlayer* player = _videoPlayer.get()) player->Stop();
  if (engine::Text* name = _gameNameText.get()) name->SetText("");
  if (engine::GameObject* button = _adButton.get()) button->SetActive(false);
}

void XPromoADObject::LoadVideo(const Project& project, const Creative& creative, const std::string& url) {
  _adsData.project = project;
  _adsData.creative = creative;
  engine::VideoPlayer* player = _videoPlayer.get();
  if (!player) {
    Report(LogSeverity::Error, "XPromo spot " + gameObject()->name() + " has no video player");
    return;
  }
  // The former video stops before the source changes. The title shown later does not come from
  // `project`: Play reads _adsData.projectName, which the caller fills in.
  Clear();
  player->SetUrl(WithHttps(url));
  StartPlaying();
}

void XPromoADObject::LoadVideo(const Project& project, const Creative& creative, engine::VideoClip* clip) {
  _adsData.project = project;
  _adsData.creative = creative;
  engine::VideoPlayer* player = _videoPlayer.get();
  if (!player || !clip) {
    Report(LogSeverity::Error, std::string("XPromo spot ") + gameObject()->name() +
                                   (player ? " was given no clip" : " has no video player"));
    return;
  }
  Clear();
  player->SetClip(clip);
  StartPlaying();
}

// A routine left over from the last load would act on the new one: both read _adsData when they
// resume, so a pending Impression would count the new creative before it had been shown for the
// full delay.
void XPromoADObject::StartPlaying() {
  StopRoutine(_play);
  StopRoutine(_impression);
  _play = StartRoutine(Play());
}

engine::Routine XPromoADObject::Play() {
  // Decoded no larger than the spot shows: a small spot neither holds nor uploads a full frame.
  _videoPlayer->SetMaxSize(VideoAreaPixels());
  // Only starts the preparation. Playback begins in OnPrepared and the loop below waits for it, so
  // a video that never gets ready leaves the spot hidden and without an impression.
  _videoPlayer->Prepare();
  while (!_videoPlayer || !_videoPlayer->isPlaying()) co_await engine::NextFixedStep();
  ReportMessage("Showing project " + _adsData.project.projectId + ", creative " + _adsData.creative.creativeId);
  if (engine::RawImage* image = _rawImage.get()) {
    image->SetColor(engine::Color::white());
    if (auto* shown = image->GetComponent<engine::VideoImage>()) shown->SetEnabled(true);
  }
  if (engine::Text* name = _gameNameText.get()) name->SetText(_adsData.projectName);
  if (engine::GameObject* button = _adButton.get()) button->SetActive(true);
  if (engine::UIImage* bg = _adBackground.get()) bg->SetAlpha(1);
  _showing = true;
  _impression = StartRoutine(Impression());
}

// The spot's share of the canvas times the screen size, rounded down, at least 100 a side. A spot
// from 250 to 750 on a canvas from 0 to 1000 covers 0.75 - 0.25 = 0.5, so 540 of 1080 pixels; a
// share of 0.03125 of 1920 gives 60, raised to 100. Without a rect or canvas the shares stay 1,
// the full screen.
engine::Vector2Int XPromoADObject::VideoAreaPixels() const {
  const engine::RawImage* image = _rawImage.get();
  const engine::RectTransform* rect = image ? image->GetComponent<engine::RectTransform>() : nullptr;
  const engine::Canvas* canvas = image ? image->GetComponentInParent<engine::Canvas>() : nullptr;
  const engine::RectTransform* canvasRect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
  const engine::Vector2Int screen = engine::Application::screenSize();
  float fx = 1, fy = 1;
  if (rect && canvasRect) {
    engine::Vector3 mine[4], all[4];
    rect->GetWorldCorners(mine);
    canvasRect->GetWorldCorners(all);
    // Corners: 0 lower left, 2 upper right.
    fx = InverseLerp(all[0].x, all[2].x, mine[2].x) - InverseLerp(all[0].x, all[2].x, mine[0].x);
    fy = InverseLerp(all[0].y, all[2].y, mine[2].y) - InverseLerp(all[0].y, all[2].y, mine[0].y);
  }
  return {std::max(static_cast<int>(std::floor(fx * static_cast<float>(screen.x))), 100),
          std::max(static_cast<int>(std::floor(fy * static_cast<float>(screen.y))), 100)};
}

void XPromoADObject::OnPrepared() {
  _preparedLink = {};
  ReportMessage("Video loaded successfully in object " + gameObject()->name());
  if (engine::VideoPlayer* player = _videoPlayer.get()) player->Play();
}

void XPromoADObject::OnPlayerError(const std::string& message) {
  _errorLink = {};
  Report(LogSeverity::Error, "Error loading video in object " + gameObject()->name() + ": " + message);
  // Raised last, because the manager answers with TryRestoreState, which may load another video
  // into this same spot.
  OnErrorLoading.Raise();
}

engine::Routine XPromoADObject::Impression() {
  co_await engine::RealSeconds(static_cast<float>(IMPRESSION_DELAY));
  const Creative creative = _adsData.creative;
  const Project project = _adsData.project;
  // The key's presence is the mark, not its value: RotationSelection tests HasKey, so 0 serves.
  // The "_shown" ending must match MarkKey in the cache manager, or shown creatives would keep
  // counting as new.
  engine::PlayerPrefs::SetInt(creative.creativeId + "_shown", 0);
  GetUserParameters([&](const engine::Params& params) {
    engine::Services::attribution().RecordCrossPromoteImpression(project.AppId(), creative.creativeId, params);
  });
}

// Calls back before it returns, which lets the callers capture their locals by reference.
void XPromoADObject::GetUserParameters(const std::function<void(const engine::Params&)>& callback) const {
  if (callback) callback(Analytics::CrossPromoUserParameters(_adsData.creative.creativeId));
}

void XPromoADObject::OpenGameLink() {
  ReportMessage("Opening project " + _adsData.project.projectId);
  StopRoutine(_check);
  _check = StartRoutine(CheckAndOpen());
}

engine::Routine XPromoADObject::CheckAndOpen() {
  if (_checkOp) _checkOp->Abort();
  _checkOp = engine::HttpClient::Main().Get(_checkUrl);
  // A copy of its own, since OnDisabled or a later tap may reset or replace _checkOp during the
  // wait.
  auto op = _checkOp;
  co_await engine::WaitUntil([op] { return op->isDone(); });
  _checkOp.reset();
  if (op->isNetworkError() || op->isHttpError()) {
    Report(LogSeverity::Warning, "Internet connection issues when clicking on XPromo: " + op->error());
    OnNoInternet.Raise();
    co_return;
  }
  const std::string appId = _adsData.project.AppId(), campaign = _adsData.creative.creativeId;
  GetUserParameters([&](const engine::Params& params) {
    // The link may come after the spot is gone, hence a Ref that is checked then rather than a
    // bare `this`.
    engine::Services::attribution().AttributeAndGenerateStoreLink(
        appId, campaign, params, [self = engine::Ref<XPromoADObject>(this)](const std::string& link) {
          if (XPromoADObject* spot = self.get()) spot->onOpenStoreLinkGenerated(link);
        });
  });
}

void XPromoADObject::onOpenStoreLinkGenerated(const std::string& storeLink) { Analytics::DevicePlatform::OpenURL(storeLink); }

}  // namespace NerrinPlugin::XPromo

using NerrinPlugin::XPromo::XPromoADObject;
ENGINE_REGISTER_COMPONENT(XPromoADObject)
ENGINE_REGISTER_METHOD(XPromoADObject, OpenGameLink)
