/*
 * Blends the clips of all layers into one pose and writes it to the bound targets. Bind gives each
 * animated target a channel and must come first; then a frame runs BeginFrame, ApplyLayer for each
 * layer from the bottom up, and Write. The pose starts at the rest values, and each layer mixes
 * its result over what the layers before it left there. Frame and layer counters mark which
 * entries are current, so the buffers need no clearing between layers.
 */
#include "PoseMixer.h"

#include <engine/anim/AnimationClip.h>
#include <engine/platform/Log.h>

#include <map>
#include <string>
#include <tuple>

namespace engine::anim_detail {
namespace {

// Any index other than 0, 1 or 2 gives w.
float& Component(Vector4& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : (i == 2 ? v.z : v.w)); }

Vector4 LerpValue(const Vector4& a, const Vector4& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

const char* PropertyName(AnimatedProperty p) {
  switch (p) {
    case AnimatedProperty::LocalPosition: return "localPosition";
    case AnimatedProperty::LocalRotation: return "localRotation";
    case AnimatedProperty::LocalScale: return "localScale";
    case AnimatedProperty::Active: return "active";
    case AnimatedProperty::Float: return "float";
  }
  return "?";
}

}  // namespace

// The rest pose is whatever the binding returns at this moment. A null binding leaves no channels,
// and the other steps then do nothing. The clips must outlive the binding, since their curves are
// kept by pointer.
void PoseMixer::Bind(IAnimationBinding* binding, const CompiledController& controller) {
  _binding = binding;
  _channels.clear();
  _clips.assign(controller.clips.size(), {});
  if (!binding) return;

  using Key = std::tuple<std::string_view, AnimatedProperty, std::string_view>;
  std::map<Key, int> channelOf;  // -1 = the binding has no such target
  for (size_t c = 0; c < controller.clips.size(); ++c) {
    const AnimationClip& clip = *controller.clips[c].clip;
    ClipBinding& out = _clips[c];
    for (const ClipCurve& curve : clip.curves) {
      ParsedProperty parsed = ParseAnimatedProperty(curve.property);
      // The component is not part of the key, so the x, y and z curves of one position share a
      // channel, also across clips.
      Key key{curve.path, parsed.property, parsed.floatName};
      auto found = channelOf.find(key);
      if (found == channelOf.end()) {
        int handle = binding->Resolve({curve.path, parsed.property, parsed.floatName});
        int index = -1;
        if (handle == IAnimationBinding::InvalidHandle) {
          Log::Warning("Animation clip '" + clip.name + "': no target for '" + curve.path + "' " + curve.property);
        } else {
          Channel channel;
          channel.handle = handle;
          channel.property = parsed.property;
          channel.rest = binding->GetValue(handle);
          if (parsed.property == AnimatedProperty::LocalRotation)
            channel.restEuler = ToAnimatedValue(AnimatedRotation(channel.rest).eulerAngles());
          index = static_cast<int>(_channels.size());
          _channels.push_back(channel);
        }
        // Failures are stored as -1 too, so a missing target is looked up and reported once, not
        // for every curve and clip that names it.
        found = channelOf.emplace(key, index).first;
      }
      if (found->second < 0) continue;
      int channel = found->second;
      ClipChannel* slot = nullptr;
      for (ClipChannel& existing : out.channels)
        if (existing.channel == channel) slot = &existing;
      // The first curve on a rotation decides its form for this clip, because the four components
      // can hold either angles or a quaternion, not both. Another clip may use the other form on
      // the same channel.
      if (!slot) {
        out.channels.push_back({channel, parsed.rotation});
        slot = &out.channels.back();
      } else if (slot->rotation != parsed.rotation) {
        Log::Warning("Animation clip '" + clip.name + "' keys '" + curve.path + "' " + PropertyName(parsed.property) +
                     " both as Euler angles and as a quaternion; " + curve.property + " is ignored");
        continue;
      }
      out.curves.push_back({&curve.curve, channel, parsed.component});
    }
  }
  // All per-channel buffers have the same size, as a channel index is used in each of them. The
  // marks are reset because old ones belonged to other channels.
  size_t n = _channels.size();
  _pose.assign(n, {});
  _sampleA.assign(n, {});
  _sampleB.assign(n, {});
  _stampA.assign(n, 0);
  _stampB.assign(n, 0);
  _writtenInFrame.assign(n, 0);
}

// Raising the counter outdates all written marks at once. A target that no layer touches in this
// frame goes back to its rest value in Write.
void PoseMixer::BeginFrame() {
  ++_frame;
  for (size_t i = 0; i < _channels.size(); ++i) _pose[i] = _channels[i].rest;
}

void PoseMixer::SampleClip(const CompiledClip& clip, const ClipBinding& binding, double time, bool loop,
                           std::vector<Vector4>& values, std::vector<uint64_t>& stamps) {
  // The loop is taken in double before narrowing, so long play times keep their precision: 3601.25
  // s in a 2 s clip gives 1.25. Without a loop the time stops at the clip's real length, not the
  // effective one, so a clip of length 0 stays at 0.
  float clipTime = loop ? Mathf::Repeat(static_cast<float>(std::fmod(time, clip.length)), clip.length)
                        : Mathf::Clamp(static_cast<float>(time), 0.0f, std::max(0.0f, clip.clip->length));
  // Components the clip does not key come from the pose beneath this layer, so a layer that
  // keys only x of a position leaves the y and z of the layers below alone.
  for (const ClipChannel& c : binding.channels) {
    const Channel& channel = _channels[c.channel];
    // While no layer has written the channel in this frame, the pose beneath is the rest pose,
    // whose Euler angles Bind has already worked out.
    bool beneathIsRest = _writtenInFrame[c.channel] != _frame;
    if (c.rotation == RotationForm::Euler)
      values[c.channel] = beneathIsRest ? channel.restEuler
                                        : ToAnimatedValue(AnimatedRotation(_pose[c.channel]).eulerAngles());
    else
      values[c.channel] = _pose[c.channel];
    stamps[c.channel] = _stamp;
  }
  // Keyed components overwrite the values filled in above, so this has to follow that loop.
  for (const CurveRef& r : binding.curves) Component(values[r.channel], r.component) = r.curve->Evaluate(clipTime);
  // Conversion waits until all components are in, since one angle alone makes no rotation.
  // Quaternion components are evaluated one by one and lose unit length, hence the normalizing.
  for (const ClipChannel& c : binding.channels) {
    Vector4& v = values[c.channel];
    if (c.rotation == RotationForm::Euler)
      v = ToAnimatedValue(Quaternion::Euler(v.x, v.y, v.z));
    else if (c.rotation == RotationForm::Quaternion)
      v = ToAnimatedValue(Quaternion::Normalize(AnimatedRotation(v)));
  }
}

// At or beyond either end the input comes back unchanged, so full weight gives exactly the upper
// value.
Vector4 PoseMixer::Mix(int channel, const Vector4& a, const Vector4& b, float t) const {
  if (t >= 1.0f) return b;
  if (t <= 0.0f) return a;
  if (_channels[channel].property == AnimatedProperty::LocalRotation)
    return ToAnimatedValue(Quaternion::Lerp(AnimatedRotation(a), AnimatedRotation(b), t));
  return LerpValue(a, b, t);
}

void PoseMixer::ApplyLayer(const CompiledController& controller, const LayerMachine& layer, float layerWeight) {
  if (!_binding || layer.CurrentState() < 0 || layerWeight <= 0.0f) return;
  // Outdates the samples of earlier layers, so a channel counts as sampled just when this layer
  // has sampled it.
  ++_stamp;
  const CompiledState& current = controller.states[layer.CurrentState()];
  const CompiledState* next = layer.InTransition() ? &controller.states[layer.NextState()] : nullptr;
  // Both sides are sampled before anything is blended, because sampling reads the pose beneath,
  // which blending changes. They use separate buffers since both states may play the same clip at
  // different times.
  if (current.clipIndex >= 0)
    SampleClip(controller.clips[current.clipIndex], _clips[current.clipIndex], layer.CurrentTime(), current.loop,
               _sampleA, _stampA);
  if (next && next->clipIndex >= 0)
    SampleClip(controller.clips[next->clipIndex], _clips[next->clipIndex], layer.NextTime(), next->loop, _sampleB,
               _stampB);

  // A target that only one side of a cross-fade animates blends against the pose beneath this layer.
  float fade = layer.TransitionWeight();
  // Fades between the two states first, then applies the layer weight. With 0 beneath, samples 2
  // and 4, a fade of 0.5 and a weight of 0.5, the fade gives 3 and the pose becomes 1.5.
  auto blendInto = [&](int ch) {
    const Vector4& a = _stampA[ch] == _stamp ? _sampleA[ch] : _pose[ch];
    Vector4 value = a;
    if (next) value = Mix(ch, a, _stampB[ch] == _stamp ? _sampleB[ch] : _pose[ch], fade);
    _pose[ch] = Mix(ch, _pose[ch], value, layerWeight);
    _writtenInFrame[ch] = _frame;
  };
  if (current.clipIndex >= 0)
    for (const ClipChannel& c : _clips[current.clipIndex].channels) blendInto(c.channel);
  // Channels of the current clip are already done; blending them again would apply the layer
  // weight twice.
  if (next && next->clipIndex >= 0)
    for (const ClipChannel& c : _clips[next->clipIndex].channels)
      if (_stampA[c.channel] != _stamp) blendInto(c.channel);
}

void PoseMixer::Write() {
  if (!_binding) return;
  for (size_t i = 0; i < _channels.size(); ++i) {
    Vector4 v = _pose[i];
    // A blended on/off value has to become one or the other; exactly 0.5 counts as on.
    if (_channels[i].property == AnimatedProperty::Active) v = {v.x >= 0.5f ? 1.0f : 0.0f, 0, 0, 0};
    _binding->SetValue(_channels[i].handle, v);
  }
}

}  // namespace engine::anim_detail
