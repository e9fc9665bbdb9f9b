/*
 * These tests build a controller over several logging modes, drive it with GoTo, and compare the
 * recorded sequence of enter, exit and reset calls with the expected one. The modes write to one
 * log that outlives a test, so the fixture's constructor empties it before each test body. Build
 * itself already causes exit entries, so a test that cares only about later switches clears the
 * log again after building.
 */
#include <gtest/gtest.h>

#include "base/Components/GameModeController.h"
#include "engine/core/Runtime.h"
#include "support/TestWorld.h"

using namespace Torvin::Base;

namespace {

// One log for all tags: separate logs per mode could not show that one mode is entered before
// another is left.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Each tag yields a separate class, which matters because the controller finds modes by class
// rather than by object.
template <char Tag>
class Mode : public GameMode {
    ENGINE_CLASS(Mode)
public:
    void OnEnter() override {
        // The entry is written before the base handler runs, so anything logged from inside that
        // handler would appear after it.
        Calls().push_back(std::string(1, Tag) + ".enter");
        GameMode::OnEnter();
    }
    void OnExit() override {
        Calls().push_back(std::string(1, Tag) + ".exit");
        GameMode::OnExit();
    }
    void OnReset() override { Calls().push_back(std::string(1, Tag) + ".reset"); }
    void Listen(engine::Event<>& e) { AddAutoEventListener(e, {this, &Mode::Heard}); }
    void ListenOnce(engine::Event<>& e) { AddUniqueAutoEventListener(e, {this, &Mode::Heard}); }
    void Heard() { ++heard; }
    int heard = 0;
};
using ModeA = Mode<'A'>;
using ModeB = Mode<'B'>;
// Never handed to Build. It serves to show that asking for a subclass does not find a registered
// ModeA.
class DerivedA : public ModeA {};

struct GameModes : ::testing::Test, testing_support::TestWorld {
    GameModes() { Calls().clear(); }
    template <class... Modes>
    GameModeController& Build(std::vector<GameMode*>& made) {
        // The root stays inactive while it is assembled, so the controller first wakes at
        // SetActive(true), when gameModeList is already filled.
        auto root = engine::SceneObject::Create("controller");
        root->SetActive(false);
        auto& controller = root->AddComponent<GameModeController>();
        (
            [&] {
                // The comma fold runs left to right, so made[i] and gameModeList[i] both hold the
                // mode of the i-th template argument.
                auto& m = root->CreateChild("mode")->template AddComponent<Modes>();
                made.push_back(&m);
                controller.gameModeList.push_back(engine::Ref<GameMode>(&m));
            }(),
            ...);
        root->SetActive(true);
        return controller;
    }
};

}  // namespace

TEST_F(GameModes, EveryModeIsSwitchedOffRightAfterCreation) {
    std::vector<GameMode*> modes;
    auto& controller = Build<ModeA, ModeB>(modes);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.exit", "B.exit"}));
    for (GameMode* m : modes) {
        EXPECT_FALSE(m->sceneObject().activeSelf());
        EXPECT_FALSE(m->enabled());
    }
    GameMode* current = nullptr;
    EXPECT_FALSE(controller.TryGetCurrentGameMode(current));
    EXPECT_EQ(current, nullptr);
}

TEST_F(GameModes, GoToEntersResetsAndSwitchesNewBeforeOld) {
    std::vector<GameMode*> modes;
    auto& controller = Build<ModeA, ModeB>(modes);
    // Drops the A.exit and B.exit that creation logged.
    Calls().clear();
    controller.GoTo<ModeA>();
    controller.GoTo<ModeA>();
    controller.GoTo<ModeB>();
    controller.GoTo<DerivedA>();  // not registered: nothing at all
    // The first GoTo has no current mode to leave, so only A.enter appears. Going to the mode that
    // is already current resets it, without an exit or a second enter. The switch to B enters B
    // before A is left, so both are briefly entered.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.enter", "A.reset", "B.enter", "A.exit"}));
    EXPECT_TRUE(modes[1]->sceneObject().activeSelf());
    EXPECT_TRUE(modes[1]->enabled());
    // The pointer's type acts as a filter: with B current, a ModeB or a plain GameMode pointer
    // matches and a ModeA pointer does not.
    ModeB* b = nullptr;
    EXPECT_TRUE(controller.TryGetCurrentGameMode(b));
    GameMode* any = nullptr;
    EXPECT_TRUE(controller.TryGetCurrentGameMode(any));
    ModeA* a = nullptr;
    EXPECT_FALSE(controller.TryGetCurrentGameMode(a));
    // GetGameMode searches the registered modes, not just the current one, so A is returned while
    // B is current.
    EXPECT_EQ(&controller.GetGameMode<ModeA>(), modes[0]);
    EXPECT_THROW(controller.GetGameMode<DerivedA>(), std::out_of_range);
}

TEST_F(GameModes, AutoListenersGoWhenTheModeIsLeftAndUniqueOnesAttachOnce) {
    std::vector<GameMode*> modes;
    auto& controller = Build<ModeA, ModeB>(modes);
    auto& a = static_cast<ModeA&>(*modes[0]);
    controller.GoTo<ModeA>();
    engine::Event<> click;
    a.ListenOnce(click);
    a.ListenOnce(click);
    click.Invoke();
    EXPECT_EQ(a.heard, 1);
    // Listen does not look for an existing registration, so Heard is now attached twice and the
    // next Invoke takes the count from 1 to 3.
    a.Listen(click);
    click.Invoke();
    EXPECT_EQ(a.heard, 3);
    // Leaving A detaches both registrations, the unique and the plain one.
    controller.GoTo<ModeB>();
    click.Invoke();
    EXPECT_EQ(a.heard, 3);
    EXPECT_EQ(click.RuntimeListenerCount(), 0u);
}

TEST_F(GameModes, ADuplicateClassStopsRegistrationThere) {
    std::vector<GameMode*> modes;
    Build<ModeA, ModeA, ModeB>(modes);
    // The first ModeA is registered and switched off, the second raises the single captured
    // exception, and ModeB is never reached, so it logs no exit and stays active.
    EXPECT_EQ(Calls(), std::vector<std::string>{"A.exit"});
    ASSERT_EQ(Exceptions().size(), 1u);
    EXPECT_TRUE(modes[2]->sceneObject().activeSelf()) << "modes after the duplicate are left as they were";
}
