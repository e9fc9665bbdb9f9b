/*
 * Registers browser event callbacks and passes what they report to the touch router and the key
 * feed. The WebInput pointer travels as each callback's user data, which is how the free functions
 * reach the canvas for conversion and the router for delivery. The constructor turns listening on
 * and the destructor turns it off, so no callback is left holding a dead pointer. DispatchMouse
 * goes the other way and sends made-up mouse events through the page to the same callbacks.
 */
#include "engine/platform/web/WebInput.h"

#include <cstring>
#include <string_view>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/input/Input.h"
#include "engine/platform/web/WebCanvas.h"

namespace engine::web {
namespace {

// Takes the browser's key text, not the physical position. Both cases of a letter give one code,
// so a key pressed as "a" and let go as "A" while Shift is held still matches its press.
KeyCode MapKey(std::string_view key) {
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
        if (c == ' ') return KeyCode::Space;
    }
    // A lone "F" was already taken as the letter above. "F12" adds up to 12 and is accepted; in
    // "F1x" the x sets n to -100, and after an early bad character a later digit leaves it
    // negative, so the range check rejects both.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (char c : key.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -100;
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    static constexpr std::pair<std::string_view, KeyCode> kNamed[] = {
        {"Enter", KeyCode::Return},          {"Escape", KeyCode::Escape},       {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},               {"Delete", KeyCode::Delete},       {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow}, {"ArrowUp", KeyCode::UpArrow},     {"ArrowDown", KeyCode::DownArrow},
    };
    for (const auto& [name, code] : kNamed) {
        if (key == name) return code;
    }
    return KeyCode::None;
}

// The key text for a modifier is just "Shift", "Control" or "Alt"; the code string tells left from
// right.
KeyCode MapModifier(std::string_view code) {
    static constexpr std::pair<std::string_view, KeyCode> kModifiers[] = {
        {"ShiftLeft", KeyCode::LeftShift},     {"ShiftRight", KeyCode::RightShift},
        {"ControlLeft", KeyCode::LeftControl}, {"ControlRight", KeyCode::RightControl},
        {"AltLeft", KeyCode::LeftAlt},         {"AltRight", KeyCode::RightAlt},
    };
    for (const auto& [name, key] : kModifiers) {
        if (code == name) return key;
    }
    return KeyCode::None;
}

// Returning true stops the browser's default action. That is done for the primary button alone, so
// moves and the other buttons keep theirs.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const glm::vec2 at = input.canvas().FromClient(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEMOVE: input.router().MouseMove(at); return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0) return EM_FALSE;
            input.router().MouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, at);
            return EM_TRUE;
        default: return EM_FALSE;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not take part in this event; without the check, one
        // finger lifting would lift them all.
        if (!t.isChanged) continue;
        const glm::vec2 at =
            input.canvas().FromClient(static_cast<double>(t.clientX), static_cast<double>(t.clientY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: input.router().TouchDown(t.identifier, at); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: input.router().TouchMove(t.identifier, at); break;
            // A cancelled touch must end as well, or the router would keep a finger that sends
            // nothing more.
            default: input.router().TouchUp(t.identifier, at); break;  // end, or cancelled by the browser
        }
    }
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (e->repeat) return EM_FALSE;
    KeyCode key = MapKey(e->key);
    // Modifiers come out of MapKey as None, so the physical code is tried second.
    if (key == KeyCode::None) key = MapModifier(e->code);
    if (key == KeyCode::None) return EM_FALSE;
    Input::FeedKey(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // The browser's default is left alone even for mapped keys, so its own shortcuts go on
    // working.
    return EM_FALSE;
}

// clang-format off
EM_JS(void, DispatchCanvasMouse, (const char* selector, double x, double y, int down), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var type = down ? 'mousedown' : 'mouseup';
    var init = { clientX: x, clientY: y, button: 0, buttons: down ? 1 : 0, bubbles: true, cancelable: true, view: window };
    canvas.dispatchEvent(new MouseEvent('mousemove', init));
    canvas.dispatchEvent(new MouseEvent(type, init));
});
// clang-format on

}  // namespace

WebInput::WebInput(const WebCanvas& canvas) : canvas_(canvas) { Listen(true); }

WebInput::~WebInput() { Listen(false); }

void WebInput::Listen(bool on) {
    // The canvas is held by reference and its selector is needed again in the destructor, so the
    // canvas must outlive this object.
    const char* target = canvas_.selector().c_str();
    // A null callback makes Emscripten remove the handler, so one list of calls serves both
    // directions and the two cannot drift apart.
    void* self = on ? this : nullptr;
    const em_mouse_callback_func mouse = on ? OnMouse : nullptr;
    const em_touch_callback_func touch = on ? OnTouch : nullptr;
    const em_key_callback_func key = on ? OnKey : nullptr;
    emscripten_set_mousedown_callback(target, self, EM_TRUE, mouse);
    // A press that started on the canvas ends wherever the mouse is let go.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchmove_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchend_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(target, self, EM_TRUE, touch);
    // Keys are taken from the window because a canvas gets key events only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
}

// The helper sends a move to the point before the press or release, as a real mouse would.
// dispatchEvent runs the handlers before it returns, so the router has seen both events by then.
void WebInput::DispatchMouse(const glm::vec2& screen, bool down) const {
    const glm::vec2 at = canvas_.ToClient(screen);
    DispatchCanvasMouse(canvas_.selector().c_str(), at.x, at.y, down ? 1 : 0);
}

}  // namespace engine::web
