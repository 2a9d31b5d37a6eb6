/*
 * Sends a design event with a configured id and one numeric value, through the analytics manager.
 * Send is registered by name with the engine.
 */
#include <NerrinPlugin/Analytics/DesignEventSender.h>

#include <NerrinPlugin/Analytics/AnalyticsManager.h>

#include "SourceText.h"

#include <engine/core/Fields.h>

namespace NerrinPlugin::Analytics {

void DesignEventSender::Fields(engine::FieldVisitor& f) { f("_eventId", _eventId)("_eventValue", _eventValue); }

void DesignEventSender::Send() {
  CustomParams params;
  params.Set(ValueKey, detail::InvariantNumber(_eventValue));
  // Without a manager the event is dropped silently. The parameters live on this stack frame, so
  // the pointer is good only during the call.
  if (auto* analytics = AnalyticsManager::Instance()) analytics->RecordDesignEvent(_eventId, &params);
}

}  // namespace NerrinPlugin::Analytics

using NerrinPlugin::Analytics::DesignEventSender;
ENGINE_REGISTER_COMPONENT(DesignEventSender)
ENGINE_REGISTER_METHOD(DesignEventSender, Send)
