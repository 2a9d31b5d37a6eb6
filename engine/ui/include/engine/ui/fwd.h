#pragma once
// Forward declarations so that headers using the interface layer stay light.

namespace engine {

class RectTransform;
class Canvas;
class CanvasScaler;
class CanvasGroup;
class RectMask;
class UIComponent;
class UIGraphic;
class UIImage;
class RawImage;
class Text;
class Sprite;
class SpriteAtlas;
class Selectable;
class Button;
class PressTrigger;
class Toggle;
class ScrollRect;
class Joystick;
class UIInput;
class UISystem;
struct PointerEvent;
struct UIQuad;

}  // namespace engine
