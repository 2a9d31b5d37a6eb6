#pragma once
// Counts won levels towards one earnable monster. The count lives in memory during a
// level, is stored when the next level's scene loads and starts again from 0 when the
// unlock menu closes.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace game {

class GlormProduct;
class GlormProducts;
class IProduct;

class GlormUnlocker final : public engine::Component {
  ENGINE_TYPE(GlormUnlocker)
 public:
  static constexpr const char* SavedLevelsCompletedKey = "_savedLevelsCompletedKey";

  /// True without a monster to earn; otherwise whether the player owns it (bought too).
  bool GlormIsUnlocked();
  /// The monster's product; null without a monster or when the products do not list it.
  IProduct* Product();
  int levelsCompleted() {
    Read();
    return _levelsCompleted;
  }

  void AddProgress();
  /// Stores the count and writes the store to disk.
  void SaveProgress();
  /// 1 when no wins are needed; otherwise wins counted over wins needed.
  float GetUnlockProgress();
  bool CanUnlock();
  /// Throws std::logic_error("Glorm can't be unclocked") unless CanUnlock(); otherwise the
  /// monster is unlocked and selected for its kind of level (both stored).
  void Unlock();
  /// Back to 0, stored.
  void ClearLevelsCompleted();

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

 private:
  /// Reads the stored count once (also before creation: the unlockers may sit in a menu
  /// that is still hidden). A count beyond the wins needed (a changed requirement, a
  /// damaged value) is brought back into range, with a warning.
  void Read();
  GlormProduct* FindProduct();
  const std::string& Id() const;

  engine::AssetRef<engine::Template> _glorm;
  int _levelsForUnlock = 3;
  engine::AssetRef<GlormProducts> _glormProducts;
  int _levelsCompleted = 0;
  std::string _savedLevelsCompletedKey;
  bool _read = false;
};

}  // namespace game
