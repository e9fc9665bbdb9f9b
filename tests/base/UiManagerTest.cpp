/*
 * Checks a manager that makes panels and overlays on demand from a list of templates, keeps each
 * copy for reuse and orders the copies among its children. Make builds the manager from such a
 * list; the tests then read the child order, the active flags, the on and off notes in a shared
 * journal and the logged errors. Showing a panel hides the one before it, while overlays stay
 * until they are hidden. The two have separate caches, so one class can have a copy in each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Ui/UiManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "support/TestWorld.h"

using Torvin::Base::BasePanel;
using Torvin::Base::UiElementsCollection;
using Torvin::Base::UiManager;

namespace {

// The static list is shared by every panel and outlives a single test, which is why the fixture's
// constructor clears it.
std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
}

// A panel that notes when it is switched on and off.
class PanelA : public BasePanel {
    ENGINE_CLASS(PanelA)
protected:
    void OnEnable() override { Seen().push_back(std::string(ClassName()) + " on"); }
    void OnDisable() override { Seen().push_back(std::string(ClassName()) + " off"); }
};
class PanelB : public BasePanel {
    ENGINE_CLASS(PanelB)
};
class SubPanelA : public PanelA {
    ENGINE_CLASS(SubPanelA)
};
class OverlayC : public BasePanel {
    ENGINE_CLASS(OverlayC)
};
class OverlayD : public BasePanel {
    ENGINE_CLASS(OverlayD)
};

template <class T>
engine::Template<BasePanel> Fab() {
    // A template for the exact class T is returned as a template of BasePanel, so that different
    // classes fit into one list. It takes the class name as its own, and the child names the tests
    // expect are those same names.
    return engine::Template<T>(std::string(T::StaticClassName), [](engine::SceneObject& root) -> T& {
        return root.AddComponent<T>();
    });
}

struct UiManagerTest : ::testing::Test, testing_support::TestWorld {
    UiManagerTest() { Seen().clear(); }

    UiManager& Make(std::vector<engine::Template<BasePanel>> fabs) {
        auto elements = engine::DataAsset::Create<UiElementsCollection>("UiElements");
        elements->panels = std::move(fabs);
        engine::Template<UiManager> fab("UiCanvas", [elements](engine::SceneObject& root) -> UiManager& {
            root.AddComponent<engine::Canvas>();
            auto& manager = root.AddComponent<UiManager>();
            // The list has to be set here, inside the builder: the manager registers its templates
            // while it is being instantiated, so a list set on the finished copy would come too
            // late.
            manager.SetUiElements(elements);
            return manager;
        });
        return *engine::Instantiate(fab);
    }
    // Names in child order, from back to front: the last child is the one in front of the others.
    static std::vector<std::string> ChildNames(const UiManager& m) {
        std::vector<std::string> names;
        for (const engine::Transform* t : m.transform().children()) names.push_back(t->sceneObject().name());
        return names;
    }
    static std::string MissingText(const std::string& name) { return "Panel of type " + name + " does not exist in list"; }
};

}  // namespace

TEST_F(UiManagerTest, ShowingThePanelAgainReusesItsCopyAndCyclesIt) {
    UiManager& ui = Make({Fab<PanelA>()});
    engine::Ref<PanelA> first = ui.ShowPanel<PanelA>();
    ASSERT_TRUE(first);
    EXPECT_EQ(&first->transform().parent()->sceneObject(), &ui.sceneObject());
    EXPECT_EQ(first->transform().position(), ui.transform().position());
    // glm::quat takes w first, so this is the identity: the copy has no turn of its own relative
    // to the manager.
    EXPECT_EQ(first->transform().localRotation(), glm::quat(1, 0, 0, 0));
    // Drops the note from the first showing, so that only what the second call causes is left to
    // compare.
    Seen().clear();

    engine::Ref<PanelA> second = ui.ShowPanel<PanelA>();
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(ui.transform().childCount(), 1);
    // Showing the current panel again switches it off and on, so its enable hook runs anew
    // although no new copy is made.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"PanelA off", "PanelA on"}));
    EXPECT_EQ(ui.GetCurrentPanel().Get(), first.Get());
}

TEST_F(UiManagerTest, ANewPanelHidesTheOldOneAndGoesBehindEverything) {
    UiManager& ui = Make({Fab<PanelA>(), Fab<PanelB>(), Fab<OverlayC>()});
    engine::Ref<OverlayC> overlay = ui.ShowOverlay<OverlayC>();
    engine::Ref<PanelA> a = ui.ShowPanel<PanelA>();
    engine::Ref<PanelB> b = ui.ShowPanel<PanelB>();
    ASSERT_TRUE(a && b && overlay);
    EXPECT_FALSE(a->sceneObject().activeSelf());
    EXPECT_TRUE(b->sceneObject().activeSelf());
    EXPECT_TRUE(overlay->sceneObject().activeSelf()) << "panels leave overlays alone";
    EXPECT_EQ(ui.GetCurrentPanel().Get(), b.Get());
    // OverlayC is made first, PanelA then goes to index 0 in front of it in the list, and PanelB
    // goes to index 0 before both. The hidden PanelA remains a child.
    EXPECT_EQ(ChildNames(ui), (std::vector<std::string>{"PanelB", "PanelA", "OverlayC"}));

    ui.PushOverlayToFront<OverlayC>();
    ui.ShowPanel<PanelA>();
    // A reused panel is sent to the back just like a new one: {B, A, C} becomes {A, B, C}. The
    // push before it changed nothing, as OverlayC was already last.
    EXPECT_EQ(ChildNames(ui), (std::vector<std::string>{"PanelA", "PanelB", "OverlayC"}));
    ui.PushOverlayToFront(engine::Ref<BasePanel>(a));  // a panel, not an overlay: stays
    EXPECT_EQ(ChildNames(ui).front(), "PanelA");
}

TEST_F(UiManagerTest, AnOverlayStaysShownAndComesToTheFrontOnRequest) {
    UiManager& ui = Make({Fab<OverlayC>(), Fab<PanelA>(), Fab<OverlayD>()});
    ui.ShowOverlay<OverlayC>();
    ui.ShowOverlay<OverlayD>();
    EXPECT_EQ(ChildNames(ui), (std::vector<std::string>{"OverlayC", "OverlayD"})) << "a new copy is in front";
    ui.ShowPanel<PanelA>();
    // At this point the order is {A, C, D}. Showing C again leaves it in the middle, and only the
    // push below moves it to the end, giving {A, D, C}.
    ui.ShowOverlay<OverlayC>();
    EXPECT_EQ(ChildNames(ui).back(), "OverlayD") << "showing does not reorder";
    ui.PushOverlayToFront<OverlayC>();
    EXPECT_EQ(ChildNames(ui), (std::vector<std::string>{"PanelA", "OverlayD", "OverlayC"}));
    EXPECT_TRUE(ui.IsOverlayActive<OverlayC>());
    EXPECT_FALSE(ui.GetCurrentPanel().Get() == ui.GetOverlay<OverlayC>().Get());
}

TEST_F(UiManagerTest, OverlayQueriesNeverMakeACopy) {
    UiManager& ui = Make({Fab<OverlayC>(), Fab<OverlayD>(), Fab<PanelA>()});
    // With no copy made yet, the getter gives an empty reference, the active query gives false,
    // and hiding or pushing does nothing. The child count of 0 shows that none of the four created
    // a copy.
    EXPECT_FALSE(ui.GetOverlay<OverlayC>());
    EXPECT_FALSE(ui.IsOverlayActive<OverlayC>());
    ui.HideOverlay<OverlayC>();
    ui.PushOverlayToFront<OverlayC>();
    EXPECT_EQ(ui.transform().childCount(), 0);

    engine::Ref<OverlayC> c = ui.ShowOverlay<OverlayC>();
    EXPECT_TRUE(ui.IsOverlayActive<OverlayC>());
    EXPECT_EQ(ui.GetOverlay<OverlayC>().Get(), c.Get());
    ui.HideOverlay<OverlayC>();
    EXPECT_FALSE(ui.IsOverlayActive<OverlayC>());
    EXPECT_EQ(ui.GetOverlay<OverlayC>().Get(), c.Get()) << "hidden, not forgotten";

    // The own flag counts, not the hierarchy.
    ui.ShowOverlay<OverlayC>();
    ui.sceneObject().SetActive(false);
    EXPECT_TRUE(ui.IsOverlayActive<OverlayC>());
    ui.sceneObject().SetActive(true);

    // A panel copy is not an overlay, even of the same class, and gets its own copy.
    engine::Ref<PanelA> panel = ui.ShowPanel<PanelA>();
    ui.HideOverlay(engine::Ref<BasePanel>(panel));
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    EXPECT_FALSE(ui.GetOverlay<PanelA>());
    engine::Ref<PanelA> asOverlay = ui.ShowOverlay<PanelA>();
    EXPECT_NE(asOverlay.Get(), panel.Get());

    ui.ShowOverlay<OverlayD>();
    // Cleared once everything is shown, so the journal holds only what HideAllOverlays causes. Two
    // PanelA copies are active now, yet just one "off" is expected, because the other copy is the
    // current panel.
    Seen().clear();
    ui.HideAllOverlays();
    EXPECT_FALSE(ui.IsOverlayActive<OverlayC>());
    EXPECT_FALSE(ui.IsOverlayActive<OverlayD>());
    EXPECT_FALSE(ui.IsOverlayActive<PanelA>());
    EXPECT_TRUE(panel->sceneObject().activeSelf()) << "the current panel is no overlay";
    EXPECT_EQ(Seen(), (std::vector<std::string>{"PanelA off"}));
}

TEST_F(UiManagerTest, TheCurrentPanelIsMatchedExactlyByTryAndByKindByAs) {
    UiManager& ui = Make({Fab<SubPanelA>(), Fab<PanelB>()});
    engine::Ref<PanelA> asA;
    EXPECT_FALSE(ui.GetCurrentPanel());
    EXPECT_FALSE(ui.TryGetCurrentPanel(asA));

    engine::Ref<SubPanelA> sub = ui.ShowPanel<SubPanelA>();
    ASSERT_TRUE(sub);
    engine::Ref<BasePanel> asBase;
    // The Try form wants the exact class, so neither BasePanel nor PanelA matches a SubPanelA and
    // the output stays empty. The As form accepts a base class as well, and both of them then
    // yield the same copy.
    EXPECT_FALSE(ui.TryGetCurrentPanel(asBase));
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(ui.TryGetCurrentPanel(asA));
    EXPECT_EQ(ui.GetCurrentPanelAs<BasePanel>().Get(), sub.Get());
    EXPECT_EQ(ui.GetCurrentPanelAs<PanelA>().Get(), sub.Get());
    EXPECT_FALSE(ui.GetCurrentPanelAs<PanelB>());
    engine::Ref<SubPanelA> exact;
    EXPECT_TRUE(ui.TryGetCurrentPanel(exact));
    EXPECT_EQ(exact.Get(), sub.Get());

    // A base class does not find its subclass's template.
    EXPECT_FALSE(ui.ShowPanel<PanelA>());
    EXPECT_EQ(Errors(), std::vector<std::string>{MissingText("PanelA")});
    EXPECT_EQ(ui.GetCurrentPanel().Get(), sub.Get()) << "a failed request changes nothing";
    EXPECT_TRUE(sub->sceneObject().activeSelf());
}

TEST_F(UiManagerTest, MissingAndDestroyedCopiesLogTheirClassAndGiveNone) {
    UiManager& ui = Make({Fab<PanelA>(), Fab<OverlayC>()});
    EXPECT_FALSE(ui.ShowOverlay<OverlayD>());
    EXPECT_FALSE(ui.ShowPanel<BasePanel>());

    engine::Ref<OverlayC> overlay = ui.ShowOverlay<OverlayC>();
    // Destroyed directly, without telling the manager, whose record of the copy stays. That record
    // is why the next request fails instead of making a new copy from the template.
    engine::Destroy(overlay->sceneObject());
    Frames(1);
    ASSERT_FALSE(overlay);
    EXPECT_FALSE(ui.ShowOverlay<OverlayC>()) << "a destroyed copy is not made again";
    EXPECT_EQ(ui.transform().childCount(), 0);
    // A destroyed copy is reported with the same text as a class without a template. The names
    // come from the classes themselves, which is why BasePanel appears with its dotted prefix.
    EXPECT_EQ(Errors(), (std::vector<std::string>{MissingText("OverlayD"), MissingText("Torvin.Base.BasePanel"),
                                                  MissingText("OverlayC")}));
    EXPECT_TRUE(ui.ShowPanel<PanelA>()) << "the panel cache is separate";
}

TEST_F(UiManagerTest, ASecondTemplateOfAClassStopsTheRegistration) {
    // Registration runs in list order: the first PanelA is kept, the second raises the exception,
    // and PanelB behind it is never reached. So PanelA can be shown afterwards and PanelB cannot.
    UiManager& ui = Make({Fab<PanelA>(), Fab<PanelA>(), Fab<PanelB>()});
    EXPECT_EQ(Exceptions(), std::vector<std::string>{"An item with the same key has already been added. Key: PanelA"});
    EXPECT_TRUE(ui.ShowPanel<PanelA>());
    EXPECT_FALSE(ui.ShowPanel<PanelB>());
    EXPECT_EQ(UiManager::Instance().Get(), &ui) << "the manager still serves";
}

TEST_F(UiManagerTest, TheCanvasSizeIsTakenOnTheFirstFrame) {
    engine::Screen::SetSize(1080, 1920);
    UiManager& ui = Make({});
    auto cameraObject = engine::SceneObject::Create("UiCamera");
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    ui.Canvas()->SetWorldCamera(&camera);
    ui.Canvas()->SetMatchWidthOrHeight(0.0f);
    // Still zero, since the size is not taken at creation. The screen can therefore change before
    // the first frame, and the later size is the one that counts.
    EXPECT_EQ(ui.CanvasSize(), glm::vec2(0.0f));
    engine::Screen::SetSize(540, 1200);
    Frames(1);
    // With a match of 0 the width alone sets the scale. The canvas is 1080 units wide on a screen
    // of 540 pixels, a factor of 0.5, so its height is 1200 / 0.5 = 2400.
    EXPECT_EQ(ui.CanvasSize(), glm::vec2(1080.0f, 2400.0f));
    engine::Screen::SetSize(1080, 1920);
    Frames(1);
    EXPECT_EQ(ui.CanvasSize(), glm::vec2(1080.0f, 2400.0f)) << "not followed afterwards";
    EXPECT_EQ(ui.Camera().Get(), &camera);
    EXPECT_EQ(ui.Canvas().Get(), ui.GetComponent<engine::Canvas>());
}
