#pragma once
// Anything whose lasting fields go through the save store. Load copies the stored
// values into the object itself, so whoever holds it sees them.
namespace game {

class ISaveLoadVisitor;

class ISavedObject {
 public:
  virtual ~ISavedObject() = default;
  virtual void Save(ISaveLoadVisitor& visitor) = 0;
  virtual void Load(ISaveLoadVisitor& visitor) = 0;
};

}  // namespace game
