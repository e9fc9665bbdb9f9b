#pragma once
#include <string>
#include <vector>

#include "base/Ui/BasePanel.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A tip in words on a plate, placed where it covers neither what it points at nor any button.
class TipOverlay : public Torvin::Base::BasePanel {
    ENGINE_CLASS(TipOverlay)

public:
    // Editor fields.
    engine::Ref<engine::RectTransform> plate;
    engine::Ref<engine::Text> text;

    // Shows `words` beside `target` (a screen rectangle in pixels; empty for none), over none of `rather` (the
    // other things on the board) where there is room.
    void Say(const std::string& words, const engine::Rect& target, const std::vector<engine::Rect>& rather);
    // Where the plate stands now, in screen pixels.
    engine::Rect PlateRect() const;
};
