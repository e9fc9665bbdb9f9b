/*
 * Takes a snapshot of the running game as one JSON object, for the sim to print. BuildSimState
 * looks the live objects up afresh at each call, starting from the save, the UI and the level
 * mode, and passes bricks, lorries, hints and texts to small helpers that turn them into JSON.
 * Where an object is not found, its key stays in place with null, an empty array or a default, so
 * a reader sees the same top-level keys at any stage. Lorry ids link the parts: a brick in flight
 * names a lorry that is listed under its lane.
 */
#include "app/SimState.h"

#include <cmath>
#include <map>
#include <string>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "base/Ui/UiManager.h"
#include "content/scenes/CameraFraming.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraDriver.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/select/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Brick.h"
#include "game/BuyLorry.h"
#include "game/Level.h"
#include "game/LevelAdvisor.h"
#include "game/LevelAids.h"
#include "game/LevelMode.h"
#include "game/Lorry.h"
#include "game/LorryLane.h"
#include "game/SaveGameManager.h"
#include "game/Ui/CurrencyCounterOverlay.h"
#include "game/Ui/GameSettings.h"
#include "game/Ui/Tips.h"

namespace brickhaul {
namespace {

using nlohmann::json;

// Six decimals hide the noise of widening floats to double: 0.1f becomes 0.10000000149, times 1e6
// rounds to 100000, and the division gives 0.1.
double Round(double v) { return std::round(v * 1e6) / 1e6; }
json Vec(const glm::vec3& v) { return {Round(v.x), Round(v.y), Round(v.z)}; }
// The order is x, y, z, w, while glm's quaternion constructor takes w first, so code that rebuilds
// a rotation from this array must reorder it.
json Quat(const glm::quat& q) { return {Round(q.x), Round(q.y), Round(q.z), Round(q.w)}; }
json Color(const glm::vec4& c) { return {Round(c.r), Round(c.g), Round(c.b), Round(c.a)}; }

// What the player sees: screen boxes in drawable pixels from the bottom-left, the visible texts, the switches.
json ScreenBox(const std::vector<glm::vec3>& corners) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || corners.empty()) return nullptr;
    // The limits start inverted so that the first corner replaces both. The upper one needs
    // lowest(), as min() is the smallest positive float: corners at x = -5 and -2, left of the
    // screen, would then give a maximum near 0 instead of -2.
    glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const glm::vec3& c : corners) {
        // Depth is dropped here and nothing is clamped, so a box may reach beyond the edges of the
        // screen.
        const glm::vec2 s(camera->WorldToScreenPoint(c));
        min = glm::min(min, s);
        max = glm::max(max, s);
    }
    return {Round(min.x), Round(min.y), Round(max.x), Round(max.y)};
}

// The result is the upright rectangle around the projected corners, so for a turned box it covers
// more than the outline, and its centre need not be a point where a tap hits.
json ColliderScreenBox(const engine::BoxCollider* box) {
    if (!box) return nullptr;
    std::vector<glm::vec3> corners;
    content::AddColliderCorners(*box, corners);
    return ScreenBox(corners);
}

json LorryScreenBox(const Lorry& lorry) {
    std::vector<glm::vec3> corners;
    content::AddMeshCorners(lorry.sceneObject(), corners, true);  // the lorry itself, not the bricks it carries
    return ScreenBox(corners);
}

json UiTexts() {
    json texts = json::array();
    for (const engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
        // A text under a panel that is fading in counts from the frame it is shown, as the panel does.
        if (!text->IsActiveAndEnabled() || text->text().empty()) continue;
        // The rectangle comes from this component, so a text without one has no place on the
        // screen and is left out.
        const auto* rect = text->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect r = rect->ScreenRect();
        texts.push_back({{"name", text->sceneObject().name()},
                         {"text", text->text()},
                         {"rect", {Round(r.xMin()), Round(r.yMin()), Round(r.xMax()), Round(r.yMax())}}});
    }
    return texts;
}

// Without a GameSettings object the values are those of a default-constructed PlayerSettings, so
// the keys are present either way.
json SettingsJson() {
    const auto found = engine::FindObjectsOfType<GameSettings>();
    const PlayerSettings s = found.empty() ? PlayerSettings{} : found.front()->Values();
    return {{"sound", s.sound}, {"haptics", s.haptics}, {"symbols", s.symbols},
            {"quality", s.highQuality ? "high" : "low"}, {"tips", s.tips}};
}

// The lookup runs anew for each use and yields null when there is no such object, which the
// callers test before reading from it.
template <class T>
T* First() {
    const auto found = engine::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

// The parent is asked first: a brick directly under a lorry's stack has landed, whatever else it
// carries. Otherwise its Selectable decides. One that is already being destroyed counts as gone,
// so a brick just sent off reads as "flying" without waiting for the component to disappear.
const char* BrickState(const Brick& brick) {
    const engine::Transform* parent = brick.transform().parent();
    if (parent && parent->sceneObject().GetComponent<LorryBrickStack>()) return "lorry";
    const auto* selectable = brick.GetComponent<engine::Selectable>();
    return (!selectable || selectable->IsDestroying()) ? "flying" : "pile";
}

// `boundFor` names the lorry a brick in flight is on its way to; empty for a brick in the pile or landed.
json BrickJson(const Brick& brick, const std::string& boundFor) {
    // Both counts start at 0 so that the keys exist even when the brick has no animator or its
    // animator lists neither trigger; listed counts then overwrite them or add further names.
    json triggers = {{"Free", 0}, {"Blocked", 0}};
    if (const auto* animator = brick.GetComponent<engine::Animator>()) {
        for (const auto& [name, count] : animator->triggerCounts()) triggers[name] = count;
    }
    json entry = {{"id", brick.sceneObject().name()},
                  {"color", Color(brick.Color())},
                  {"state", BrickState(brick)},
                  {"removable", brick.Removable()},
                  // What the player sees: a brick in the pile greyed until it looks free.
                  {"look", std::string(BrickState(brick)) == "pile" && !brick.LooksFree() ? "blocked" : "free"},
                  {"pos", Vec(brick.transform().position())},
                  {"rot", Quat(brick.transform().rotation())},
                  {"triggers", triggers},
                  {"screen", ColliderScreenBox(brick.collider ? brick.collider.Get() : nullptr)}};
    // The key is left out rather than set to null, so a reader has to test for its presence.
    if (!boundFor.empty()) entry["lorry"] = boundFor;
    return entry;
}

json Layers(const Lorry& lorry) {
    json layers = json::array();
    if (const auto stack = lorry.BrickStack()) {
        for (const auto& layer : stack->Layers()) {
            json ids = json::array();
            // An empty reference becomes "" instead of being skipped, which keeps the positions of
            // the other ids in the layer.
            for (const auto& brick : layer.Bricks()) ids.push_back(brick ? brick->sceneObject().name() : "");
            layers.push_back(ids);
        }
    }
    return layers;
}

json Incoming(const Lorry& lorry) {
    json ids = json::array();
    if (const auto stack = lorry.BrickStack()) {
        for (const auto& brick : stack->Incoming()) ids.push_back(brick ? brick->sceneObject().name() : "");
    }
    return ids;
}

// What the lorry shows is what has landed; `incoming` lists the bricks on their way, in the order sent.
json LorryJson(Lorry& lorry) {
    // A lorry without a stack gets a colour of four zeros, no layers and no incoming bricks.
    // IsLoadedFull and IsFailed are not called for it; both flags are simply false.
    const auto stack = lorry.BrickStack();
    return {{"id", LorryId(lorry)},
            {"pos", Vec(lorry.transform().position())},
            {"color", Color(lorry.lorry->material().color())},
            {"stackColor", Color(stack ? stack->StackColor() : glm::vec4(0.0f))},
            {"layers", Layers(lorry)},
            {"full", stack ? lorry.IsLoadedFull() : false},
            {"failed", stack ? lorry.IsFailed() : false},
            {"drops", lorry.animator ? lorry.animator->TriggerCount("Drop") : 0},
            {"incoming", Incoming(lorry)},
            {"screen", LorryScreenBox(lorry)}};
}

// The hint showing: {"brick": id}, {"buy": k} or {"lost": true}; null while none shows.
json HintJson() {
    engine::Ref<LevelAids> aids;
    if (!LevelAids::TryGetInstance(aids)) return nullptr;
    // There is no default case, so a hint kind that is added without a case here ends at the null
    // below, just as None does.
    switch (aids->ShownKind()) {
        case LevelAids::HintKind::Brick: return {{"brick", aids->ShownBrick()}};
        case LevelAids::HintKind::Buy: return {{"buy", aids->ShownBuy()}};
        case LevelAids::HintKind::Lost: return {{"lost", true}};
        case LevelAids::HintKind::None: break;
    }
    return nullptr;
}

// Whether the level in play can still be won from where it stands; null while that is being worked out.
json WinnableJson() {
    engine::Ref<LevelAdvisor> advisor;
    if (!LevelAdvisor::TryGetInstance(advisor)) return nullptr;
    const std::optional<bool> winnable = advisor->Winnable();
    // The optional's three states become true, false and null. Both branches are wrapped in json
    // because a bool and nullptr have no common type for the conditional.
    return winnable ? json(*winnable) : json(nullptr);
}

}  // namespace

// The same id appears in "lanes", in "departed" and in a flying brick's "lorry", so changing its
// form here keeps them matching.
std::string LorryId(const Lorry& lorry) { return "lorry-" + std::to_string(lorry.classOrdinal()); }

nlohmann::json BuildSimState() {
    const auto& rt = engine::Runtime::Get();
    json state;
    state["t"] = Round(rt.time());
    state["frame"] = rt.frameCount();

    auto* save = First<SaveGameManager>();
    state["level"] = save ? json(save->Level()) : json(nullptr);
    state["coins"] = save ? json(save->Coins()) : json(nullptr);
    // False while nothing this run does reaches the save file (its path refused, its lock not taken).
    state["saving"] = save ? json(SaveGameManager::Saving()) : json(nullptr);

    auto* ui = First<Torvin::Base::UiManager>();
    auto* counterOverlay = First<CurrencyCounterOverlay>();
    // The counter's own number is reported beside the save's "coins", not merged with it, so a
    // reader can compare the two.
    const CurrencyCounter* counter = counterOverlay && counterOverlay->counter ? counterOverlay->counter.Get() : nullptr;
    state["counter"] = counter ? json(counter->CachedCoins()) : json(nullptr);
    state["counting"] = counter ? counter->IsCounting() : false;

    auto* mode = First<LevelMode>();
    // "Start" stands in while there is no level mode or it has no state object yet, so the value
    // is a name in either case.
    state["gameState"] = mode && mode->gameState ? GameStateName(mode->gameState->Value()) : "Start";
    // The level section below hangs on this reference: while it is empty, "bricks", "lanes",
    // "departed" and "buy" are empty arrays.
    const engine::Ref<Level> level = mode ? mode->CurrentLevel() : engine::Ref<Level>();
    state["inputActive"] = level && level->InputHandler() ? level->InputHandler()->InputActive() : false;
    const engine::Ref<Brick> queued = level && level->InputHandler() ? level->InputHandler()->QueuedTap() : engine::Ref<Brick>();
    state["queuedTap"] = queued ? json(queued->sceneObject().name()) : json(nullptr);

    const auto panel = ui ? ui->GetCurrentPanel() : engine::Ref<Torvin::Base::BasePanel>();
    state["panel"] = panel ? json(std::string(panel->ClassName())) : json(nullptr);
    json overlays = json::array();
    if (ui) {
        for (const auto& overlay : ui->Overlays()) {
            // The panel is reported apart from the overlays. An overlay that the UI still holds
            // but has switched off is not listed.
            if (overlay && overlay->sceneObject().activeSelf()) overlays.push_back(std::string(overlay->ClassName()));
        }
    }
    state["overlays"] = overlays;
    auto* driver = engine::CameraDriver::First();
    state["camera"] = driver ? json(driver->liveCameraName()) : json(nullptr);

    json bricks = json::array();
    json lanes = json::array();
    json departed = json::array();
    if (level) {
        // The lorries know which bricks are coming, while BrickJson has to be told, so this map is
        // filled before any brick is written. If lorry-2 has brick A in Incoming(), A's entry gets
        // "lorry": "lorry-2". The keys are plain addresses, good for this call alone.
        std::map<const Brick*, std::string> boundFor;
        for (const auto& lane : level->Lanes()) {
            if (!lane) continue;
            for (const auto& lorry : lane->GetLorrys()) {
                if (!lorry || !lorry->BrickStack()) continue;
                // An empty reference would be stored under the null address, which does no harm:
                // the loop over the pile skips empty bricks and so never looks it up.
                for (const auto& brick : lorry->BrickStack()->Incoming()) boundFor[brick.Get()] = LorryId(*lorry);
            }
        }
        for (const auto& brick : level->PileBricks()) {
            if (!brick) continue;
            const auto bound = boundFor.find(brick.Get());
            bricks.push_back(BrickJson(*brick, bound != boundFor.end() ? bound->second : std::string()));
        }
        for (const auto& lane : level->Lanes()) {
            if (!lane) continue;
            json lorries = json::array();
            for (const auto& lorry : lane->GetLorrys()) {
                if (lorry) lorries.push_back(LorryJson(*lorry));
            }
            // A switched-off lane is listed with "active" false rather than dropped, so the lanes
            // after it keep their index when it is switched on.
            lanes.push_back({{"active", lane->sceneObject().activeSelf()}, {"lorries", lorries}});
        }
        for (const auto& lorry : level->Departed()) {
            if (lorry) {
                // A departed lorry has a shorter entry than one in a lane: no flags, colours or
                // screen box.
                departed.push_back({{"id", LorryId(*lorry)},
                                    {"pos", Vec(lorry->transform().position())},
                                    {"layers", Layers(*lorry)}});
            }
        }
    }
    state["bricks"] = bricks;
    state["lanes"] = lanes;
    state["departed"] = departed;
    json buy = json::array();
    if (level) {
        // The position in this array is the K that tap-buy takes. AimTap gathers the objects with
        // the same call, inactive ones included, so a filter or another order in one place must be
        // made in the other too.
        for (const BuyLorry* b : level->sceneObject().GetComponentsInChildren<BuyLorry>(true)) {
            // Null means that there is no animator or that it holds no such value, which a reader
            // can thus tell from a plain false.
            const bool written = b->animator && b->animator->HasBool("Affordable");
            buy.push_back({{"active", b->sceneObject().activeSelf()},
                           {"price", b->price},
                           {"affordable", written ? json(b->animator->GetBool("Affordable")) : json(nullptr)},
                           {"screen", ColliderScreenBox(b->GetComponent<engine::BoxCollider>())}});
        }
    }
    state["buy"] = buy;
    state["hint"] = HintJson();
    state["winnable"] = WinnableJson();
    // Since the previous state: reading them here is what "since" means.
    json sounds = json::array();
    for (const engine::Audio::SoundId id : engine::Audio::Started()) {
        if (const auto* sound = engine::Audio::Get(id)) sounds.push_back(sound->name);
    }
    // This has to follow the loop above; clearing first would leave "sounds" empty.
    engine::Audio::ClearStarted();
    state["sounds"] = sounds;
    state["ui"] = UiTexts();
    state["settings"] = SettingsJson();
    const auto tips = engine::FindObjectsOfType<Tips>();
    state["tip"] = tips.empty() ? nlohmann::json(nullptr) : tips.front()->ShownJson();
    return state;
}

}  // namespace brickhaul
