#include "game/Ui/TipOverlay.h"

#include <algorithm>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace {

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace


engine::Rect TipOverlay::PlateRect() const { return plate ? plate->ScreenRect() : engine::Rect(); }

void TipOverlay::Say(const std::string& words, const engine::Rect& target, const std::vector<engine::Rect>& rather) {
    if (!plate || !text) return;
    // Long words go on two lines, broken at the space nearest the middle.
    std::string lines = words;
    if (lines.size() > 34) {
        std::size_t best = std::string::npos;
        for (std::size_t i = lines.find(' '); i != std::string::npos; i = lines.find(' ', i + 1)) {
            const auto off = [&](std::size_t k) { return k > lines.size() / 2 ? k - lines.size() / 2 : lines.size() / 2 - k; };
            if (best == std::string::npos || off(i) < off(best)) best = i;
        }
        if (best != std::string::npos) lines[best] = '\n';
    }
    text->SetText(lines);
    engine::Canvas::UpdateAllLayouts();
    const glm::vec2 screen = engine::Screen::size();
    const engine::Rect now = plate->ScreenRect();
    const float h = now.height, w = now.width;
    // The plate is anchored at the bottom centre of the screen: its offset is in canvas units.
    const float unitsPerPixel = plate->sizeDelta().y / std::max(h, 1.0f);
    std::vector<engine::Rect> avoid;
    if (target.width > 0.0f) avoid.push_back(target);
    for (const engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        if (!button->IsActiveAndEnabled()) continue;
        if (const auto* rt = button->GetComponent<engine::RectTransform>()) avoid.push_back(rt->ScreenRect());
    }
    const float gap = h * 0.25f;
    const float top = screen.y - h * 1.25f;  // below the top bar's plates
    // Beside the target first (above it, then below it), then anywhere from the top down.
    std::vector<float> candidates;
    if (target.width > 0.0f) {
        candidates.push_back(target.yMax() + gap);
        candidates.push_back(target.yMin() - gap - h);
    }
    for (float y = top - h; y >= gap; y -= h * 0.5f) candidates.push_back(y);
    // Across: in the middle, else (on a wide screen) at either side.
    const float middle = (screen.x - w) * 0.5f;
    const float sides[] = {middle, gap, screen.x - w - gap};
    glm::vec2 chosen(middle, candidates.empty() ? gap : candidates.back());
    bool found = false;
    for (const bool strict : {true, false}) {
        for (const float y : candidates) {
            for (const float x : sides) {
                if (found || y < gap || y + h > top || x < 0.0f || x + w > screen.x) continue;
                const engine::Rect at(x, y, w, h);
                const auto meets = [&](const engine::Rect& r) { return Overlaps(at, r); };
                if (std::any_of(avoid.begin(), avoid.end(), meets)) continue;
                if (strict && std::any_of(rather.begin(), rather.end(), meets)) continue;
                chosen = {x, y};
                found = true;
            }
        }
    }
    plate->SetAnchoredPosition({(chosen.x - middle) * unitsPerPixel, chosen.y * unitsPerPixel});
    engine::Canvas::UpdateAllLayouts();
}
