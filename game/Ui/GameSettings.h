#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "base/Singleton.h"
#include "engine/core/Event.h"

// The player's switches, as the save file keeps them under a key of their own.
struct PlayerSettings {
    static constexpr std::string_view SaveTypeName = "PlayerSettings,Game";

    bool sound = true;
    bool haptics = true;
    bool symbols = true;  // a shape per colour on the bricks and lorries
    // "Quality": High draws the sun's shadows and smooths edges, Low does neither (kept as "high" / "low").
    bool highQuality = true;
    bool tips = true;  // the tips that teach the game; switched on again, they all show again

    bool operator==(const PlayerSettings&) const = default;
};

void to_json(nlohmann::json& j, const PlayerSettings& s);
// Members that are missing or not booleans keep their defaults.
void from_json(const nlohmann::json& j, PlayerSettings& s);

// Holds the switches for the whole run. Reads them from the save game manager's file once (after the manager
// has loaded it) and stores every change in that file, which goes to storage whenever the progress does.
// A missing or unreadable "Settings" key leaves the defaults and never costs the player the progress.
class GameSettings : public Torvin::Base::Singleton<GameSettings> {
    ENGINE_CLASS(GameSettings)

public:
    static constexpr std::string_view SaveKey = "Settings";

    const PlayerSettings& Values() const { return values; }
    void SetSound(bool on) { Change(&PlayerSettings::sound, on); }
    void SetHaptics(bool on) { Change(&PlayerSettings::haptics, on); }
    void SetSymbols(bool on) { Change(&PlayerSettings::symbols, on); }
    // Takes the switches from the save game manager's file again (after a save code put others there).
    void ReadSave();
    void SetHighQuality(bool high) { Change(&PlayerSettings::highQuality, high); }
    void SetTips(bool on) { Change(&PlayerSettings::tips, on); }
    // Raised after any switch changes.
    engine::Event<>& OnChanged() { return changed; }
    // Whether the colour symbols show, for the bricks and lorries that draw them each frame; on without a
    // settings holder.
    static bool SymbolsShown() { return symbolsShown; }

protected:
    void OnAwake() override;
    void OnDestroy() override { symbolsShown = true; }

private:
    void Change(bool PlayerSettings::*which, bool on);
    // The sound and vibration switches and the renderer's quality follow the settings.
    void Apply();

    PlayerSettings values;
    engine::Event<> changed;
    static inline bool symbolsShown = true;
};
