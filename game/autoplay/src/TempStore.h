#pragma once
// A fresh, empty preference store in a temporary folder for as long as it lives; the
// previous store folder is back afterwards. Autoplay runs play on it, so a bot never
// plays over (or wipes) the player's own saved game.
#include <string>

namespace game::autoplay_detail {

class TempStore {
 public:
  TempStore();
  ~TempStore();
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

 private:
  std::string _previous;
  std::string _folder;
};

}  // namespace game::autoplay_detail
