#pragma once
// A mixer bus: sources routed to a group play at the product of the group's volume and
// every parent's. A data asset, so sources name it by path:
//
//   {"kind": "asset", "type": "AudioMixerGroup", "fields": {"_name": "Sfx", "_volume": 0.8, "_parent": "audio/Master"}}
#include <engine/core/Assets.h>

namespace engine {

class AudioMixerGroup final : public DataAsset {
  ENGINE_TYPE(AudioMixerGroup)
 public:
  AudioMixerGroup();
  ~AudioMixerGroup() override;
  void Fields(FieldVisitor& f) override;
  void OnLoaded() override;

  /// Linear gain, 0 (silent) to 1 (unchanged); values above 1 amplify.
  float volume() const { return _volume; }
  void SetVolume(float volume);
  AudioMixerGroup* parent() const { return _parent.get(); }
  /// Refuses (logged) a parent that would close a loop.
  void SetParent(AudioMixerGroup* parent);
  /// This group's volume times every parent's.
  float effectiveVolume() const;

 private:
  std::string _groupName;
  float _volume = 1.0f;
  AssetRef<AudioMixerGroup> _parent;
};

}  // namespace engine
