#pragma once
// Sends one design event with a value set in the editor; Send is bound to a button or
// another editor-wired event.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace NerrinPlugin::Analytics {

class DesignEventSender final : public engine::Component {
  ENGINE_TYPE(DesignEventSender)

 public:
  static constexpr const char* ValueKey = "value";

  void Fields(engine::FieldVisitor& f) override;
  /// The event to every service, with "value" written the same on every device language.
  void Send();

 private:
  std::string _eventId;
  float _eventValue = 0;
};

}  // namespace NerrinPlugin::Analytics
