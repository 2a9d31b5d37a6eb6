/*
 * Builds a tree of nodes and components in memory and turns it into JSON. Root, Child and Add hand
 * back references for chained calls, and ToJson recurses from a node through its components and
 * children. Ids come from one counter in the Doc, drawn on the first Ref, so take references
 * before ToJson or the target is written without its id.
 */
#include "Describe.h"

namespace contentgen {

// Defined here because the header only forward-declares Node before Doc, and destroying a
// unique_ptr needs the complete type.
Doc::Doc() = default;
Doc::~Doc() = default;

Node& Doc::Root(std::string name) {
  // Held by pointer, so references handed out earlier survive the vector's growth.
  _roots.push_back(std::make_unique<Node>(*this, std::move(name)));
  return *_roots.back();
}

Comp& Comp::Set(const std::string& field, Json value) {
  // Setting a field again replaces its value.
  _fields[field] = std::move(value);
  return *this;
}

std::string Comp::Ref() {
  // In a fresh Doc the first call gives "@n0"; repeat calls return the same id.
  if (_id.empty()) _id = _doc.NextId();
  return "@" + _id;
}

Json Comp::ToJson() const {
  Json j = Json::object();
  j["type"] = _type;
  if (!_id.empty()) j["id"] = _id;
  if (!_enabled) j["enabled"] = false;
  if (!_fields.empty()) j["fields"] = _fields;
  return j;
}

Node& Node::At(engine::Vector3 p) {
  _position = p;
  _hasPosition = true;
  return *this;
}

Node& Node::Rotated(engine::Vector3 euler) { return Rotated(engine::Quaternion::Euler(euler)); }

Node& Node::Rotated(engine::Quaternion q) {
  _rotation = q;
  _hasRotation = true;
  return *this;
}

Node& Node::Scaled(engine::Vector3 s) {
  _scale = s;
  _hasScale = true;
  return *this;
}

Node& Node::Inactive() {
  _active = false;
  return *this;
}

Node& Node::Child(std::string name) {
  _children.push_back(std::make_unique<Node>(_doc, std::move(name)));
  return *_children.back();
}

Comp& Node::Add(std::string type) {
  _components.push_back(std::make_unique<Comp>(_doc, std::move(type)));
  return *_components.back();
}

std::string Node::Ref() {
  if (_id.empty()) _id = _doc.NextId();
  return "@" + _id;
}

Json Node::ToJson() const {
  Json j = Json::object();
  j["name"] = _name;
  if (!_id.empty()) j["id"] = _id;
  if (!_active) j["active"] = false;
  // The flag decides, not the value: an explicit At({0, 0, 0}) is still written.
  if (_hasPosition) j["position"] = V3(_position);
  if (_hasRotation) j["rotation"] = Json::array({_rotation.x, _rotation.y, _rotation.z, _rotation.w});
  if (_hasScale) j["scale"] = V3(_scale);
  if (!_components.empty()) {
    Json comps = Json::array();
    for (const auto& c : _components) comps.push_back(c->ToJson());
    j["components"] = std::move(comps);
  }
  if (!_children.empty()) {
    Json kids = Json::array();
    for (const auto& c : _children) kids.push_back(c->ToJson());
    j["children"] = std::move(kids);
  }
  return j;
}

Json V2(engine::Vector2 v) { return Json::array({v.x, v.y}); }
Json V3(engine::Vector3 v) { return Json::array({v.x, v.y, v.z}); }
Json Rgba(float r, float g, float b, float a) { return Json::array({r, g, b, a}); }
Json Material(Json color) { return Json{{"color", std::move(color)}}; }

}  // namespace contentgen
