/*
 * Registers TelemetrySdkObject with the engine so that it can be used as a component.
 */
#include <NerrinPlugin/Analytics/TelemetrySdkObject.h>

using NerrinPlugin::Analytics::TelemetrySdkObject;
ENGINE_REGISTER_COMPONENT(TelemetrySdkObject)
