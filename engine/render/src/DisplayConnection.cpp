/*
 * Holds one claim on the SDL video system, taken in Open and given back by the destructor. Moving
 * hands the claim on, so exactly one object releases it.
 */
#include <engine/render/DisplayConnection.h>

#include <SDL2/SDL.h>

#include <utility>

#include "ScreenVideo.h"

namespace engine {

DisplayConnection DisplayConnection::Open() {
  DisplayConnection c;
  c._problem = screen_video::Acquire(&c._refusals);
  // On failure the object carries the problem text and holds nothing, so its destructor releases
  // nothing.
  if (!c._problem.empty()) return c;
  c._held = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  c._videoDriver = driver ? driver : "?";
  SDL_Rect r;
  // If the query fails or reports an empty area, _usable keeps its default and the connection
  // still counts as open.
  if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0)
    c._usable = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
  return c;
}

DisplayConnection::DisplayConnection(DisplayConnection&& other) noexcept
    : _held(std::exchange(other._held, false)),
      _problem(std::move(other._problem)),
      _videoDriver(std::move(other._videoDriver)),
      _usable(other._usable),
      _refusals(other._refusals) {}

DisplayConnection& DisplayConnection::operator=(DisplayConnection&& other) noexcept {
  // Self-assignment would otherwise release the claim and still keep it marked as held.
  if (this != &other) {
    if (_held) screen_video::Release();
    _held = std::exchange(other._held, false);
    _problem = std::move(other._problem);
    _videoDriver = std::move(other._videoDriver);
    _usable = other._usable;
    _refusals = other._refusals;
  }
  return *this;
}

DisplayConnection::~DisplayConnection() {
  if (_held) screen_video::Release();
}

}  // namespace engine
