/*
 * Produces the power-up bonuses' sample content: the resource-script part with their banners, the
 * ice and chain overlays and the pictures of drawn bonuses, the five banner texts, and on disk a
 * chime for each bonus record plus the particle files for the working devices and the cook.
 * MakePowerBonusesScript must be given the whole script built before it, because it numbers its
 * text infos after the AddTextInfo calls found there and fills its {art:...} sprites against that
 * text. WritePowerBonusFiles is separate from the script and returns false if any one file fails,
 * though it still tries to write every file.
 */
#include "tools/content/SamplePowerBonuses.h"

#include "framework/engine/particles/ParticleFile.h"
#include "tools/content/SampleArt.h"
#include "tools/content/SampleContent.h"
#include "tools/content/SampleHelpers.h"

using GF::HGENS::ParticleFile;

namespace {

// Key and text pairs; each key is the one a kTextInfos row names in its last field, so each banner
// shows the text listed here.
const std::vector<SampleText> kTexts = {
    {"pb_bonus_1", u"Time freeze!"},   {"pb_bonus_2", u"Quick cook!"},
    {"pb_bonus_3", u"Patience lock!"}, {"pb_bonus_4", u"Helping hand!"},
    {"pb_bonus_5", u"Double tips!"},
};

// Each row gives a text info's name, its font (1, the second font the script adds, 'ink'), flags
// 0x41 whose low nibble 1 is the alignment, and the kTexts key of its text; a row's place in the
// list decides its number.
const SampleTextInfo kTextInfos[] = {
    {"pb_bonus_1", 1, 0x41, "pb_bonus_1"}, {"pb_bonus_2", 1, 0x41, "pb_bonus_2"},
    {"pb_bonus_3", 1, 0x41, "pb_bonus_3"}, {"pb_bonus_4", 1, 0x41, "pb_bonus_4"},
    {"pb_bonus_5", 1, 0x41, "pb_bonus_5"},
};

// {textinfos} becomes the AddTextInfo lines, each {t:name} becomes that info's number, and
// FillArtSprites fills the {art:name} marks. Hot spots are in ten-thousandths, so 5000 is the
// middle and the chain's 625 is a sixteenth of the way in from its left edge. With PbShowHide's
// show 400 and hide 500, the parts run 0-400, 400-1400 and 1400-1900, and the zoom goes 160, 100,
// 100 and then 130 percent. For the chain's 70 x 48, integer division gives 112 x 76 at the start
// and 91 x 62 at the end.
const char* const kScript = R"(
// The power-up bonuses: banners, the ice on the level clock, the chain on a patience bar and
// the pictures a random bonus shows once drawn.
void PowerBonusTexts(CResourceReader@ r) {
{textinfos}}

// Fades in as it settles from a larger size over `show` ms to `width` x `height` percent,
// stays, and fades out growing over `hide` ms.
void PbShowHide(CResourceReader@ r, const string &in name, int sprite, int hx, int width,
                int height, int show, int hide) {
  r.CreateAnimationData(name);
  r.AddNamedPart('_show', 0, show, 1);
  r.AddNamedPart('_idle', show, show + 1000, 0);
  r.AddNamedPart('_hide', show + 1000, show + 1000 + hide, 1);
  r.AddNamedPart('all', 0, show + 1000 + hide, 1);
  KhSpriteAt(r, 'picture', sprite, hx, 5000, 0, 0, 0, show + 1000 + hide);
  r.AddZoom(width * 8 / 5, height * 8 / 5, 1, show);
  r.AddZoom(width, height, 0, 1000);
  r.AddZoom(width, height, 1, hide);
  r.AddZoom(width * 13 / 10, height * 13 / 10, 0, 0);
  KhFade(r, show, 1000, hide);
}

// A drawn bonus's picture on the random icon: it pops over the question mark and stays.
void PbPicture(CResourceReader@ r, const string &in name, int sprite) {
  r.CreateAnimationData(name);
  r.AddNamedPart('_show', 0, 300, 1);
  r.AddNamedPart('all', 0, 300, 1);
  KhSprite(r, 'picture', sprite, 0, 0, 0, 300);
  r.AddZoom(20, 20, 1, 200);
  r.AddZoom(120, 120, 1, 100);
  r.AddZoom(100, 100, 0, 0);
}

void PowerBonusesContent(CResourceReader@ r) {
  PowerBonusTexts(r);
  r.CreateModule('');
  r.CreateAnimationData('bonus_name_1');
  KhBanner(r, 175, 222, 245, {t:pb_bonus_1});
  r.CreateAnimationData('bonus_name_2');
  KhBanner(r, 255, 205, 110, {t:pb_bonus_2});
  r.CreateAnimationData('bonus_name_3');
  KhBanner(r, 245, 160, 145, {t:pb_bonus_3});
  r.CreateAnimationData('bonus_name_4');
  KhBanner(r, 170, 225, 150, {t:pb_bonus_4});
  r.CreateAnimationData('bonus_name_5');
  KhBanner(r, 205, 180, 235, {t:pb_bonus_5});

  r.CreateModule('bonus');
  PbShowHide(r, 'ice', {art:bonus_effects_ice}, 5000, 100, 100, 400, 500);
  PbShowHide(r, 'ice_str', {art:bonus_effects_ice_str}, 5000, 100, 100, 400, 500);
  // From the patience bar's left end across its 80 pixels, the padlock in the middle; flat
  // enough to stay under the order's points and inside its bubble.
  PbShowHide(r, 'chain', {art:bonus_effects_chain}, 625, 70, 48, 300, 400);
  PbPicture(r, 'time_freeze_icon', {art:order_pieces_bonus_time_freeze});
  PbPicture(r, 'cook_time_icon', {art:order_pieces_bonus_cook_time});
  PbPicture(r, 'stop_timer_icon', {art:order_pieces_bonus_stop_timer});
  PbPicture(r, 'quality_icon', {art:order_pieces_bonus_quality});
  PbPicture(r, 'light_icon', {art:order_pieces_bonus_light});
  PbPicture(r, 'random_icon', {art:order_pieces_bonus_random});
}
)";

// A particle colour as three float channels on the 0..255 scale that the start and end colours
// below use.
struct BusyColour {
  float red, green, blue;
};

// Sparkles rising off a working device's top, along a line about its base's middle that the
// bonus moves with the device.
ParticleFile MakeBusyParticle(const BusyColour& start, const BusyColour& end) {
  ParticleFile file;
  auto& p = file.params;
  p.blendMode = 0;  // additive: the sparkles glow over the device
  p.startVelocityX = 0.0f;
  p.startVelocityY = -70.0f;
  p.spreadX = 40.0f;
  p.spreadY = 30.0f;
  p.spreadShape = 1;
  p.lifeMin = 0.5f;
  p.lifeMax = 0.9f;
  p.spawnShape = 3;
  p.spawnHalfWidth = 4.0f;
  p.spawnHalfHeight = 4.0f;
  p.startSizeMin = 10.0f;
  p.startSizeMax = 16.0f;
  p.endSize = 3.0f;
  p.startRed = start.red;
  p.startGreen = start.green;
  p.startBlue = start.blue;
  // Alpha goes from 240 to 0 while size shrinks from 10-16 to 3, so each sparkle fades and
  // dwindles over its 0.5 to 0.9 s life.
  p.startAlpha = 240.0f;
  p.endRed = end.red;
  p.endGreen = end.green;
  p.endBlue = end.blue;
  p.endAlpha = 0.0f;
  p.jitterX = 8.0f;
  p.emissionRate = 50.0f;
  // The single shape is a horizontal segment 60 wide, from x -30 to x 30, at y -70.
  file.shapes.push_back({-30.0f, -70.0f, 30.0f, -70.0f});
  return file;
}

// Quick green and white sparkles about the cook while she hurries.
ParticleFile MakeCookSparkle() {
  // This effect adds no shape. Its spawn area has half-extents of 26 by 44, taller than it is
  // wide, and its sparkles go from pale (230, 255, 210) to green (90, 210, 110) over 0.3 to 0.6 s.
  ParticleFile file;
  auto& p = file.params;
  p.blendMode = 0;
  p.startVelocityX = 0.0f;
  p.startVelocityY = -30.0f;
  p.spreadX = p.spreadY = 60.0f;
  p.spreadShape = 1;
  p.lifeMin = 0.3f;
  p.lifeMax = 0.6f;
  p.spawnShape = 1;
  p.spawnHalfWidth = 26.0f;
  p.spawnHalfHeight = 44.0f;
  p.startSizeMin = 8.0f;
  p.startSizeMax = 14.0f;
  p.endSize = 2.0f;
  p.startRed = 230.0f;
  p.startGreen = 255.0f;
  p.startBlue = 210.0f;
  p.startAlpha = 230.0f;
  p.endRed = 90.0f;
  p.endGreen = 210.0f;
  p.endBlue = 110.0f;
  p.endAlpha = 0.0f;
  p.emissionRate = 40.0f;
  return file;
}

}  // namespace

// Returns the namespace-scope table itself, so the reference stays valid for the rest of the run.
const std::vector<SampleText>& PowerBonusTexts() {
  return kTexts;
}

// Numbering starts at the count of 'r.AddTextInfo(' calls in before: with 40 such calls,
// pb_bonus_1 becomes 40 and pb_bonus_5 becomes 44. An empty string comes back when FillArtSprites
// reports failure, so a caller that appends the result adds nothing.
std::string MakePowerBonusesScript(const std::string& before) {
  std::string script = kScript;
  FillTextInfos(script, CountScriptCalls(before, "r.AddTextInfo("), kTextInfos);
  return FillArtSprites(script, before) ? script : std::string();
}

bool WritePowerBonusFiles(const std::filesystem::path& outDir) {
  bool ok = true;
  // A chime a little higher for every kind.
  for (const auto& [kind, record] : MakeSampleLevelsData().BonusTable) {
    // Kind 0 would give a tone rising from 660 to 990 Hz, and kind 2 one from 880 to 1320 Hz; each
    // lasts 0.45 s and is named after its record.
    const double hz = 660.0 + 110.0 * kind;
    // The write stands before && ok, so a failure earlier does not stop this file from being
    // written.
    ok = WriteContentFile(outDir, "Sound/" + record.Name + ".ogg",
                          EncodeSampleTone(hz, hz * 1.5, 0.45)) &&
         ok;
  }
  // Each device's sparkles run from a start colour to an end colour picked from these; the
  // upgraded mixer starts at gold, the plain mixer's end colour.
  const BusyColour cream{255.0f, 250.0f, 215.0f}, gold{255.0f, 200.0f, 80.0f};
  const BusyColour ember{255.0f, 170.0f, 90.0f}, red{230.0f, 70.0f, 30.0f};
  ok = WriteContentFile(outDir, "Particle/mixer.fgp", MakeBusyParticle(cream, gold).Write()) && ok;
  ok = WriteContentFile(outDir, "Particle/UPG_mixer.fgp", MakeBusyParticle(gold, ember).Write()) &&
       ok;
  ok = WriteContentFile(outDir, "Particle/griddle.fgp", MakeBusyParticle(ember, red).Write()) && ok;
  ok = WriteContentFile(outDir, "Particle/stove.fgp", MakeBusyParticle(gold, red).Write()) && ok;
  const BusyColour steam{235.0f, 245.0f, 255.0f}, sky{126.0f, 200.0f, 227.0f};
  ok =
      WriteContentFile(outDir, "Particle/saucepan.fgp", MakeBusyParticle(steam, sky).Write()) && ok;
  ok =
      WriteContentFile(outDir, "Particle/microwave.fgp", MakeBusyParticle(sky, gold).Write()) && ok;
  return WriteContentFile(outDir, "Particle/lilu.fgp", MakeCookSparkle().Write()) && ok;
}
