/*
 * Walks clips and controllers through a FieldVisitor, which gets each field by reference and may
 * replace its value. Problems such as unknown enum names or unsorted keys do not stop the walk;
 * they are collected in FieldIssues with the path of the field concerned. States refer to their
 * clips by text, which ClipResolver matches against the controller's own clips, then the shared
 * ones, then the resource system.
 */
#include "AssetFields.h"

#include <engine/anim/AnimationClip.h>
#include <engine/anim/AnimationClipAsset.h>
#include <engine/anim/AnimatorController.h>
#include <engine/core/Resources.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace engine::anim_detail {
namespace {

// Position in a table is the enum value, so each table must follow the order of its enum.
constexpr std::array<std::string_view, 3> kInterpolations = {"Hermite", "Linear", "Constant"};
constexpr std::array<std::string_view, 4> kParameterTypes = {"Float", "Int", "Bool", "Trigger"};
constexpr std::array<std::string_view, 6> kConditionModes = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
constexpr std::array<std::string_view, 3> kLoopModes = {"FromClip", "Loop", "Once"};

// Enumerations travel as their names: files stay readable and survive reordered enums.
template <class E, size_t N>
void EnumField(FieldVisitor& f, const char* name, E& value, const std::array<std::string_view, N>& names,
               FieldIssues& issues) {
  // A value beyond the table is presented under the first name.
  size_t current = static_cast<size_t>(value);
  std::string text(current < N ? names[current] : names[0]);
  f(name, text);
  // If the visitor left the text alone, it matches its own name again. The comparison is exact:
  // "linear" is not "Linear", so it is reported and the old value stays.
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) {
      value = static_cast<E>(i);
      return;
    }
  std::string known;
  for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  issues.Add(name, "unknown value '" + text + "' (one of " + known + ")");
}

// The machinery's own array walk, for element types that have no Fields member.
template <class T, class Visit>
void ListField(FieldVisitor& f, const char* name, std::vector<T>& items, FieldIssues& issues, Visit&& visit) {
  // The visitor is told the current size and answers with the size to use; the list grows or
  // shrinks to that before its elements are visited.
  size_t n = f.BeginArray(name, items.size());
  if (n != items.size()) items.resize(n);
  for (size_t i = 0; i < items.size(); ++i) {
    // Entered and left outside the BeginStruct check, so the path stays balanced when an element
    // does not open.
    issues.Enter(name, i);
    if (f.BeginStruct(nullptr)) {
      visit(items[i]);
      f.EndStruct();
    }
    issues.Leave();
  }
  f.EndArray();
}

void VisitKey(FieldVisitor& f, Keyframe& k, FieldIssues& issues) {
  f("time", k.time)("value", k.value)("inTangent", k.inTangent)("outTangent", k.outTangent);
  EnumField(f, "interpolation", k.interpolation, kInterpolations, issues);
}

void VisitCurve(FieldVisitor& f, ClipCurve& c, FieldIssues& issues) {
  f("path", c.path)("property", c.property);
  auto& keys = c.curve.keys;
  ListField(f, "keys", keys, issues, [&](Keyframe& k) { VisitKey(f, k, issues); });
  auto byTime = [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; };
  if (!std::is_sorted(keys.begin(), keys.end(), byTime)) {
    // Evaluation searches the keys by time; an unsorted list would read the wrong segment.
    std::stable_sort(keys.begin(), keys.end(), byTime);
    issues.Add("keys", "keys are not in time order (sorted)");
  }
}

void VisitEvent(FieldVisitor& f, AnimationEvent& e) {
  f("time", e.time)("functionName", e.functionName)("intParameter", e.intParameter)(
      "floatParameter", e.floatParameter)("stringParameter", e.stringParameter);
}

void VisitCondition(FieldVisitor& f, AnimatorCondition& c, FieldIssues& issues) {
  EnumField(f, "mode", c.mode, kConditionModes, issues);
  f("parameter", c.parameter)("threshold", c.threshold);
}

void VisitTransition(FieldVisitor& f, AnimatorTransition& t, FieldIssues& issues) {
  f("destination", t.destination);
  ListField(f, "conditions", t.conditions, issues, [&](AnimatorCondition& c) { VisitCondition(f, c, issues); });
  f("hasExitTime", t.hasExitTime)("exitTime", t.exitTime)("hasFixedDuration", t.hasFixedDuration)(
      "duration", t.duration)("offset", t.offset)("canTransitionToSelf", t.canTransitionToSelf);
}

void VisitParameter(FieldVisitor& f, AnimatorParameter& p, FieldIssues& issues) {
  f("name", p.name);
  EnumField(f, "type", p.type, kParameterTypes, issues);
  f("defaultFloat", p.defaultFloat)("defaultInt", p.defaultInt)("defaultBool", p.defaultBool);
}

// Turns a state's "clip" text into a clip and back.
class ClipResolver {
 public:
  ClipResolver(std::vector<std::shared_ptr<AnimationClip>>& inlineClips,
               std::vector<AnimatorControllerAsset::SharedClip>& shared)
      : _inline(inlineClips), _shared(shared) {}

  // The reverse of Resolve: a name for an inline clip, a path for a shared one, empty text for no
  // clip. A clip found in neither list gives its own name.
  std::string KeyOf(const std::shared_ptr<const AnimationClip>& clip) const {
    if (!clip) return {};
    for (const auto& c : _inline)
      if (c == clip) return c->name;
    for (const auto& s : _shared)
      if (s.clip == clip) return s.path;
    return clip->name;
  }

  // Inline names come first, so they hide an asset whose path reads the same. Empty text means no
  // clip and is not an issue; a failed load is reported and leaves the state without one.
  std::shared_ptr<const AnimationClip> Resolve(const std::string& key, FieldIssues& issues) {
    if (key.empty()) return nullptr;
    for (const auto& c : _inline)
      if (c && c->name == key) return c;
    for (const auto& s : _shared)
      if (s.path == key) return s.clip;
    std::string error;
    auto* asset = Resources::LoadAt<AnimationClipAsset>(key, &error);
    if (!asset) {
      if (error.empty()) error = "'" + key + "' is not an AnimationClipAsset";
      issues.Add("clip", "no clip '" + key + "' in this file, and no clip asset there: " + error);
      return nullptr;
    }
    // Remembered so that other states with this path reuse the entry, and so that KeyOf can give
    // back the path.
    _shared.push_back({key, asset->clip()});
    return asset->clip();
  }

 private:
  // References to the caller's lists, so clips loaded here remain after the resolver is gone.
  std::vector<std::shared_ptr<AnimationClip>>& _inline;
  std::vector<AnimatorControllerAsset::SharedClip>& _shared;
};

void VisitState(FieldVisitor& f, AnimatorState& s, ClipResolver& clips, FieldIssues& issues) {
  f("name", s.name)("tag", s.tag);
  // The current clip is turned into text, offered to the visitor and resolved again, so a changed
  // text brings in a different clip.
  std::string clip = clips.KeyOf(s.clip);
  f("clip", clip);
  s.clip = clips.Resolve(clip, issues);
  f("speed", s.speed);
  EnumField(f, "loop", s.loop, kLoopModes, issues);
  ListField(f, "transitions", s.transitions, issues, [&](AnimatorTransition& t) { VisitTransition(f, t, issues); });
}

void VisitLayer(FieldVisitor& f, AnimatorLayer& l, ClipResolver& clips, FieldIssues& issues) {
  f("name", l.name)("defaultWeight", l.defaultWeight)("defaultState", l.defaultState);
  ListField(f, "states", l.states, issues, [&](AnimatorState& s) { VisitState(f, s, clips, issues); });
  ListField(f, "anyStateTransitions", l.anyStateTransitions, issues,
            [&](AnimatorTransition& t) { VisitTransition(f, t, issues); });
}

}  // namespace

// Builds up the path that Add prints: inside layers[1] and states[0], an issue on "clip" reads
// "field 'layers[1].states[0].clip'".
void FieldIssues::Enter(const char* name, size_t index) {
  _path.push_back(std::string(name) + "[" + std::to_string(index) + "]");
}
void FieldIssues::Enter(const char* name) { _path.emplace_back(name); }
// Must be paired with an earlier Enter, as removing from an empty path is undefined.
void FieldIssues::Leave() { _path.pop_back(); }

void FieldIssues::Add(const std::string& field, const std::string& message) {
  std::string where;
  for (const std::string& p : _path) where += p + ".";
  _messages.push_back("field '" + where + field + "': " + message);
}

void VisitClip(FieldVisitor& f, AnimationClip& clip, FieldIssues& issues) {
  f("name", clip.name)("length", clip.length)("loop", clip.loop);
  ListField(f, "curves", clip.curves, issues, [&](ClipCurve& c) { VisitCurve(f, c, issues); });
  ListField(f, "events", clip.events, issues, [&](AnimationEvent& e) { VisitEvent(f, e); });
  // Events that share a frame fire in list order: keep that the order of their times.
  auto byTime = [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; };
  // Unlike unsorted keys, this is put right without reporting an issue.
  if (!std::is_sorted(clip.events.begin(), clip.events.end(), byTime))
    std::stable_sort(clip.events.begin(), clip.events.end(), byTime);
}

void VisitController(FieldVisitor& f, AnimatorController& controller,
                     std::vector<std::shared_ptr<AnimationClip>>& inlineClips,
                     std::vector<AnimatorControllerAsset::SharedClip>& sharedClips, FieldIssues& issues) {
  f("name", controller.name);
  ListField(f, "parameters", controller.parameters, issues,
            [&](AnimatorParameter& p) { VisitParameter(f, p, issues); });
  // Before the layers: states look their clips up by name.
  ListField(f, "clips", inlineClips, issues, [&](std::shared_ptr<AnimationClip>& clip) {
    // Growing the list adds null pointers, which need a clip before it can be visited.
    if (!clip) clip = std::make_shared<AnimationClip>();
    VisitClip(f, *clip, issues);
  });
  // Resolve returns the first clip with a given name, so a later namesake could not be reached by
  // a state. It is only reported: both clips stay in the list, and the first one raises no issue.
  for (size_t i = 0; i < inlineClips.size(); ++i) {
    const std::string& name = inlineClips[i]->name;
    bool taken = false;
    for (size_t j = 0; j < i; ++j) taken = taken || inlineClips[j]->name == name;
    if (name.empty() || taken)
      issues.Add("clips[" + std::to_string(i) + "].name",
                 name.empty() ? "a clip in a controller needs a name" : "a second clip named '" + name + "'");
  }
  ClipResolver clips(inlineClips, sharedClips);
  ListField(f, "layers", controller.layers, issues, [&](AnimatorLayer& l) { VisitLayer(f, l, clips, issues); });
}

// "actors/hero/Run" gives "Run". A path without a slash comes back whole, and an extension is not
// removed.
std::string NameFromPath(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace engine::anim_detail
