// TypeExtension over a small catalog: lookups across modules in load order, base-type walks, and the
// cached lists of implementations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/extensions/type_extension.h"
#include "tests/support/param_names.h"

using namespace GameEngine::Core::Extension;
namespace te = TypeExtension;

namespace {

// Fills the global type catalog with a small hierarchy spread over three modules and checks the
// lookups made on it. The empty C++ structs serve only as keys: AddType<T> ties one to a catalog
// entry, and GetAllTypeThatImplement<T> finds the entry again. Registration happens once, on the
// first use of the fixture, and the lookups then run through caches that last as long as the
// process. Results are therefore compared by the addresses of the registered entries.
struct IThing {};
struct Animal {};

// Object <- Animal (abstract) <- Dog <- Puppy; IThing (interface) <- IToy (interface);
// Ball : IToy; Robot (abstract) : IThing; "Plugin.Dup" in two modules; "Game.Main" in the main module.
// The catalog is registered once for the process, as the game registers its types at start-up (and
// TypeExtension's caches are never cleared): every case of the binary sees these same modules.
struct TestTypes {
    // Each entry gives the full name, the base, the interfaces, then the interface and abstract
    // flags. Bases and interfaces are passed as pointers, so an entry must be added before those
    // that refer to it. The pointers are kept for later cases and rely on entries staying in place
    // as more are added.
    TestTypes() {
        TypeCatalog& c = TypeCatalog::Global();
        TypeModule& main = c.AddModule("Game", true);
        animal = &c.AddType<Animal>(main, {"Game.Animal", nullptr, {}, false, true});
        dog = &c.AddType(main, {"Game.Dog", animal, {}, false, false});
        puppy = &c.AddType(main, {"Game.Puppy", dog, {}, false, false});
        thing = &c.AddType<IThing>(main, {"Game.IThing", nullptr, {}, true, false});
        toy = &c.AddType(main, {"Game.IToy", nullptr, {thing}, true, false});
        TypeModule& pluginA = c.AddModule("PluginA");
        ball = &c.AddType(pluginA, {"Plugin.Ball", nullptr, {toy}, false, false});
        c.AddType(pluginA, {"Plugin.Robot", nullptr, {thing}, false, true});
        // Only this first Dup is kept, because the lookup by name has to return it and not the one
        // in PluginB.
        dupA = &c.AddType(pluginA, {"Plugin.Dup", nullptr, {}, false, false});
        TypeModule& pluginB = c.AddModule("PluginB");
        c.AddType(pluginB, {"Plugin.Dup", nullptr, {}, false, false});
        // Its base is in another module, so a search for Animal has to look beyond "Game".
        cat = &c.AddType(pluginB, {"Plugin.Cat", animal, {thing}, false, false});
    }
    const TypeInfo *animal, *dog, *puppy, *thing, *toy, *ball, *dupA, *cat;
};

// The static local is built on the first call only; registering again for each case would add the
// modules twice.
const TestTypes& Registered() {
    static const TestTypes types;
    return types;
}

class TypeExtensionTest : public testing::Test {
protected:
    // Declared before the pointers because members are initialised in order and those below read
    // from it.
    const TestTypes& types = Registered();
    const TypeInfo *animal = types.animal, *dog = types.dog, *puppy = types.puppy, *thing = types.thing,
                   *toy = types.toy, *ball = types.ball, *dupA = types.dupA, *cat = types.cat;
};

}  // namespace

TEST_F(TypeExtensionTest, GetDepthTypeFindsTheFirstOfANameInLoadOrder) {
    EXPECT_EQ(te::GetDepthType("Game.Dog"), dog);
    EXPECT_EQ(te::GetDepthType("Plugin.Dup"), dupA);
    EXPECT_EQ(te::GetDepthType("Plugin.Dup"), dupA) << "from the cache";
    EXPECT_EQ(te::GetDepthType("Object"), &TypeCatalog::Global().Root());
    EXPECT_EQ(te::GetDepthType("Dog"), nullptr) << "names are full names";
    EXPECT_EQ(te::GetDepthType("Plugin.Missing"), nullptr);
}

struct WalkCase {
    const char* type;
    const char* deepest;
    const char* compare;
    bool isBase;
};

class TypeWalk : public TypeExtensionTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(TypeWalk, ClimbsThroughTheBasesBelowTheRoot) {
    const WalkCase& c = GetParam();
    // The result is dereferenced unchecked, so a name in the table must be one the catalog knows.
    const TypeInfo& type = *te::GetDepthType(c.type);
    EXPECT_EQ(te::GetDeepestBaseType(type).fullName, c.deepest);
    EXPECT_EQ(te::GetBaseOfType(type, *te::GetDepthType(c.compare)), c.isBase);
}

// The climb begins with the type itself and stops below the root: for Puppy it compares Puppy and
// Dog, but not Animal. Interfaces are not bases, so IToy does not count as derived from IThing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeWalk,
    testing::Values(WalkCase{"Game.Puppy", "Game.Animal", "Game.Dog", true},
                    WalkCase{"Game.Puppy", "Game.Animal", "Game.Puppy", true},
                    // the type directly below the root is never compared
                    WalkCase{"Game.Puppy", "Game.Animal", "Game.Animal", false},
                    WalkCase{"Game.Dog", "Game.Animal", "Plugin.Cat", false},
                    WalkCase{"Game.Animal", "Game.Animal", "Game.Animal", false},
                    WalkCase{"Object", "Object", "Object", false},
                    WalkCase{"Game.IToy", "Game.IToy", "Game.IThing", false}),
                         testing_support::NameFrom<&WalkCase::compare>());

TEST_F(TypeExtensionTest, ImplementationsAreConcreteTypesInModuleOrderAndCached) {
    const auto& things = te::GetAllTypeThatImplement<IThing>();
    // Ball qualifies only through IToy, so inherited interfaces count. It precedes Cat because
    // PluginA was added before PluginB.
    EXPECT_EQ(things, (std::vector<const TypeInfo*>{ball, cat})) << "no interfaces, no abstract types";
    EXPECT_EQ(&te::GetAllTypeThatImplement<IThing>(), &things) << "the same list object";
    // Names come without their namespace. Puppy is included through Dog, while Animal is left out
    // as abstract.
    EXPECT_EQ(te::GetAllNamesThatImplement<Animal>(), (std::vector<std::string>{"Dog", "Puppy", "Cat"}));

    TypeCatalog& c = TypeCatalog::Global();
    // Kite would qualify as an IThing, but the list for IThing was cached above, so it does not
    // appear.
    c.AddType(c.AddModule("Late"), {"Late.Kite", nullptr, {thing}, false, false});
    EXPECT_EQ(te::GetAllNamesThatImplement<IThing>(), (std::vector<std::string>{"Ball", "Cat"}))
        << "the names come from the cached list";
    EXPECT_EQ(te::GetAllNamesThatImplement(*toy), (std::vector<std::string>{"Ball"}));
    EXPECT_TRUE(te::GetAllTypeThatImplement<int>().empty()) << "a type the catalog never named";
}
