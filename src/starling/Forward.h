// Declarations of the display framework's classes, and of the SDL types its public headers
// name, for headers that only hold or pass them by pointer or reference. Only the framework's
// sources include SDL itself.
#pragma once

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace starling {
namespace animation {
class DelayedCall;
class IAnimatable;
class Juggler;
class Tween;
}  // namespace animation
namespace core {
class Starling;
}  // namespace core
namespace display {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class MovieClip;
class Quad;
class Sprite;
class Stage;
}  // namespace display
namespace events {
class Event;
class EventDispatcher;
class Touch;
class TouchEvent;
class TouchProcessor;
}  // namespace events
namespace filters {
class FragmentFilter;
}  // namespace filters
namespace native {
class Bitmap;
class BitmapData;
class Stage;
class StageText;
}  // namespace native
namespace rendering {
class Context;
class Painter;
}  // namespace rendering
namespace text {
class BitmapFont;
class TextField;
}  // namespace text
namespace textures {
class ConcreteTexture;
class RenderTexture;
class SubTexture;
class Texture;
class TextureAtlas;
}  // namespace textures
}  // namespace starling
