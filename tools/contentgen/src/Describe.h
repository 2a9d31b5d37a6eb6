#pragma once
// A compact way to describe objects and components in code before they become files.
// A description is plain JSON in the engine's file format; the writer then builds real
// objects from it (so every type, field name and value is checked by the component
// types themselves) and writes them back through the engine's own writers.
#include <engine/math/Quaternion.h>
#include <engine/math/Vector.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace contentgen {

using Json = nlohmann::ordered_json;

class Node;

/// One file's worth of objects: a template has one root, a scene any number.
class Doc {
 public:
  Doc();
  ~Doc();
  Doc(const Doc&) = delete;
  Doc& operator=(const Doc&) = delete;

  Node& Root(std::string name);
  const std::vector<std::unique_ptr<Node>>& roots() const { return _roots; }
  /// Ids only have to be unique inside one file; the writer renames them anyway.
  std::string NextId() { return "n" + std::to_string(_nextId++); }

 private:
  std::vector<std::unique_ptr<Node>> _roots;
  int _nextId = 0;
};

class Comp {
 public:
  Comp(Doc& doc, std::string type) : _doc(doc), _type(std::move(type)) {}

  Comp& Set(const std::string& field, Json value);
  Comp& Disabled() {
    _enabled = false;
    return *this;
  }
  /// "@id" of this component, for a reference field.
  std::string Ref();
  Json ToJson() const;

 private:
  Doc& _doc;
  std::string _type;
  std::string _id;
  bool _enabled = true;
  Json _fields = Json::object();
};

class Node {
 public:
  Node(Doc& doc, std::string name) : _doc(doc), _name(std::move(name)) {}

  Node& At(engine::Vector3 localPosition);
  Node& Rotated(engine::Vector3 localEulerDegrees);
  Node& Rotated(engine::Quaternion localRotation);
  Node& Scaled(engine::Vector3 localScale);
  Node& Inactive();
  Node& Child(std::string name);
  Comp& Add(std::string type);
  /// "@id" of this object, for a reference field (Ref<GameObject>, Ref<Transform>...).
  std::string Ref();
  const std::string& name() const { return _name; }
  Json ToJson() const;

 private:
  Doc& _doc;
  std::string _name;
  std::string _id;
  bool _active = true;
  bool _hasPosition = false, _hasRotation = false, _hasScale = false;
  engine::Vector3 _position, _scale = engine::Vector3::one();
  engine::Quaternion _rotation;
  std::vector<std::unique_ptr<Comp>> _components;
  std::vector<std::unique_ptr<Node>> _children;
};

// Field values in the file format.
Json V2(engine::Vector2 v);
Json V3(engine::Vector3 v);
Json Rgba(float r, float g, float b, float a = 1);
/// A flat-shaded material slot of one colour.
Json Material(Json color);

}  // namespace contentgen
