/*
 * Exercises loading scenes from registered lists of builder functions, both at once and spread
 * over frames. The fixture registers "One" and "Two", whose Recorders write their hooks to a
 * shared journal; tests load them, step frames and look at what woke, what survived and what was
 * replaced.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Finder : public Component {
    ENGINE_CLASS(Finder)
public:
    std::size_t seen = 0;
protected:
    // Counts while it is itself being woken, so the number shows which objects existed at that
    // moment.
    void OnCreate() override { seen = FindObjectsOfType<Recorder>().size(); }
};

struct Scenes : ::testing::Test, testing_support::TestWorld {
    Scenes() {
        Journal().clear();
        SceneManager::Register("One", {[] { SceneObject::Create("one")->AddComponent<Recorder>("one"); }});
        // Two builders, and the asynchronous load below needs two frames: partly done after the
        // first, complete after the second.
        SceneManager::Register("Two", {[] { SceneObject::Create("two-a")->AddComponent<Recorder>("two-a"); },
                                       [] { SceneObject::Create("two-b")->AddComponent<Recorder>("two-b"); }});
    }
};

}  // namespace

TEST_F(Scenes, AsyncLoadReportsProgressThenReplacesTheActiveScene) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    Ref<Recorder> one = FindObjectsOfType<Recorder>().at(0);
    Journal().clear();

    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 1.0f);
    for (const auto& entry : Journal()) {
        // With a start position of 0, rfind matches only at the beginning, so this is a test for
        // the prefix "two".
        EXPECT_EQ(entry.rfind("two", 0), std::string::npos) << "nothing of a loading scene wakes before it is complete";
    }
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
    // The switch has already happened; one more frame lets the old scene's objects be freed.
    Frames(1);
    EXPECT_FALSE(one.IsPresent()) << "the old scene is gone";
    std::vector<std::string> names;
    for (auto* r : FindObjectsOfType<Recorder>()) names.push_back(r->tag);
    EXPECT_EQ(names, (std::vector<std::string>{"two-a", "two-b"}));
}

TEST_F(Scenes, ObjectsMarkedToSurviveStayAcrossLoads) {
    SceneManager::LoadScene("One");
    auto keeper = SceneObject::Create("keeper");
    auto child = keeper->CreateChild("child");
    DontDestroyOnLoad(*child);  // applies to the whole tree from its root
    SceneManager::LoadScene("Two");
    Frames(1);
    EXPECT_TRUE(keeper.IsPresent());
    // Only the child was marked, but the root itself has moved to the persistent scene.
    EXPECT_EQ(keeper->scene(), &Runtime::Get().persistentScene());
    EXPECT_TRUE(child.IsPresent());
}

TEST_F(Scenes, AnUnknownSceneIsAnError) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(Scenes, ACreationHookFindsComponentsOfLaterRootsBeforeTheyWake) {
    SceneManager::Register("Three", {[] {
        SceneObject::Create("first")->AddComponent<Finder>();
        SceneObject::Create("second")->AddComponent<Recorder>("second");
    }});
    SceneManager::LoadScene("Three");
    // The Recorder's root is built after the Finder's, so a count of 1 means all the roots were
    // built before the first one woke.
    EXPECT_EQ(FindObjectsOfType<Finder>().at(0)->seen, 1u);
}
