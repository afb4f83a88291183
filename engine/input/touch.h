// Touch and key event types, shared by display objects and the input module.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* toString(TouchPhase phase);  // "began", "moved", "ended", "cancelled"

// A finger's id; the mouse is finger 0.
using TouchId = std::int64_t;

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    TouchId id = 0;
    float x = 0, y = 0;               // content points
    float xStart = 0, yStart = 0;     // where this touch began
    DisplayObject* target = nullptr;  // the object whose listener is called
    double time = 0;                  // virtual ms
};

// Returns true to claim the touch: objects below do not get this event.
using TouchListener = std::function<bool(const TouchEvent&)>;

enum class Key { Back, Other };
enum class KeyPhase { Down, Up };

struct KeyEvent {
    Key key = Key::Other;
    KeyPhase phase = KeyPhase::Down;
    std::string name;  // "back" for the back key, else SDL's key name
};

// Returns true when it handled the key.
using KeyListener = std::function<bool(const KeyEvent&)>;

}  // namespace engine
