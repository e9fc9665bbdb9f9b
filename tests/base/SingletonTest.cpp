/*
 * Checks component singletons, self-creating singletons, an asset read through the same kind of
 * instance call, and typed text identifiers. Small component classes count their hook calls, and
 * one reads an instance from inside its own creation hook, so that a test can place a read ahead
 * of the singleton's own hook. The fixture brings an engine world: Frames steps it, and Errors
 * returns the logged lines, which the tests compare word for word. Ordering is central here,
 * because which copy wins depends on which was created first.
 */
#include <gtest/gtest.h>

#include "base/LazySingleton.h"
#include "base/Singleton.h"
#include "base/TorvinGlobal.h"
#include "base/TorvinId.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "support/TestWorld.h"

using namespace Torvin::Base;

namespace {

class Solo : public Singleton<Solo> {
    ENGINE_CLASS(Solo)
public:
    int awakes = 0;
    int firstFrames = 0;
protected:
    void OnAwake() override { ++awakes; }
    void OnFirstFrame() override { ++firstFrames; }
};

class Other : public Singleton<Other> {
    ENGINE_CLASS(Other)
};

class Lazy : public LazySingleton<Lazy> {
    ENGINE_CLASS(Lazy)
public:
    int awakes = 0;
protected:
    void OnAwake() override { ++awakes; }
};

// Reads Solo.Instance from its own creation hook.
class EarlyReader : public engine::Component {
    ENGINE_CLASS(EarlyReader)
public:
    // Keeps what the lookup gave during OnCreate, so that a test can look at it after the load and
    // ask later whether that object is still there.
    engine::Ref<Solo> seen;
protected:
    void OnCreate() override { seen = Solo::Instance(); }
};

// Two kinds that differ only in their template argument, so a test can compare equal texts across
// kinds.
class LevelId : public TorvinId<LevelId> {};
class OtherId : public TorvinId<OtherId> {};

struct Singletons : ::testing::Test, testing_support::TestWorld {
    // Hands out a plain reference, which does not follow the object's life: a test must not use it
    // once that object has been destroyed.
    static Solo& MakeSolo(const std::string& name) {
        return engine::SceneObject::Create(name)->AddComponent<Solo>();
    }
};

}  // namespace

TEST_F(Singletons, TheFirstCopyWinsAndALaterOneDestroysItsObjectQuietly) {
    auto& first = MakeSolo("first");
    auto second = engine::SceneObject::Create("second");
    auto child = second->CreateChild("child");
    auto& dup = second->AddComponent<Solo>();
    // Two frames give the duplicate's object time to go, child included, and the winner time to
    // reach its first-frame hook. The counts of 1 show that neither hook is repeated.
    Frames(2);
    EXPECT_EQ(Solo::Instance().Get(), &first);
    EXPECT_EQ(first.awakes, 1);
    EXPECT_EQ(first.firstFrames, 1);
    EXPECT_FALSE(second.IsPresent());
    EXPECT_FALSE(child.IsPresent());
    (void)dup;
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(first.sceneObject().scene(), &engine::Runtime::Get().persistentScene());
}

TEST_F(Singletons, SlotsArePerClass) {
    auto& solo = MakeSolo("solo");
    auto& other = engine::SceneObject::Create("other")->AddComponent<Other>();
    EXPECT_EQ(Solo::Instance().Get(), &solo);
    EXPECT_EQ(Other::Instance().Get(), &other);
}

TEST_F(Singletons, AnInstanceReadBeforeItsCreationHookFindsIt) {
    engine::SceneManager::Register("S", {[] {
        // The reader comes first so that its hook runs before Solo's. It can still find Solo
        // because a loaded scene has all its objects in place before their creation hooks run.
        engine::SceneObject::Create("reader")->AddComponent<EarlyReader>();
        engine::SceneObject::Create("solo")->AddComponent<Solo>();
    }});
    engine::SceneManager::LoadScene("S");
    auto* reader = engine::FindObjectsOfType<EarlyReader>().at(0);
    ASSERT_TRUE(reader->seen);
    EXPECT_EQ(reader->seen->awakes, 1) << "its own creation hook then runs OnAwake normally";
    Frames(1);
    EXPECT_TRUE(reader->seen.IsPresent());
}

TEST_F(Singletons, NoCopyOrOnlyAnInactiveOneIsAnErrorEachTime) {
    EXPECT_FALSE(Solo::Instance());
    auto o = engine::SceneObject::Create("inactive");
    // Switched off before the component is added. In the other order Solo would start on an active
    // object and take the slot, and the second read would succeed.
    o->SetActive(false);
    o->AddComponent<Solo>();
    EXPECT_FALSE(Solo::Instance()) << "inactive objects are not searched";
    // A failed read is not remembered, so two reads log two identical lines.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Can't find any instance of singleton",
                                                  "Can't find any instance of singleton"}));
}

TEST_F(Singletons, ADestroyedInstanceLeavesTheSlotEmptyForTheNextRead) {
    auto& first = MakeSolo("first");
    // The removal has to finish before the next copy is made. If the old one still held the slot,
    // the new one would count as the duplicate and destroy its own object.
    engine::Destroy(first.sceneObject());
    Frames(1);
    auto& next = MakeSolo("next");
    EXPECT_EQ(Solo::Instance().Get(), &next);
    EXPECT_EQ(next.awakes, 1);
}

TEST_F(Singletons, ThreeCopiesFoundAtOnceGiveFourErrorLines) {
    engine::SceneManager::Register("Three", {[] {
        engine::SceneObject::Create("reader")->AddComponent<EarlyReader>();
        for (const char* name : {"x", "y", "z"}) engine::SceneObject::Create(name)->AddComponent<Solo>();
    }});
    engine::SceneManager::LoadScene("Three");
    // One heading and one line for each copy, 1 + 3 = 4, numbered from 1 in creation order. The
    // read still returns a copy: the first, x.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"There are more than one instances of singleton: ",
                                                  "Instance 1  GameObject name: x", "Instance 2  GameObject name: y",
                                                  "Instance 3  GameObject name: z"}));
    auto* reader = engine::FindObjectsOfType<EarlyReader>().at(0);
    EXPECT_EQ(reader->seen->sceneObject().name(), "x");
    Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<Solo>().size(), 1u) << "the later copies removed themselves";
}

TEST_F(Singletons, LazySingletonMakesItselfOnFirstUse) {
    // No Lazy exists yet, so the read itself creates the object, names it after the class and
    // returns with OnAwake already run.
    auto lazy = Lazy::Instance();
    ASSERT_TRUE(lazy);
    EXPECT_EQ(lazy->sceneObject().name(), "Lazy");
    EXPECT_EQ(lazy->awakes, 1);
    EXPECT_EQ(Lazy::Instance().Get(), lazy.Get());
    EXPECT_EQ(engine::FindObjectsOfType<Lazy>().size(), 1u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Singletons, TorvinGlobalTakesTheFirstEnabledAsset) {
    EXPECT_FALSE(TorvinGlobal::Instance());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Can't find any instance of singleton"});
    auto first = engine::DataAsset::Create<TorvinGlobal>("first");
    auto second = engine::DataAsset::Create<TorvinGlobal>("second");
    EXPECT_EQ(TorvinGlobal::Instance(), first);
}

TEST_F(Singletons, IdentifiersCompareByText) {
    const LevelId empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.ToString(), "");
    const auto a = LevelId::Create<LevelId>("forest");
    const auto b = LevelId::Create<LevelId>("forest");
    const auto c = LevelId::Create<LevelId>("desert");
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(std::hash<LevelId>{}(a), std::hash<LevelId>{}(b));
    EXPECT_FALSE(a == c);
    // Only the sign counts: "forest" sorts after "desert" because f comes after d.
    EXPECT_GT(a.CompareTo(c), 0);
    const OtherId other = OtherId::Create<OtherId>("forest");
    EXPECT_FALSE(a.Equals(&other)) << "identifiers of another kind never match";
    EXPECT_FALSE(a.Equals(static_cast<const LevelId*>(nullptr)));
    // Same takes pointers so that either side may be null: two nulls match, a null and an
    // identifier do not.
    EXPECT_TRUE(LevelId::Same(nullptr, nullptr));
    EXPECT_FALSE(LevelId::Same(nullptr, &a));
    EXPECT_FALSE(LevelId::Same(&a, nullptr));
    EXPECT_TRUE(LevelId::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(LevelId::IsNullOrEmpty(&empty));
    EXPECT_FALSE(LevelId::IsNullOrEmpty(&a));
    // Made from no text at all, as opposed to a text of length zero. It still counts as empty and
    // equals another one made the same way.
    const auto none = LevelId::Create<LevelId>(std::nullopt);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(none == LevelId::Create<LevelId>(std::nullopt)) << "two none texts are equal";
    EXPECT_EQ(LevelId::Empty<LevelId>().Id(), std::optional<std::string>(""));
}
