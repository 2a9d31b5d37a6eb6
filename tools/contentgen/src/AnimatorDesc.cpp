/*
 * Builds a controller as nested JSON from the inside out: curves and events go into clips,
 * conditions into transitions, transitions into states, states into layers, and clips and layers
 * into the controller. The functions share no state and check nothing, so a state's clip and a
 * transition's destination are plain names that the caller must spell consistently.
 */
#include "AnimatorDesc.h"

namespace contentgen::anim {

Json Param(const std::string& name, const std::string& type) { return {{"name", name}, {"type", type}}; }

Json Curve(const std::string& path, const std::string& property, const Keys& keys) {
  // Starts as an explicit array so that a curve without keys still writes [] and not null.
  Json list = Json::array();
  for (const auto& [time, value] : keys)
    list.push_back({{"time", time}, {"value", value}, {"interpolation", "Linear"}});
  return {{"path", path}, {"property", property}, {"keys", std::move(list)}};
}

Json Event(float time, const std::string& functionName) { return {{"time", time}, {"functionName", functionName}}; }

Json Clip(const std::string& name, float length, bool loop, std::vector<Json> curves, std::vector<Json> events) {
  return {{"name", name}, {"length", length}, {"loop", loop}, {"curves", curves}, {"events", events}};
}

Json If(const std::string& parameter) { return {{"mode", "If"}, {"parameter", parameter}}; }
Json IfNot(const std::string& parameter) { return {{"mode", "IfNot"}, {"parameter", parameter}}; }

// With several conditions the list keeps the caller's order; no exitTime is written, since
// hasExitTime is false.
Json To(const std::string& destination, std::vector<Json> conditions, float duration) {
  return {{"destination", destination}, {"conditions", conditions}, {"hasExitTime", false}, {"duration", duration}};
}

// The empty condition list leaves time as the only trigger: exitTime 0.5 on a two-second clip
// means one second in.
Json After(const std::string& destination, float exitTime, float duration) {
  return {{"destination", destination},
          {"conditions", Json::array()},
          {"hasExitTime", true},
          {"exitTime", exitTime},
          {"duration", duration}};
}

Json State(const std::string& name, const std::string& clip, std::vector<Json> transitions) {
  return {{"name", name}, {"clip", clip}, {"transitions", transitions}};
}

Json Layer(const std::string& name, const std::string& defaultState, std::vector<Json> states,
           std::vector<Json> anyStateTransitions) {
  return {{"name", name},
          {"defaultState", defaultState},
          {"states", states},
          {"anyStateTransitions", anyStateTransitions}};
}

Json Controller(const std::string& name, std::vector<Json> parameters, std::vector<Json> clips,
                std::vector<Json> layers) {
  return {{"name", name}, {"parameters", parameters}, {"clips", clips}, {"layers", layers}};
}

}  // namespace contentgen::anim
