#pragma once

namespace engine::web {

// The game's sound in the page, through the Web Audio API: a processor node on the page's AudioContext pulls
// the engine's mixer (48 kHz mono) on the page's own thread. A browser lets sound start only from a tap, so the
// page makes the context in its "tap to start" handler and hands it over with Module.startAudio(context);
// until then (and without Web Audio) the game is silent, as on a desktop without a sound output.
class WebAudio {
public:
    WebAudio();
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;
};

}  // namespace engine::web
