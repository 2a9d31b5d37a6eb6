#pragma once
// Forward declarations of the stand-in ad views.

namespace engine {

class TestAdOverlay;
class TestAdSettings;

}  // namespace engine
