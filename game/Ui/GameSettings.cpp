/*
 * Loads the player's switches from the save file's contents, pushes them to the audio, vibration
 * and rendering services, and stores each change back. Reading tolerates bad data at every level,
 * and listeners are told only after the services have the new values.
 */
#include "game/Ui/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/render/RenderQuality.h"
#include "game/SaveGameManager.h"

void to_json(nlohmann::json& j, const PlayerSettings& s) {
    j = {{"sound", s.sound}, {"haptics", s.haptics}, {"symbols", s.symbols}, {"quality", s.highQuality ? "high" : "low"},
         {"tips", s.tips}};
}

void from_json(const nlohmann::json& j, PlayerSettings& s) {
    if (!j.is_object()) return;
    // Skips a value of the wrong type, so one bad switch does not cost the others.
    const auto read = [&j](const char* key, bool& into) {
        if (const auto it = j.find(key); it != j.end() && it->is_boolean()) into = it->get<bool>();
    };
    read("sound", s.sound);
    read("haptics", s.haptics);
    read("symbols", s.symbols);
    read("tips", s.tips);
    if (const auto it = j.find("quality"); it != j.end() && it->is_string()) {
        if (*it == "high") s.highQuality = true;
        else if (*it == "low") s.highQuality = false;
    }
}

void GameSettings::OnAwake() { ReadSave(); }

void GameSettings::ReadSave() {
    // Starting from the defaults keeps a switch missing from newly applied contents from holding
    // its earlier value.
    values = PlayerSettings{};
    // Read from the loaded contents rather than through the typed load: a settings key of the wrong shape
    // must not mark the whole file damaged.
    engine::SaveFile* file = SaveGameManager::File();
    // With no file the defaults still take effect, but changed is not raised.
    if (!file) return Apply();
    const nlohmann::json& contents = file->contents();
    const auto stored = contents.is_object() ? contents.find(SaveKey) : contents.end();
    if (stored != contents.end() && stored->is_object()) {
        if (const auto value = stored->find("value"); value != stored->end()) from_json(*value, values);
    }
    Apply();
    changed.Invoke();
}

void GameSettings::Apply() {
    engine::Audio::SetEnabled(values.sound);
    engine::Application::SetVibrationEnabled(values.haptics);
    symbolsShown = values.symbols;
    engine::RenderQuality::SetLevel(values.highQuality ? engine::RenderQuality::Level::High : engine::RenderQuality::Level::Low);
}

void GameSettings::Change(bool PlayerSettings::*which, bool on) {
    if (values.*which == on) return;
    values.*which = on;
    // Reaches the contents in memory only; storage follows with the manager's next SaveAndSync.
    if (engine::SaveFile* file = SaveGameManager::File()) file->Save<PlayerSettings>(SaveKey, values);
    // Comes before the event, so a listener that asks SymbolsShown() gets the new answer.
    Apply();
    changed.Invoke();
}
