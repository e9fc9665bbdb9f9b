#pragma once
#include "base/Singleton.h"

class LevelMode;

// Beside the level mode: what the player's coins buy in a level. An undo (kUndoPrice) takes back the last
// landing on a lorry still in its lane, also from the game-over card, where play then goes on; each use counts
// against the level's stars.
class LevelAids : public Torvin::Base::Singleton<LevelAids> {
    ENGINE_CLASS(LevelAids)

public:
    static constexpr int kUndoPrice = 10;

    // An undo can be made and paid for now.
    bool CanUndo() const;
    // Makes the undo and charges it; false, charging nothing, when it cannot be made.
    bool Undo();

private:
    LevelMode* Mode() const;
};
