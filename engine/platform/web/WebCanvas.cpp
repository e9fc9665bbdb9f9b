/*
 * Binds a WebGL2 context to a canvas of the page and converts between CSS pixels and the engine's
 * screen pixels. Open creates the context, makes it current and runs the first UpdateScreen; later
 * calls compare the laid-out size with size_ and with Screen and change what differs. FromClient
 * and ToClient measure the canvas afresh but take the buffer size from size_, so they rely on
 * UpdateScreen having run since the last layout change.
 */
#include "engine/platform/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/camera/Screen.h"

namespace engine::web {
namespace {

// The canvas's place in the viewport, in CSS pixels; all zero when nothing matches the selector.
struct Box {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
};

// clang-format off
EM_JS(void, CanvasBox, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var r = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});
// The page's safe-area insets in CSS pixels, (left, bottom, right, top), as its script keeps them in
// Module.safeInsets (from env(safe-area-inset-*)); none when it keeps none.
EM_JS(void, PageSafeInsets, (double* out), {
    var s = Module['safeInsets'];
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = s && isFinite(s[i]) ? s[i] : 0;
});
// clang-format on

Box BoxOf(const std::string& selector) {
    double v[4] = {0, 0, 0, 0};
    CanvasBox(selector.c_str(), v);
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // An opaque canvas: alpha values left in the framebuffer do not let the page show through.
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    attrs.antialias = EM_FALSE;  // the renderer resolves its own multisampled target into this one
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attrs);
    // Valid handles are positive; zero or a negative result code means failure.
    if (context <= 0) {
        error = "this browser gives no WebGL2 context to " + selector;
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        // No WebCanvas owns the context yet, so its destructor cannot release it.
        emscripten_webgl_destroy_context(context);
        error = "the WebGL2 context of " + selector + " cannot be made current";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    canvas->context_ = static_cast<int>(context);
    canvas->UpdateScreen();
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

bool WebCanvas::UpdateScreen() {
    const Box box = BoxOf(selector_);
    const double ratio = emscripten_get_device_pixel_ratio();
    double insets[4] = {0, 0, 0, 0};
    PageSafeInsets(insets);
    // Insets come in CSS pixels and Screen counts buffer pixels. They are set ahead of the early
    // return because they can change while the size stays the same.
    Screen::SetSafeInsets(glm::vec4(insets[0], insets[1], insets[2], insets[3]) * static_cast<float>(ratio));
    // Rounded to whole pixels: 412 by 915 CSS pixels at ratio 2.625 give 1081.5 and 2401.875, so
    // 1082 by 2402. The minimum of 1 covers a canvas that has no layout.
    const glm::ivec2 size(std::max(1, static_cast<int>(std::lround(box.width * ratio))),
                          std::max(1, static_cast<int>(std::lround(box.height * ratio))));
    // Someone else may have set the Screen (the game's options name a size of their own): the canvas wins.
    const bool screenOff = Screen::width() != size.x || Screen::height() != size.y;
    if (size == size_ && !screenOff) return false;
    // Setting a canvas's size clears its drawing buffer even when the numbers are the same, so it
    // is done on a real change only.
    if (size != size_) emscripten_set_canvas_element_size(selector_.c_str(), size.x, size.y);
    size_ = size;
    if (screenOff) Screen::SetSize(size.x, size.y);
    return true;
}

glm::vec2 WebCanvas::FromClient(double clientX, double clientY) const {
    const Box box = BoxOf(selector_);
    if (box.width <= 0.0 || box.height <= 0.0) return glm::vec2(0.0f);
    // With a 1080 by 1920 buffer shown in a 360 by 640 box at (20, 10), the scale is 3: client
    // (120, 110) becomes x = 300 and y = 1920 - 300 = 1620, since y runs upwards here.
    const double sx = size_.x / box.width, sy = size_.y / box.height;
    return {static_cast<float>((clientX - box.left) * sx), static_cast<float>(size_.y - (clientY - box.top) * sy)};
}

glm::vec2 WebCanvas::ToClient(const glm::vec2& screen) const {
    const Box box = BoxOf(selector_);
    if (size_.x <= 0 || size_.y <= 0) return glm::vec2(0.0f);
    // The inverse of FromClient: in its example (300, 1620) goes back to 20 + 100 = 120 and 10 +
    // 100 = 110.
    const double sx = box.width / size_.x, sy = box.height / size_.y;
    return {static_cast<float>(box.left + screen.x * sx), static_cast<float>(box.top + (size_.y - screen.y) * sy)};
}

}  // namespace engine::web
