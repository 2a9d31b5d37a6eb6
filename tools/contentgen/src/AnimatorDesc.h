#pragma once
// Short hands for animator controller files: parameters, clips made of keyed transform
// curves, states and transitions, in the controller asset's own field layout.
#include "Describe.h"

#include <string>
#include <utility>
#include <vector>

namespace contentgen::anim {

using Keys = std::vector<std::pair<float, float>>;

Json Param(const std::string& name, const std::string& type);
/// Keys are (time, value), linear between keys so loops meet exactly.
Json Curve(const std::string& path, const std::string& property, const Keys& keys);
Json Event(float time, const std::string& functionName);
Json Clip(const std::string& name, float length, bool loop, std::vector<Json> curves, std::vector<Json> events = {});
Json If(const std::string& parameter);
Json IfNot(const std::string& parameter);
/// A transition on conditions alone, cross-fading over `duration` seconds.
Json To(const std::string& destination, std::vector<Json> conditions, float duration = 0.1f);
/// A transition when the state's clip has played to `exitTime` (normalised).
Json After(const std::string& destination, float exitTime = 1.0f, float duration = 0.1f);
Json State(const std::string& name, const std::string& clip, std::vector<Json> transitions = {});
Json Layer(const std::string& name, const std::string& defaultState, std::vector<Json> states,
           std::vector<Json> anyStateTransitions = {});
Json Controller(const std::string& name, std::vector<Json> parameters, std::vector<Json> clips,
                std::vector<Json> layers);

}  // namespace contentgen::anim
