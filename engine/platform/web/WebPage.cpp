/*
 * Turns the browser's visibility and focus events into pause notices and lends Application the
 * page's vibration and text box. The handlers set hidden_ or blurred_, and Update passes on
 * changes of the two combined. Script calls back through exported C functions, which find the live
 * WebPage and the waiting text answer in file-level pointers. The destructor unhooks the callbacks
 * and Application's hooks, while the frame function given to RunLoop is static and stays.
 */
#include "engine/platform/web/WebPage.h"

#include <utility>

#include <emscripten/emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>

#include "engine/core/Application.h"

namespace engine::web {
namespace {

// The exported functions get no object pointer, so they look here. The pagehide and pageshow
// listeners outlast the object and then find null.
WebPage* page = nullptr;
// Kept on the heap because the main loop takes a plain function pointer, which cannot carry
// captures.
std::function<void()>* loopFrame = nullptr;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebPage*>(self)->SetHidden(e->hidden);
    return EM_FALSE;
}

// Serves both blur and focus; the event type tells them apart. Returning false leaves the event to
// the page as well.
EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebPage*>(self)->SetBlurred(type == EMSCRIPTEN_EVENT_BLUR);
    return EM_FALSE;
}

// clang-format off
EM_JS(int, HasVibration, (), { return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0; });
EM_JS(void, VibrateOnce, (int ms), { try { navigator.vibrate(ms); } catch (e) {} });
// The html5 API has no pagehide: the page is left (or put in the back-forward cache) and may never come back.
EM_JS(void, WatchPageHide, (), {
    window.addEventListener('pagehide', function() { Module['_engine_web_page_shown'](0); });
    window.addEventListener('pageshow', function(e) { if (e.persisted) Module['_engine_web_page_shown'](1); });
});
EM_JS(void, TellPage, (const char* name, const char* detail), {
    if (typeof Module['onGameEvent'] === 'function') Module['onGameEvent'](UTF8ToString(name), UTF8ToString(detail));
});
EM_JS(int, CanAskForText, (), { return typeof Module['askForText'] === 'function' ? 1 : 0; });
EM_JS(void, AskForText, (const char* prompt), {
    Module['askForText'](UTF8ToString(prompt)).then(function(text) {
        // A null text means no answer was given and arrives as 0; an empty text is still an answer
        // and arrives as 1.
        Module.ccall('engine_web_text_answered', null, ['number', 'string'], [text === null ? 0 : 1, text || ""]);
    });
});
// clang-format on

constexpr int kPulseMs = 60;

// Owned here from the question until its answer; null while none waits.
Application::TextAnswer* pendingAnswer = nullptr;

}  // namespace

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_text_answered(int given, const char* text) {
    using engine::web::pendingAnswer;
    if (!pendingAnswer) return;
    // Moved out and the pointer cleared before the call, so the callback can ask the next question
    // without its new pending answer being deleted here.
    const auto answer = std::move(*pendingAnswer);
    delete pendingAnswer;
    pendingAnswer = nullptr;
    if (given) answer(std::string(text ? text : ""));
    else answer(std::nullopt);
}

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_page_shown(int shown) {
    if (engine::web::page) engine::web::page->SetHidden(shown == 0);
}

namespace engine::web {

WebPage::WebPage() {
    page = this;
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
    WatchPageHide();
    EmscriptenVisibilityChangeEvent visibility;
    // Events report changes only, so a page that was opened in the background has to be asked for
    // its state once.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = visibility.hidden;
    if (hidden_) Update();
    if (HasVibration()) Application::SetVibrator([] { VibrateOnce(kPulseMs); });
    if (CanAskForText()) {
        Application::SetTextAsker([](const std::string& prompt, Application::TextAnswer answer) {
            // A second question replaces the first: the page shows one box at a time.
            delete pendingAnswer;
            // Stored before the page is asked, so the answer finds it.
            pendingAnswer = new Application::TextAnswer(std::move(answer));
            AskForText(prompt.c_str());
        });
    }
}

WebPage::~WebPage() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    Application::SetVibrator(nullptr);
    Application::SetTextAsker(nullptr);
    page = nullptr;
}

void WebPage::SetHidden(bool hidden) {
    hidden_ = hidden;
    Update();
}

void WebPage::SetBlurred(bool blurred) {
    blurred_ = blurred;
    Update();
}

void WebPage::Update() {
    // Leaving a tab can bring both blur and hidden: the first sends true, the second changes
    // nothing. On return, visible but still blurred stays paused, and focus then sends false.
    if (OutOfSight() == notified_) return;
    notified_ = OutOfSight();
    Application::NotifyPause(notified_);
}

void WebPage::RunLoop(std::function<void()> frame) {
    delete loopFrame;
    // emscripten_set_main_loop returns here at once, so the caller's locals may be gone by the
    // first frame; whatever `frame` refers to must outlive the loop.
    loopFrame = new std::function<void()>(std::move(frame));
    // fps 0: the browser's animation frames, which follow the display's rate.
    emscripten_set_main_loop([] { (*loopFrame)(); }, 0, 0);
}

double WebPage::Now() { return emscripten_get_now() / 1000.0; }

std::size_t WebPage::HeapBytes() { return emscripten_get_heap_size(); }

void WebPage::Tell(const std::string& name, const std::string& detail) { TellPage(name.c_str(), detail.c_str()); }

}  // namespace engine::web
