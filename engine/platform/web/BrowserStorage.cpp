/*
 * Carries save files between Emscripten's in-memory file system and the browser's storage. Restore
 * comes first: it sets the key prefix that Keep relies on and writes the stored items back as
 * files. Once KeepSaveFiles has registered its observer, each path SaveFile reports goes through
 * Keep to the script in KeepFile, which stores the bytes or queues them in Module for a timer to
 * retry. Refusals and recoveries both pass through TellStorage, so SaveFile's flag and the page
 * change together; the timer gets there through the exported engine_web_storage_kept.
 */
#include "engine/platform/web/BrowserStorage.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/web/WebPage.h"
#include "engine/save/SaveFile.h"

namespace engine::web {
namespace {

// clang-format off
EM_JS(void, RestoreFiles, (const char* prefixText), {
    var prefix = UTF8ToString(prefixText);
    var stores = [];
    // The tab's own copies, kept while the lasting storage refused them, are the newer ones: read last.
    try { stores.push(window.localStorage); } catch (e) {}
    try { stores.push(window.sessionStorage); } catch (e) {}
    stores.forEach(function(store) {
    if (!store) return;
    for (var i = 0; i < store.length; ++i) {
        var key = store.key(i);
        if (!key || key.indexOf(prefix) !== 0) continue;
        var path = key.substring(prefix.length);
        var text = store.getItem(key);
        var bytes = new Uint8Array(text.length);
        // KeepFile wrote one character per byte, so each character code is the byte itself;
        // decoding the text as UTF-8 would change bytes from 128 up.
        for (var j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j) & 0xff;
        // A file that cannot be written is logged and skipped, so the remaining ones still come
        // back.
        try {
            var slash = path.lastIndexOf('/');
            // writeFile makes no directories, so the parents come first. A slash at index 0 leaves
            // just the root, which exists, and -1 means no directory part.
            if (slash > 0) FS.mkdirTree(path.substring(0, slash));
            FS.writeFile(path, bytes);
        } catch (e) {
            console.error('cannot restore ' + path + ' from the browser storage: ' + e);
        }
    }
    });
});

// Returns null on success, else the browser's reason (allocated; the caller frees it).
EM_JS(char*, KeepFile, (const char* prefixText, const char* pathText), {
    var path = UTF8ToString(pathText);
    var key = UTF8ToString(prefixText) + path;
    try {
        if (FS.analyzePath(path).exists) {
            var bytes = FS.readFile(path);
            var parts = [];
            // The bytes become call arguments, and script engines limit how many one call may
            // take, so the file goes in pieces: 20000 bytes make 8192, 8192 and 3616.
            for (var i = 0; i < bytes.length; i += 8192) {
                parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)));
            }
            var text = parts.join("");
            try {
                window.localStorage.setItem(key, text);
            } catch (e) {
                // Refused (storage full): the lasting copy stays the last good one. The tab keeps this one, so
                // a reload still finds it, and tries the lasting storage again until it takes it.
                try { window.sessionStorage.setItem(key, text); } catch (ignored) {}
                Module['enginePendingFiles'] = Module['enginePendingFiles'] || {};
                // Keyed by item, so a newer refused version of a file replaces the older one and
                // the retry writes just the latest.
                Module['enginePendingFiles'][key] = text;
                // One timer serves all pending files; its id stays in Module and goes back to 0
                // when it stops, so a later refusal can start it again.
                if (!Module['engineStorageRetry']) {
                    Module['engineStorageRetry'] = setInterval(function() {
                        var pending = Module['enginePendingFiles'];
                        for (var k in pending) {
                            try {
                                window.localStorage.setItem(k, pending[k]);
                                // Removing the current key during for-in is allowed. A file
                                // refused again stays in the map for the next round, two seconds
                                // later.
                                delete pending[k];
                                try { window.sessionStorage.removeItem(k); } catch (ignored) {}
                            } catch (stillFull) {}
                        }
                        if (Object.keys(pending).length === 0) {
                            clearInterval(Module['engineStorageRetry']);
                            Module['engineStorageRetry'] = 0;
                            Module['_engine_web_storage_kept']();
                        }
                    }, 2000);
                }
                // Rethrown for the outer catch, so the caller hears of the refusal even when the
                // tab's own storage took the file.
                throw e;
            }
            // The lasting copy is now the newest. An older pending text would overwrite it at the
            // next retry, and an older tab copy would win in RestoreFiles, which reads that
            // storage last.
            if (Module['enginePendingFiles']) delete Module['enginePendingFiles'][key];
            try { window.sessionStorage.removeItem(key); } catch (ignored) {}
        } else {
            window.localStorage.removeItem(key);
        }
        return 0;
    } catch (e) {
        var reason = String(e && e.message ? e.message : e);
        // lengthBytesUTF8 leaves out the terminating zero, which stringToUTF8 writes within the
        // size it is given.
        var size = lengthBytesUTF8(reason) + 1;
        var out = _malloc(size);
        stringToUTF8(reason, out, size);
        return out;
    }
});
EM_JS(int, OtherTabHoldsSave, (), {
    return typeof Module['saveHeldElsewhere'] === 'function' && Module['saveHeldElsewhere']() ? 1 : 0;
});
// clang-format on

void TellStorage(bool refused) {
    // Acts on a change of state only, so a run of refusals sends the page one event.
    if (SaveFile::storageRefused() == refused) return;
    SaveFile::SetStorageRefused(refused);
    WebPage::Tell("storage", refused ? "refused" : "kept");
}

}  // namespace

}  // namespace engine::web

// The page's retries got every refused file into the lasting storage.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_storage_kept() { engine::web::TellStorage(false); }

namespace engine::web {

// Empty until Restore sets it.
std::string BrowserStorage::keyPrefix_;

void BrowserStorage::Restore(const std::string& keyPrefix) {
    keyPrefix_ = keyPrefix;
    RestoreFiles(keyPrefix_.c_str());
    if (OtherTabHoldsSave()) SaveFile::SetHeldElsewhere("Another tab of this browser");
}

bool BrowserStorage::Keep(const std::filesystem::path& path, std::string& error) {
    char* reason = KeepFile(keyPrefix_.c_str(), path.c_str());
    if (!reason) return true;
    // Copied into the string before the script's buffer is freed.
    error = reason;
    std::free(reason);
    return false;
}

void BrowserStorage::KeepSaveFiles() {
    SaveFile::SetStorageObserver([](const std::filesystem::path& path) {
        std::string error;
        if (!Keep(path, error)) {
            // Said once a run of refusals; the page shows it and tries again.
            if (!SaveFile::storageRefused()) {
                // Logged before TellStorage sets the flag that the condition above tests; the
                // other way round, the first refusal would go unlogged.
                Log::Error("Could not keep " + path.string() + " in the browser's storage (" + error +
                           "); it keeps the last good copy, and the page tries again");
            }
            TellStorage(true);
        } else if (!path.string().ends_with(".damaged")) {
            // Keeping a ".damaged" file does not count as recovery: a refused state stays as it
            // was.
            TellStorage(false);
        }
    });
}

}  // namespace engine::web
