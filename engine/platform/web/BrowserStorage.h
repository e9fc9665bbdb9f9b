#pragma once
#include <filesystem>
#include <string>

namespace engine::web {

// The save files in the browser's localStorage, which outlives the page; the in-memory file system the game
// reads and writes does not. Each file is one item, the app's key prefix + its path, its bytes one character
// each, so a damaged file comes back byte for byte and is handled as on the desktop.
class BrowserStorage {
public:
    // Puts every kept file back into the in-memory file system: before anything opens a save file.
    // `keyPrefix` names this app's items among everything else the page's origin keeps. When the page says
    // another tab holds the save (Module.saveHeldElsewhere()), every save handle is locked out.
    static void Restore(const std::string& keyPrefix);
    // Keeps the file at `path` as it is now on the in-memory file system, or forgets it when it is gone.
    // localStorage writes are synchronous: once this returns, a reload finds the file. False with `error` when
    // the browser refuses (storage full or switched off).
    static bool Keep(const std::filesystem::path& path, std::string& error);
    // Engine::SaveFile's storage observer: every written or moved save file is kept. A refusal is logged once,
    // marks the storage refused (SaveFile::storageRefused()) and is told to the page, which keeps the file
    // in the tab's own storage (a reload finds it) and retries until the lasting storage takes it.
    static void KeepSaveFiles();

private:
    static std::string keyPrefix_;
};

}  // namespace engine::web
