/*
 * Copies files between Emscripten's in-memory file system and the browser's localStorage, one item
 * per file. Restore sets the key prefix and writes the stored items out as files; Keep uses the
 * same prefix to store or remove a single file. KeepSaveFiles hooks Keep to the save code, so
 * Restore has to come first for the keys to match.
 */
#include "engine/platform/web/BrowserStorage.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"

namespace engine::web {
namespace {

// clang-format off
EM_JS(void, RestoreFiles, (const char* prefixText), {
    var prefix = UTF8ToString(prefixText);
    var store;
    try { store = window.localStorage; } catch (e) { return; }
    if (!store) return;
    for (var i = 0; i < store.length; ++i) {
        var key = store.key(i);
        // The origin's other items share this store, so a key counts only when the prefix is at
        // its very start.
        if (!key || key.indexOf(prefix) !== 0) continue;
        var path = key.substring(prefix.length);
        var text = store.getItem(key);
        var bytes = new Uint8Array(text.length);
        // Undoes KeepFile's encoding: one character code from 0 to 255 for each byte.
        for (var j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j) & 0xff;
        // The try is inside the loop, so one file that cannot be written is logged and the rest
        // are still restored.
        try {
            var slash = path.lastIndexOf('/');
            // "/save/a.dat" needs "/save" made first; a file directly under the root has its slash
            // at 0 and needs no directory.
            if (slash > 0) FS.mkdirTree(path.substring(0, slash));
            FS.writeFile(path, bytes);
        } catch (e) {
            console.error('cannot restore ' + path + ' from the browser storage: ' + e);
        }
    }
});

// Returns null on success, else the browser's reason (allocated; the caller frees it).
EM_JS(char*, KeepFile, (const char* prefixText, const char* pathText), {
    var path = UTF8ToString(pathText);
    var key = UTF8ToString(prefixText) + path;
    try {
        if (FS.analyzePath(path).exists) {
            var bytes = FS.readFile(path);
            var parts = [];
            // Every byte becomes an argument of fromCharCode, and engines limit how many a call
            // may take, hence the pieces: 20000 bytes go in three.
            for (var i = 0; i < bytes.length; i += 8192) {
                parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)));
            }
            window.localStorage.setItem(key, parts.join(""));
        } else {
            window.localStorage.removeItem(key);
        }
        return 0;
    } catch (e) {
        var reason = String(e && e.message ? e.message : e);
        // lengthBytesUTF8 leaves out the terminating zero, so one byte is added for it.
        var size = lengthBytesUTF8(reason) + 1;
        var out = _malloc(size);
        stringToUTF8(reason, out, size);
        return out;
    }
});
// clang-format on

}  // namespace

std::string BrowserStorage::keyPrefix_;

void BrowserStorage::Restore(const std::string& keyPrefix) {
    keyPrefix_ = keyPrefix;
    RestoreFiles(keyPrefix_.c_str());
}

bool BrowserStorage::Keep(const std::filesystem::path& path, std::string& error) {
    char* reason = KeepFile(keyPrefix_.c_str(), path.c_str());
    if (!reason) return true;
    error = reason;
    std::free(reason);
    return false;
}

void BrowserStorage::KeepSaveFiles() {
    // The observer gives nothing back to the save code: when the browser refuses, the file still
    // exists in memory and the log is the only sign.
    SaveFile::SetStorageObserver([](const std::filesystem::path& path) {
        std::string error;
        if (!Keep(path, error)) {
            Log::Error("Could not keep " + path.string() + " in the browser's storage (" + error +
                       "); a reload may lose it");
        }
    });
}

}  // namespace engine::web
