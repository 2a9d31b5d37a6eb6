#pragma once
// On a phone the ad network's own screen opens over the game, and the game loses focus until
// it closes. The desktop's test ads play that part: the game's focus is taken while a
// full-screen ad is up and given back afterwards, but only if the window itself still has
// it, and never sent twice in a row in the same direction.
namespace engine {

class FocusHold {
 public:
  /// A full-screen ad opened.
  void Begin();
  /// Once a frame while the ad is up: takes the focus again if the window handed it back.
  void Reclaim();
  /// The ad closed: gives the focus back if it was taken and the window still has it.
  void End();
  /// The overlay goes away with its world: the flag is restored, nobody is told.
  void Abandon();
  /// A focus change the overlay heard; its own are told apart from the window's.
  void Heard(bool focused);

  bool held() const { return _held; }

 private:
  void Send(bool focused);

  bool _active = false;
  bool _held = false;
  bool _windowFocused = true;
  bool _sending = false;
};

}  // namespace engine
