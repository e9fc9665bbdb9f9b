/*
 * Queues short tips as play calls for them, shows one at a time and keeps a record of them in the
 * save. The brick event, refused taps and a lane check made every frame hand tips to Offer;
 * OnFrame passes the front one to Show, has its plate placed and ends it through Dismiss. The
 * first-tap tip skips the queue and holds the others back. Two flags carry the state: showing
 * means a tip is current, visible means its plate is up, so a tip hidden by another panel comes
 * back later.
 */
#include "game/Ui/Tips.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "base/Events/CentralBus.h"
#include "base/Ui/UiManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/camera/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/select/Selectable.h"
#include "game/Brick.h"
#include "game/BuyLorry.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "game/Lorry.h"
#include "game/LorryBrickStack.h"
#include "game/LorryLane.h"
#include "game/SaveGameManager.h"
#include "game/Ui/GameSettings.h"
#include "game/Ui/HandOverlay.h"
#include "game/Ui/IngamePanel.h"
#include "game/Ui/TipOverlay.h"

using Torvin::Base::UiManager;
using Torvin::Events::CentralBus;

bool SeenTips::Saw(std::string_view id) const { return std::find(seen.begin(), seen.end(), id) != seen.end(); }

void to_json(nlohmann::json& j, const SeenTips& s) { j = {{"seen", s.seen}, {"blockedTaps", s.blockedTaps}}; }

void from_json(const nlohmann::json& j, SeenTips& s) {
    // Cleared before the shape is checked, so a value that is no object leaves an empty record and
    // not the old one.
    s = {};
    if (!j.is_object()) return;
    if (const auto it = j.find("seen"); it != j.end() && it->is_array()) {
        for (const auto& id : *it) {
            // An entry that is no string, or is longer than 40 bytes, is dropped alone; the rest
            // of the list still counts.
            if (id.is_string() && id.get_ref<const std::string&>().size() <= 40) s.seen.push_back(id.get<std::string>());
        }
    }
    if (const auto it = j.find("blockedTaps"); it != j.end() && it->is_number_integer()) {
        // Clamped while still a long long, so a huge number cannot wrap when narrowed to int: 99
        // is read as 3 and -5 as 0.
        s.blockedTaps = static_cast<int>(std::clamp<long long>(it->get<long long>(), 0, Tips::kBlockedTips));
    }
}

namespace {

// A finger that went down on the board in this frame (one on a button is for the button).
bool TappedThisFrame() {
    for (const auto& finger : engine::Input::fingers()) {
        if (finger.down && !finger.startedOverUi) return true;
    }
    return false;
}

// The screen box of every mesh drawn below `root`, in pixels.
engine::Rect ScreenBoxOf(const engine::SceneObject& root) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    // Starting from the far ends of the float range lets the first corner set both bounds; if no
    // corner is added, any stays false and the result is an empty box.
    glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    bool any = false;
    const auto add = [&](const engine::Transform& t, const glm::vec3& lo, const glm::vec3& hi) {
        for (int i = 0; i < 8; ++i) {
            // Each bit of i picks the low or high end of one axis: i = 5 has bits 1 and 4 set,
            // which gives hi.x, lo.y, hi.z. All eight are needed because a turned box can have any
            // of its corners outermost on screen.
            const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
            const glm::vec2 s(camera->WorldToScreenPoint(t.TransformPoint(corner)));
            min = glm::min(min, s);
            max = glm::max(max, s);
            any = true;
        }
    };
    // A brick with a collider is measured by that collider alone; anything else by the meshes of
    // its active tree.
    if (const auto* box = root.GetComponent<engine::BoxCollider>(); box && root.GetComponent<Brick>()) {
        add(box->transform(), box->center() - box->size() * 0.5f, box->center() + box->size() * 0.5f);
    } else {
        // Walked in place: a tip on a lorry asks for its box every frame.
        const auto walk = [&](const auto& self, const engine::SceneObject& o) -> void {
            if (!o.activeInHierarchy()) return;
            const auto* r = o.GetComponent<engine::MeshRenderer>();
            // A disabled renderer adds no box of its own, but its children are still walked; an
            // inactive object ends the walk for its whole branch.
            const auto* filter = r && r->enabled() ? o.GetComponent<engine::MeshFilter>() : nullptr;
            if (filter && filter->sharedMesh()) {
                add(o.transform(), filter->sharedMesh()->bounds().min(), filter->sharedMesh()->bounds().max());
            }
            for (const engine::Transform* child : o.transform().children()) self(self, child->sceneObject());
        };
        walk(walk, root);
    }
    return any ? engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y) : engine::Rect();
}

}  // namespace

void Tips::OnCreate() {
    if (engine::SaveFile* file = SaveGameManager::File()) {
        // Read from the loaded contents: a key of the wrong shape counts as nothing seen, never as damage.
        const nlohmann::json& contents = file->contents();
        const auto stored = contents.is_object() ? contents.find(SaveKey) : contents.end();
        if (stored != contents.end() && stored->is_object()) {
            if (const auto value = stored->find("value"); value != stored->end()) from_json(*value, seen);
        }
    }
    // Starts from the present setting, so OnFrame clears the record only for a switch made after
    // this point.
    tipsWereOn = Enabled();
    CentralBus::Subscribe<Torvin::Events::SomeBrickRemoved>(this, &Tips::SomeBrickRemovedHandler, 0);
    Brick::TapRefused().AddListener({this, &Tips::TapRefused});
}

void Tips::OnDestroy() {
    // Takes back both registrations made in OnCreate, with the same arguments, so neither source
    // calls a destroyed component.
    CentralBus::Unsubscribe<Torvin::Events::SomeBrickRemoved>(this, &Tips::SomeBrickRemovedHandler, 0);
    Brick::TapRefused().RemoveListener({this, &Tips::TapRefused});
}

bool Tips::Enabled() const {
    engine::Ref<GameSettings> settings;
    // With no settings object around, tips count as switched on.
    return !GameSettings::TryGetInstance(settings) || settings->Values().tips;
}

nlohmann::json Tips::ShownJson() const {
    // A tip that is current but hidden behind another panel, or not yet placed, is reported as
    // null too.
    if (!showing || !visible) return nullptr;
    return {{"id", shown.id}, {"text", shown.text}};
}

void Tips::ForgetSeen() {
    seen = {};
    Store();
}

void Tips::Store() {
    if (engine::SaveFile* file = SaveGameManager::File()) file->Save<SeenTips>(SaveKey, seen);
}

void Tips::MarkSeen(const std::string& id) {
    // "blocked" is counted up to kBlockedTips and never enters the list, so Saw("blocked") is no
    // test for it; other ids are listed once.
    if (id == "blocked") {
        seen.blockedTaps = std::min(seen.blockedTaps + 1, kBlockedTips);
    } else if (!seen.Saw(id)) {
        seen.seen.push_back(id);
    }
    Store();
}

void Tips::SomeBrickRemovedHandler(Torvin::Events::SomeBrickRemoved& data) {
    const Brick* brick = data.brick.Get();
    // A removed brick matters here only if it now sits under a lorry; one without a lorry above it
    // offers nothing.
    const Lorry* lorry = brick ? brick->GetComponentInParent<Lorry>(true) : nullptr;
    if (!lorry) return;
    const engine::Ref<engine::SceneObject> at(lorry->sceneObject());
    if (!seen.Saw("colours")) Offer({"colours", "Same colours fill a lorry", at});
    const auto stack = lorry->BrickStack();
    if (!stack || seen.Saw("mixed")) return;
    for (const auto& layer : stack->Layers()) {
        const auto& bricks = layer.Bricks();
        if (!bricks.empty() && bricks.front() && layer.AllBricksHasColor(bricks.front()->Color())) {
            Offer({"mixed", "Mixed layers: careful, a lorry with every layer mixed ends the level", at});
            return;
        }
    }
}

void Tips::TapRefused(Brick& brick, bool onTop) {
    // Waiting tips are added to those already counted, so quick taps cannot queue too many: with
    // two explained and one waiting the sum is 3, and a further tap is ignored. The one on screen
    // is already in blockedTaps, since Show counts it at once.
    int offered = seen.blockedTaps;
    for (const Tip& tip : waiting) offered += tip.id == "blocked" ? 1 : 0;
    if (offered >= kBlockedTips) return;
    Offer({"blocked", onTop ? "Something is on top" : "No side is free",
           engine::Ref<engine::SceneObject>(brick.sceneObject())});
}

// Refuses a second copy of a tip that is waiting or on screen, which lets CheckLanes offer the
// same one frame after frame. "blocked" may repeat, as each copy points at its own brick. Whether
// a tip was seen before is for the caller to check.
void Tips::Offer(Tip tip) {
    if (!Enabled()) return;
    for (const Tip& t : waiting) {
        if (t.id == tip.id && t.id != "blocked") return;
    }
    if (showing && shown.id == tip.id && tip.id != "blocked") return;
    waiting.push_back(std::move(tip));
}

void Tips::OnFrame() {
    const bool on = Enabled();
    // Compared before tipsWereOn is updated, so the record is cleared once, in the frame that
    // finds the switch gone from off to on. This comes before the early return below, so a switch
    // made with no level running is noticed too.
    if (on && !tipsWereOn) ForgetSeen();
    tipsWereOn = on;
    auto* ui = UiManager::Instance().Get();
    const auto* mode = GetComponent<LevelMode>();
    Level* level = mode ? mode->CurrentLevel().Get() : nullptr;
    if (!ui || !level) return;
    if (!on) {
        waiting.clear();
        if (showing) Dismiss();
        return;
    }
    // Gone with the next tap the player could see it for: one in a later frame than the tip came.
    if (showing && visible && TappedThisFrame() && engine::Runtime::Get().frameCount() > shownFrame) Dismiss();
    // A tip about a level that has been built again points at nothing.
    if (showing && !shown.target) Dismiss();
    // The hand goes on to the first free brick as the pile changes.
    if (showing && shown.id == "tap" && pileSeen != Brick::PileChanges()) {
        // Noting the count keeps the search to once per change of the pile. If no brick is free,
        // the hand stays on its old target.
        pileSeen = Brick::PileChanges();
        if (Brick* first = FirstFreeBrick(*level)) shown.target = engine::Ref<engine::SceneObject>(first->sceneObject());
    }
    // Done before a tip is taken from the queue: further down the target is dereferenced without
    // another check.
    std::erase_if(waiting, [](const Tip& t) { return !t.target; });

    // On level 1 the first tap comes first: the other tips wait for it.
    engine::Ref<SaveGameManager> save;
    // While this holds, tips still gather in the queue but none is taken from it. Dismissing "tap"
    // marks it seen, so the next tip can show in that same frame.
    const bool firstTap = SaveGameManager::TryGetInstance(save) && save->Level() == 1 && !seen.Saw("tap") && !level->Ended();
    if (firstTap && !showing) PointTheHand(*level);
    CheckLanes(*level);
    if (!showing && !waiting.empty() && !firstTap) {
        Tip next = std::move(waiting.front());
        waiting.pop_front();
        Show(std::move(next));
    }
    if (!showing) return;

    // Only over the in-game panel: the pause, game-over and done panels hide the tip and the hand.
    engine::Ref<IngamePanel> ingame;
    const bool inPlay = ui->TryGetCurrentPanel<IngamePanel>(ingame);
    if (!inPlay) {
        // Only the overlays go; showing stays true, so the tip returns with the in-game panel.
        // Taps made meanwhile do not dismiss it, because visible is false.
        Hide();
        return;
    }
    const engine::Rect target = TargetRect(*shown.target);
    auto overlay = ui->ShowOverlay<TipOverlay>();
    // Placed again only when something it minds has moved.
    const glm::vec4 where(target.x, target.y, target.xMax(), target.yMax());
    // An edge must be more than 2 pixels from where it was at the last placement: a shift from 100
    // to 101.5 leaves the plate alone, one to 103 moves it. Small steps add up, as placedAt
    // changes only when the plate is placed.
    if (overlay && (!visible || placedFor != shown.id || glm::any(glm::greaterThan(glm::abs(where - placedAt), glm::vec4(2.0f))) ||
                    placedScreen != engine::Screen::size())) {
        placedFor = shown.id;
        placedAt = where;
        placedScreen = engine::Screen::size();
        // Collected only when the plate is about to be placed, since it means measuring each pile
        // brick and lorry.
        others.clear();
        for (const auto& brick : level->PileBricks()) {
            const auto* selectable = brick ? brick->GetComponent<engine::Selectable>() : nullptr;
            if (selectable && !selectable->IsDestroying()) others.push_back(ScreenBoxOf(brick->sceneObject()));
        }
        for (const auto& lane : level->Lanes()) {
            if (!lane || !lane->sceneObject().activeSelf()) continue;
            for (const auto& lorry : lane->GetLorrys()) {
                if (lorry) others.push_back(ScreenBoxOf(lorry->sceneObject()));
            }
        }
        overlay->Say(shown.text, target, others);
    }
    if (shown.id == "tap") {
        if (auto hand = ui->ShowOverlay<HandOverlay>()) {
            hand->PointAt({(target.xMin() + target.xMax()) * 0.5f, (target.yMin() + target.yMax()) * 0.5f});
        }
    }
    if (shown.id == "lane") Pulse(true);
    visible = true;
}

// The first in pile order that looks free, passing over bricks already being destroyed; null when
// there is none.
Brick* Tips::FirstFreeBrick(const Level& level) {
    for (const auto& brick : level.PileBricks()) {
        const auto* selectable = brick ? brick->GetComponent<engine::Selectable>() : nullptr;
        if (brick && brick->LooksFree() && selectable && !selectable->IsDestroying()) return brick.Get();
    }
    return nullptr;
}

// Goes straight to Show, as the queue is held back at this point. The last field, seenWhenGone,
// delays the record until Dismiss, so a player who quits before tapping meets the hand again. With
// no free brick nothing shows, and OnFrame tries again in the next frame.
void Tips::PointTheHand(const Level& level) {
    if (Brick* first = FirstFreeBrick(level)) {
        pileSeen = Brick::PileChanges();
        Show({"tap", "Tap a free brick", engine::Ref<engine::SceneObject>(first->sceneObject()), true});
    }
}

void Tips::CheckLanes(const Level& level) {
    engine::Ref<SaveGameManager> save;
    if (seen.Saw("lane") || !SaveGameManager::TryGetInstance(save)) return;
    for (const auto& buy : level.BuyLorries()) {
        if (!buy || !buy->sceneObject().activeInHierarchy()) continue;
        // Having exactly the price is enough. The first active sign the player can afford gets the
        // tip, and the search stops there.
        if (save->Coins() >= buy->price) {
            Offer({"lane", "+ LANE: buy a lane for one more lorry", engine::Ref<engine::SceneObject>(buy->sceneObject())});
            return;
        }
    }
}

void Tips::Show(Tip tip) {
    shown = std::move(tip);
    showing = true;
    // Makes OnFrame place the plate even if the new tip has the same id and target box as the
    // last.
    visible = false;
    shownFrame = engine::Runtime::Get().frameCount();
    pulseTime = 0.0;
    if (!shown.seenWhenGone) MarkSeen(shown.id);
}

// The order matters: MarkSeen and Pulse(false) still read shown, so it is emptied last. Clearing
// it first would leave the lane sign at whatever size the pulse had reached.
void Tips::Dismiss() {
    if (showing && shown.seenWhenGone) MarkSeen(shown.id);
    Hide();
    if (shown.id == "lane") Pulse(false);
    showing = false;
    shown = {};
}

void Tips::Hide() {
    visible = false;
    if (auto* ui = UiManager::Instance().Get()) {
        ui->HideOverlay<TipOverlay>();
        // The hand is set back to following the pointer before it is hidden, so it does not keep
        // pointing at the old target.
        if (const auto hand = ui->GetOverlay<HandOverlay>()) hand->FollowPointer();
        ui->HideOverlay<HandOverlay>();
    }
}

engine::Rect Tips::TargetRect(const engine::SceneObject& target) const { return ScreenBoxOf(target); }

void Tips::Pulse(bool on) {
    if (!shown.target) return;
    auto* buy = shown.target->GetComponent<BuyLorry>();
    if (!buy) return;
    pulseTime = on ? pulseTime + engine::Time::deltaTime() : 0.0;
    // The sign's words swell and settle about once a second: looks only.
    const float scale = on ? 1.0f + 0.12f * static_cast<float>(std::sin(pulseTime * 2.0 * 3.14159265358979)) : 1.0f;
    for (const auto& text : buy->priceTxts) {
        if (text) text->transform().SetLocalScale(glm::vec3(std::abs(scale)));
    }
}
