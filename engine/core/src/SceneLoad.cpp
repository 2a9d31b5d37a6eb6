#include "SceneBuilder.h"

#include <engine/core/Assets.h>
#include <engine/core/Resources.h>
#include <engine/core/Serialization.h>
#include <engine/core/Transform.h>
#include <engine/platform/Log.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

bool World::LoadSceneText(std::string_view sceneName, std::string_view text, std::string_view fileName,
                          std::string* error) {
  std::vector<GameObject*> roots;
  if (!ParseObjects(text, fileName, false, roots, error)) return false;
  // The new scene parsed whole: only now does the old one go.
  Scene* old = activeScene();
  UnloadScene(old);
  old->_name = std::string(sceneName);
  // Every object joins the scene first, so created callbacks can find objects that come
  // later in the file; then each tree gets its created + enabled callbacks in order.
  for (GameObject* r : roots) detail::SceneBuilder::Wake(r, nullptr, _active, false);
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (r && r->activeInHierarchy()) ActivateTree(r.get());
  return true;
}

Template::~Template() {
  if (World::Current() && _root && _root->IsAlive()) detail::SceneBuilder::DestroyDormant(_root);
}

const std::vector<std::string>& SceneManager::buildScenes() {
  static std::vector<std::string> scenes;
  static std::string loadedFrom;
  std::string file = Resources::ContentFile("scenes.json");
  if (loadedFrom == file) return scenes;
  loadedFrom = file;
  scenes.clear();
  std::string text;
  if (Resources::ReadText("scenes.json", text)) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.contains("scenes") && j["scenes"].is_array())
      for (auto& s : j["scenes"])
        if (s.is_string()) scenes.push_back(s.get<std::string>());
  }
  if (scenes.empty()) scenes = Resources::List("scenes", ".json");
  return scenes;
}

}  // namespace engine
