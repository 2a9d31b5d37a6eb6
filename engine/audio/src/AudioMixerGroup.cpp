/*
 * Gives sounds a shared volume through groups nested by a parent link. A group's effective volume
 * is the product of the volumes along its chain, worked out at each call, so a change to a parent
 * counts without any notice to its children.
 */
#include <engine/audio/AudioMixerGroup.h>
#include <engine/platform/Log.h>

using engine::AudioMixerGroup;
ENGINE_REGISTER_ASSET(AudioMixerGroup)

namespace engine {
namespace {
// Deeper chains than this are taken as a loop (a mixer rarely nests more than three).
constexpr int kMaxDepth = 32;
}  // namespace

AudioMixerGroup::AudioMixerGroup() = default;
AudioMixerGroup::~AudioMixerGroup() = default;

void AudioMixerGroup::Fields(FieldVisitor& f) { f("_name", _groupName)("_volume", _volume)("_parent", _parent); }

void AudioMixerGroup::OnLoaded() {
  SetName(_groupName.empty() ? assetPath() : _groupName);
  SetVolume(_volume);
  // The loaded parent is taken off and set again through SetParent, so links from asset data pass
  // the same loop check as links set by code.
  AudioMixerGroup* p = _parent.get();
  _parent.Set(nullptr);
  SetParent(p);
}

// With the comparison this way round, NaN becomes 0 as well.
void AudioMixerGroup::SetVolume(float volume) { _volume = volume > 0.0f ? volume : 0.0f; }

void AudioMixerGroup::SetParent(AudioMixerGroup* parent) {
  int depth = 0;
  for (const AudioMixerGroup* g = parent; g; g = g->parent())
    if (g == this || ++depth > kMaxDepth) {
      Log::Error("AudioMixerGroup '" + name() + "': parent '" + parent->name() + "' would make a loop; ignored");
      return;
    }
  _parent.Set(parent, parent ? parent->assetPath() : std::string());
}

float AudioMixerGroup::effectiveVolume() const {
  float v = 1.0f;
  int depth = 0;
  // Volumes of 0.5, 0.8 and 0.5 along the chain give 0.2. The depth limit ends the walk even if
  // the links were to form a loop.
  for (const AudioMixerGroup* g = this; g && depth <= kMaxDepth; g = g->parent(), ++depth) v *= g->_volume;
  return v;
}

}  // namespace engine
