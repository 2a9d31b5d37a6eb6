#pragma once
// A fresh, empty preference store in a temporary folder for as long as it lives; the
// previous store folder is back afterwards. Autoplay runs play on it, so a bot never
// plays over (or wipes) the player's own saved game. Given a folder, the store there is
// used (and kept) instead: a run that goes on where an earlier one stopped.
#include <string>

namespace game::autoplay_detail {

class TempStore {
 public:
  explicit TempStore(const std::string& folder = {});
  ~TempStore();
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

 private:
  std::string _previous;
  std::string _folder;
  bool _remove = true;
};

}  // namespace game::autoplay_detail
