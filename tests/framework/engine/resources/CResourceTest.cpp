/*
 * Tests the registry that a FillResource script fills. Each test runs a script through the
 * fixture's Fill, then looks up animations, modules, sounds, fonts and sprites by name or number.
 * It checks both the objects it gets back and the lines logged when a lookup misses. The fixture's
 * log gathers the logged lines, and Logged is used to search it. The last test checks that
 * GetResources hands out one registry until Unload, that the next call builds a new one, and that
 * the animation registry pointer follows whichever registry is current.
 */
#include <gtest/gtest.h>

#include "framework/core/IAnimation.h"
#include "framework/core/IAnimationRegistry.h"
#include "framework/engine/resources/CSpriteObjectData.h"
#include "tests/framework/engine/resources/ResourceFixture.h"
#include "tests/support/PackFixtures.h"

namespace {

class CResourceTest : public pm::test::ResourceFixture {
 protected:
  // Builds module a holding b.c and x, module b holding c, module empty holding nothing, and five
  // sounds in script order, so fifth is sound number 4.
  void FillModules() {
    ASSERT_TRUE(
        Fill("void FillResource(CResourceReader@ r) {\n"
             "  r.CreateModule('a'); r.CreateAnimationData('b.c'); r.CreateAnimationData('x');\n"
             "  r.CreateModule('b'); r.CreateAnimationData('c');\n"
             "  r.CreateModule('empty');\n"
             "  r.AddSoundInfo('s0'); r.AddSoundInfo('s1'); r.AddSoundInfo('s2'); "
             "r.AddSoundInfo('s3');\n"
             "  r.AddSoundInfo('fifth');\n"
             "}\n"));
    // Filling may log, so the log is cleared and each test sees only the lines from its own
    // lookups.
    log.clear();
  }
};

TEST_F(CResourceTest, LooksUpAnimationsByModuleAndFullName) {
  FillModules();
  // The first point splits: module a, name b.c.
  const auto bc = registry->GetAnimationData("a.b.c");
  ASSERT_TRUE(bc);
  EXPECT_EQ(bc->GetName(), "b.c");
  // The same first-point rule makes b.c mean module b, name c.
  EXPECT_EQ(registry->GetAnimationData("b.c")->GetName(), "c");
  // A name without a point still finds x, and both forms return the same object.
  EXPECT_EQ(registry->GetAnimationData("a", "x"), registry->GetAnimationData("x"));  // shared
  // Asking whether a module holds one is no lookup that fails: nothing is logged.
  EXPECT_TRUE(registry->HasAnimation("a", "b.c"));
  // c lives in b, not a, and x lives in a, not b: both answers are false without a log line.
  EXPECT_FALSE(registry->HasAnimation("a", "c"));
  EXPECT_FALSE(registry->HasAnimation("b", "x"));
  EXPECT_TRUE(log.empty());

  // Each miss logs exactly one line. An unknown pointless name, or a known module without the
  // name, is reported by its full name; an unknown module is reported by its module part only.
  struct Case {
    const char* fullName;
    const char* line;
  } misses[] = {
      {"nowhere", "AnimationData \"nowhere\" not found"},
      {"a.missing", "AnimationData \"a.missing\" not found"},
      {"zz.c", "Module \"zz\" not found"},
  };
  for (const Case& c : misses) {
    log.clear();
    EXPECT_FALSE(registry->GetAnimationData(c.fullName)) << c.fullName;
    ASSERT_EQ(log.size(), 1u) << c.fullName;
    EXPECT_EQ(log[0], c.line);
  }
}

TEST_F(CResourceTest, ListsModulesAndAnimationsInMapOrder) {
  FillModules();
  std::vector<std::string> modules;
  registry->GetModuleNames(modules);
  ASSERT_EQ(modules.size(), 3u);
  EXPECT_EQ(registry->GetModuleCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(registry->GetModuleName(i), modules[i]);
  // Index 3 is one past the three modules, so the name comes back empty.
  EXPECT_EQ(registry->GetModuleName(3), "");

  std::vector<std::string> names;
  registry->GetAnimationNames(names, "a");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(registry->GetAnimationCount("a"), 2);
  EXPECT_EQ(registry->GetAnimationName("a", 1), names[1]);
  EXPECT_EQ(registry->GetAnimationName("a", 2), "");
  EXPECT_EQ(registry->GetAnimationCount("empty"), 0);
  EXPECT_TRUE(log.empty());

  EXPECT_EQ(registry->GetAnimationCount("nope"), 0);
  EXPECT_EQ(registry->GetAnimationName("nope", 0), "");
  registry->GetAnimationNames(names, "nope");
  EXPECT_TRUE(names.empty());
  // Each of the three calls on the unknown module logs the same one line.
  EXPECT_EQ(log, std::vector<std::string>(3, "Module \"nope\" not found"));
}

TEST_F(CResourceTest, SoundsFallBackFromNameToNumber) {
  FillModules();
  // Neither "Sound\fifth.ogg" nor "Sound\4" exists: the numbered name is reported.
  const auto sound = registry->GetSound("fifth");
  ASSERT_TRUE(sound);
  // A sound object still comes back when no file was found, with handle 0.
  EXPECT_EQ(sound->GetHandle(), 0u);
  EXPECT_TRUE(Logged("[W] SOUND Sound\\4 NOT FOUND"));

  log.clear();
  registry->GetSound("unknown");  // absent: the number past the list, and the name said
  EXPECT_TRUE(Logged("[W] SOUND Sound\\unknown.ogg NOT FOUND"));
  // unknown is not among the five sounds, so the number tried is 5, one past the last index.
  EXPECT_TRUE(Logged("[W] SOUND Sound\\5 NOT FOUND"));

  log.clear();
  // -1 returns a sound without trying any file, so no NOT FOUND line appears.
  EXPECT_TRUE(registry->GetSound(-1));
  EXPECT_FALSE(Logged("NOT FOUND"));
}

TEST_F(CResourceTest, AnimationDataCreatesNodesThatShareTheKeys) {
  ASSERT_TRUE(
      Fill("void FillResource(CResourceReader@ r) {\n"
           "  r.CreateModule('m'); r.CreateAnimationData('empty');\n"
           "  r.CreateAnimationData('a'); r.AddNamedPart('all', 0, 500, 1);\n"
           "  r.CreateSpriteObjectData('s'); r.AddColor(255, 1, 2, 3, 0, 500);\n"
           "}\n"));
  // An animation with no object data has count 0, and index 0 gives null.
  EXPECT_EQ(registry->GetAnimationData("m.empty")->GetObjectDataCount(), 0);
  EXPECT_FALSE(registry->GetAnimationData("m.empty")->GetObjectData(0));

  const auto data = registry->GetAnimationData("m.a");
  const auto node = data->CreateObject();
  ASSERT_TRUE(node);
  EXPECT_EQ(node->GetAnimationData(), data);
  node->Clear();

  // The node was made from the data, which keeps its keys.
  auto* sprite = dynamic_cast<GF::HGENS::CSpriteObjectData*>(data->GetObjectData(0).Get());
  ASSERT_NE(sprite, nullptr);
  // The single AddColor call gives a track of one key.
  EXPECT_EQ(sprite->GetColorTrack()->size(), 1u);
}

TEST_F(CResourceTest, FontsLoadOnceByScriptOrder) {
  // A font of no pages and no glyphs: the magic, three metrics, spacing and two counts.
  const std::string font = std::string("\x07HGEFN10") + std::string(12, '\0');
  const std::string pack = (dir / "fonts.dat").string();
  // Only Font/2.fnt is in the pack; the script order makes a, b and c fonts 0, 1 and 2.
  ASSERT_TRUE(pm::test::WritePack(pack, {{"Font/2.fnt", font}}));
  ASSERT_TRUE(engine->AttachPack(pack.c_str()));
  ASSERT_TRUE(Fill(
      "void FillResource(CResourceReader@ r) { r.AddFont('a'); r.AddFont('b'); r.AddFont('c'); }"));

  const auto c = registry->GetFont("c");  // the third font is font 2
  ASSERT_TRUE(c);
  // A second lookup by name or by number returns the cached object.
  EXPECT_EQ(registry->GetFont("c"), c);
  EXPECT_EQ(registry->GetFont(2), c);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Font\\2.fnt"), 1);  // read once

  EXPECT_FALSE(registry->GetFont("d"));
  EXPECT_TRUE(Logged("Can't find font d"));
  // a is font 0, whose file is not in the pack, so the log names its number rather than its name.
  EXPECT_FALSE(registry->GetFont("a"));
  EXPECT_TRUE(Logged("Can't find font 0"));
  EXPECT_FALSE(registry->GetFont(-1));
}

TEST_F(CResourceTest, EverySpriteLookupMakesANewSprite) {
  ASSERT_TRUE(
      Fill("void FillResource(CResourceReader@ r) {\n"
           "  r.AddTexture('sheet'); r.AddHGESpriteInfo('button', 0, 10, 20, 30, 40);\n"
           "}\n"));
  const auto first = registry->GetSprite("button");
  ASSERT_TRUE(first);
  // The last two numbers given to AddHGESpriteInfo come back as width and height.
  EXPECT_EQ(first->GetWidth(), 30.0f);
  EXPECT_EQ(first->GetHeight(), 40.0f);
  const auto second = registry->GetSprite(0);
  ASSERT_TRUE(second);
  // Each lookup wraps a new underlying sprite, so neither the wrapper nor the sprite is shared.
  EXPECT_NE(second, first);
  EXPECT_NE(second->GetSprite(), first->GetSprite());
  // Only index 0 exists, so -1 and 1 both fail.
  for (int index : {-1, 1}) EXPECT_FALSE(registry->GetSprite(index)) << index;
  EXPECT_FALSE(registry->GetSprite("missing"));
}

TEST_F(CResourceTest, UnloadLeavesAFreshRegistryAndTheAnimationRegistryFollows) {
  auto first = GF::HGENS::GetResources();
  // While a registry exists, the animation registry points at the same object.
  EXPECT_EQ(GF::GetAnimationRegistry(), first.Get());
  first->CreateModule("kept");
  EXPECT_EQ(GF::HGENS::GetResources(), first);

  first->Unload();
  // Unload writes the texture section header to the log.
  EXPECT_TRUE(Logged("-------------------------------Texture--------------------------"));
  EXPECT_EQ(GF::GetAnimationRegistry(), nullptr);
  // The next GetResources builds a new, empty registry and registers it as the animation registry.
  const auto second = GF::HGENS::GetResources();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->GetModuleCount(), 0);
  EXPECT_EQ(GF::GetAnimationRegistry(), second.Get());
  // Unloaded again so no registry outlives the test.
  second->Unload();
}

}  // namespace
