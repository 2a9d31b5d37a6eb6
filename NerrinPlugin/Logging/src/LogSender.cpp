#include <NerrinPlugin/Logging/LogSender.h>

#include <NerrinPlugin/Logging/LoggingManager.h>
#include <engine/core/Fields.h>

namespace NerrinPlugin::Logging {

void LogSender::Fields(engine::FieldVisitor& f) { f("_onSendingComplete", _onSendingComplete); }

void LogSender::Send() {
  LoggingManager* manager = LoggingManager::Instance();
  if (!manager) return;
  // The sender may be gone (its screen closed) by the time the upload ends.
  manager->SendLogs([self = engine::Ref<LogSender>(this)] {
    if (LogSender* sender = self.get()) sender->_onSendingComplete.Invoke();
  });
}

}  // namespace NerrinPlugin::Logging

using NerrinPlugin::Logging::LogSender;
ENGINE_REGISTER_COMPONENT(LogSender)
ENGINE_REGISTER_METHOD(LogSender, Send)
