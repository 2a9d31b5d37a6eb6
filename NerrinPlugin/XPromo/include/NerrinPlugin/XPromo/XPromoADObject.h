#pragma once
// One on-screen cross-promotion spot: a looping video of another game, its name and a button.
// It stays cleared (transparent, no button) until its video plays; one second into the video
// it records an impression; a tap checks the connection, attributes the click and opens the
// store page. The manager decides what each spot shows.
#include <NerrinPlugin/XPromo/XPromoRecords.h>
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/services/Params.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class HttpOperation;
class RawImage;
class Text;
class UIImage;
class VideoClip;
class VideoImage;
class VideoPlayer;
}  // namespace engine

namespace NerrinPlugin::XPromo {

/// What a spot currently shows.
struct AdsData {
  std::string projectName;
  std::string gameUrl;
  std::vector<std::string> videoUrls;
  Project project;
  Creative creative;

  /// Keeps the name and the game's address (the video's address is not kept).
  void SetData(std::string name, const std::string& videoUrl, std::string url);
  const std::string& GetProjectName() const { return projectName; }
  const std::string& GetGameUrl() const { return gameUrl; }
};

class XPromoADObject final : public engine::Component {
  ENGINE_TYPE(XPromoADObject)

 public:
  static constexpr int IMPRESSION_DELAY = 1;
  /// Asked before a click is attributed; any answer at all means the network is there.
  static constexpr const char* CONNECTIVITY_CHECK_URL = "https://www.gstatic.com/generate_204";

  XPromoADObject();
  ~XPromoADObject() override;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Plays the creative from an address ("http:" is played as "https:") or a file.
  void LoadVideo(const Project& project, const Creative& creative, const std::string& url);
  /// Plays a clip that ships with the game.
  void LoadVideo(const Project& project, const Creative& creative, engine::VideoClip* clip);
  /// Bound to the ad button.
  void OpenGameLink();
  void GetUserParameters(const std::function<void(const engine::Params&)>& callback) const;
  /// The attribution service's answer to a click: the store link, opened with the system.
  void onOpenStoreLinkGenerated(const std::string& storeLink);

  AdsData& adsData() { return _adsData; }
  const AdsData& adsData() const { return _adsData; }
  /// The video's area in pixels: its share of the canvas times the screen, at least 100 on
  /// each axis.
  engine::Vector2Int VideoAreaPixels() const;
  bool isShowing() const { return _showing; }
  /// The parts a scene sets in its fields, for spots built in code.
  void SetParts(engine::RawImage* rawImage, engine::VideoPlayer* player, engine::GameObject* adButton,
                engine::UIImage* background, engine::Text* gameName);
  /// Where the connectivity check goes (tests point it at a local server).
  void SetConnectivityCheckUrl(std::string url) { _checkUrl = std::move(url); }

  engine::Event<XPromoADObject> OnNoInternet;
  engine::Event<XPromoADObject> OnErrorLoading;

 private:
  void Clear();
  void StartPlaying();
  engine::Routine Play();
  engine::Routine Impression();
  engine::Routine CheckAndOpen();
  void OnPrepared();
  void OnPlayerError(const std::string& message);

  engine::Ref<engine::RawImage> _rawImage;
  engine::Ref<engine::VideoPlayer> _videoPlayer;
  engine::Ref<engine::GameObject> _adButton;
  engine::Ref<engine::UIImage> _adBackground;
  engine::Ref<engine::Text> _gameNameText;
  AdsData _adsData;
  std::string _checkUrl = CONNECTIVITY_CHECK_URL;
  bool _showing = false;
  engine::RoutineHandle _play, _impression, _check;
  std::shared_ptr<engine::HttpOperation> _checkOp;
  engine::Connection _preparedLink, _errorLink;
};

}  // namespace NerrinPlugin::XPromo
