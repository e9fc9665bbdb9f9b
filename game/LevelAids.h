#pragma once
#include <cstdint>
#include <string>

#include "base/Singleton.h"
#include "engine/core/Ref.h"

class Level;
class LevelMode;

// Beside the level mode: what the player's coins buy in a level. An undo (kUndoPrice) takes back the last
// landing on a lorry still in its lane, also from the game-over card, where play then goes on. A hint
// (kHintPrice) shows a next step from which the level can still be won, worked out from the position as it
// stands; from a position that cannot be won any more it says so and charges nothing. Each use counts against
// the level's stars.
class LevelAids : public Torvin::Base::Singleton<LevelAids> {
    ENGINE_CLASS(LevelAids)

public:
    static constexpr int kUndoPrice = 10;
    static constexpr int kHintPrice = 15;

    // An undo can be made and paid for now.
    bool CanUndo() const;
    // Makes the undo and charges it; false, charging nothing, when it cannot be made.
    bool Undo();

    // A hint can be asked for now: the level is in play, no hint is showing or on its way, and it can be paid.
    bool CanHint() const;
    // Asks for a hint: it shows as soon as the position's search has answered (at once when it has).
    void Hint();

    // The hint showing, until the position moves on.
    enum class HintKind { None, Brick, Buy, Lost };
    HintKind ShownKind() const { return shown; }
    const std::string& ShownBrick() const { return shownBrick; }
    int ShownBuy() const { return shownBuy; }

protected:
    void OnFrame() override;

private:
    LevelMode* Mode() const;
    void ClearHint();
    // Answers the hint asked for once the search has answered for the position as it stands.
    void Resolve();
    void Show(const std::string& next);

    enum class Asking { No, Free, Paid };  // waiting for an answer before, or after, paying
    Asking asking = Asking::No;
    HintKind shown = HintKind::None;
    std::string shownBrick;
    int shownBuy = -1;
    engine::Ref<Level> hintLevel;
    std::uint64_t hintSerial = 0;
};
