#pragma once
// Sends the logs on request (a button in the debug screens) and then runs the actions
// bound to onSendingComplete in the scene.
#include <engine/core/BoundEvent.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace NerrinPlugin::Logging {

class LogSender : public engine::Component {
  ENGINE_TYPE(LogSender)

 public:
  void Fields(engine::FieldVisitor& f) override;
  /// Bound in the scene; asks the logging manager to send every source's logs.
  void Send();

  engine::BoundEvent& onSendingComplete() { return _onSendingComplete; }

 private:
  engine::BoundEvent _onSendingComplete;
};

}  // namespace NerrinPlugin::Logging
