/*
 * Lets a Web Audio node pull samples from the engine's mixer and resamples them to the context's
 * rate. The constructor installs Module.startAudio; once the page calls it with a context, each
 * audio callback asks engine_web_audio_render for a block and writes it to the output. The
 * installed flag gates that call, and the device is reported open only after the node is
 * connected.
 */
#include "engine/platform/web/WebAudio.h"

#include <cstdint>

#include <emscripten/emscripten.h>

#include "engine/audio/Audio.h"

namespace engine::web {
namespace {

bool installed = false;

// clang-format off
EM_JS(void, InstallAudio, (int mixerRate), {
    Module['startAudio'] = function(context) {
        // A second call while a node exists is refused, so two nodes never pull from the mixer at
        // once.
        if (Module['audioNode'] || !context || typeof context.createScriptProcessor !== 'function') return false;
        // About 43 ms at 48 kHz: the page's thread also runs the frames, so the buffer rides out a slow one.
        var frames = 2048;
        // The largest block one callback can ask for, with room for rounding and the carry. At
        // 48000 to 44100 Hz, 2048 output frames need 2229.12 mixer frames, so the buffer holds
        // 2232.
        var most = Math.ceil(frames * mixerRate / context.sampleRate) + 2;
        var buffer = _malloc(most * 4);
        var node = context.createScriptProcessor(frames, 0, 1);
        var carry = 0;
        node.onaudioprocess = function(e) {
            var out = e.outputBuffer.getChannelData(0);
            // The mixer's rate to the context's, the fraction carried so that no sample is lost or doubled.
            carry += out.length * mixerRate / context.sampleRate;
            // In that case 2229 frames are taken and about 0.12 is carried; when the carried parts
            // add up to a whole frame, a block takes 2230.
            var n = Math.min(most, Math.floor(carry));
            carry -= n;
            _engine_web_audio_render(buffer, n);
            // The view is made after the render call, since memory growth would have replaced
            // HEAPF32. The shift turns a byte address into a float index.
            var mix = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n);
            if (n === out.length) { out.set(mix); return; }
            for (var i = 0; i < out.length; ++i) {
                // Linear interpolation: with n = 2229, output 1 reads at 1.088, which is sample 1
                // plus 0.088 of the step to sample 2. Past the end the last sample is held, and an
                // empty block gives zeros.
                var at = i * n / out.length, k = Math.floor(at), f = at - k;
                var a = mix[Math.min(k, n - 1)] || 0, b = mix[Math.min(k + 1, n - 1)] || 0;
                out[i] = a + (b - a) * f;
            }
        };
        node.connect(context.destination);
        Module['audioNode'] = node;
        _engine_web_audio_opened(1);
        return true;
    };
});
EM_JS(void, RemoveAudio, (), {
    if (Module['audioNode']) { Module['audioNode'].disconnect(); Module['audioNode'].onaudioprocess = null; }
    Module['audioNode'] = null;
    Module['startAudio'] = function() { return false; };
});
// clang-format on

}  // namespace
}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_audio_render(float* out, int frames) {
    if (engine::web::installed && frames > 0) engine::Audio::mixer().Render(out, frames);
}

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_audio_opened(int open) {
    engine::Audio::SetDeviceOpen(open != 0);
}

namespace engine::web {

WebAudio::WebAudio() {
    installed = true;
    InstallAudio(audio::kSampleRate);
}

WebAudio::~WebAudio() {
    // The node is detached before the flag falls, and the device is reported closed last.
    RemoveAudio();
    installed = false;
    Audio::SetDeviceOpen(false);
}

}  // namespace engine::web
