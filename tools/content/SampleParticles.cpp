/*
 * Builds the sample particle effects, writes each one as a file, writes the dot texture they draw
 * with, and writes the script part that loads that texture. Each MakeSample* function starts from
 * a default ParticleFile and sets only the parameters it needs. WriteSampleParticles serialises
 * each with Write() into a Particle/ file. MakeParticleResourceScript numbers its texture and
 * sprite by counting the calls already in the script it is given. WriteSampleParticles finds the
 * same texture number again by searching the whole script for kTextureCall, so both depend on that
 * one string.
 */
#include "tools/content/SampleParticles.h"

#include "tools/content/SampleHelpers.h"

using GF::HGENS::ParticleFile;

namespace {

// Side of the square dot picture in pixels. It serves both the art sheet and the sprite rectangle
// (0, 0, 32, 32) in the script, so the sprite covers the whole texture.
constexpr int kDotSize = 32;
// The exact text emitted into the script and later searched for in it. WriteSampleParticles counts
// the AddTexture calls before its first match to number the texture, so both uses must share this
// constant.
constexpr const char* kTextureCall = "r.AddTexture('particles')";

}  // namespace

// Built once on the first call and returned by reference: the 'particles' sheet from
// particle_dot.svg, kDotSize square.
const ArtSheet& ParticleDotSheet() {
  static const ArtSheet sheet = {"particles", "particle_dot.svg", kDotSize, kDotSize};
  return sheet;
}

// Sparks start upward at 120 px/s, spread 160 by 120, and live 0.5 to 0.9 s. They shrink from
// 10-14 px to 3 px, turn from pale yellow to orange and fade to alpha 0. This effect is written
// three times: as spark_burst.fgp and as the two bonus files.
ParticleFile MakeSampleSparkBurst() {
  ParticleFile file;
  auto& p = file.params;
  p.velocityMatrix[5] = 25.0f;  // gravity: +25 px/s every 0.1 s tick
  p.blendMode = 0;              // additive: sparks glow where they cross
  p.bounce = 1.6f;              // loses some speed at each bounce
  p.startVelocityX = 0.0f;
  p.startVelocityY = -120.0f;
  p.spreadX = 160.0f;
  p.spreadY = 120.0f;
  p.spreadShape = 1;
  p.lifeMin = 0.5f;
  p.lifeMax = 0.9f;
  p.spawnShape = 1;
  p.spawnHalfWidth = p.spawnHalfHeight = 4.0f;
  p.startSizeMin = 10.0f;
  p.startSizeMax = 14.0f;
  p.endSize = 3.0f;
  p.colorVariation = 30.0f;
  p.startRed = 255.0f;
  p.startGreen = 220.0f;
  p.startBlue = 120.0f;
  p.startAlpha = 255.0f;
  p.endRed = 255.0f;
  p.endGreen = 90.0f;
  p.endBlue = 10.0f;
  p.endAlpha = 0.0f;
  p.jitterX = 10.0f;
  p.emissionRate = 240.0f;
  file.segments.push_back({-80.0f, 40.0f, 80.0f, 40.0f, 0.0f, -1.0f});
  return file;
}

// A grey puff rising at 40 px/s. Over 1.5 to 2.5 s it swells from 16-24 px to 64 px and lightens
// from 160 to 210 while fading out. It is the only effect here with keys. Its bytes are also
// written as Particle/1.PSI, the file the script's particle system names.
ParticleFile MakeSampleSmokePuff() {
  ParticleFile file;
  auto& p = file.params;
  p.velocityMatrix[0] = p.velocityMatrix[4] = 0.95f;  // slowing down
  p.startVelocityX = 0.0f;
  p.startVelocityY = -40.0f;
  p.spreadX = 20.0f;
  p.spreadY = 10.0f;
  p.lifeMin = 1.5f;
  p.lifeMax = 2.5f;
  p.spawnShape = 1;
  p.spawnHalfWidth = 10.0f;
  p.spawnHalfHeight = 5.0f;
  p.startSizeMin = 16.0f;
  p.startSizeMax = 24.0f;
  p.endSize = 64.0f;
  p.sizeJitter = 1.0f;
  p.startRed = p.startGreen = p.startBlue = 160.0f;
  p.startAlpha = 180.0f;
  p.endRed = p.endGreen = p.endBlue = 210.0f;
  p.endAlpha = 0.0f;
  p.emissionRate = 30.0f;
  // Key 0 follows the emitter; after half a second the puff drifts right.
  file.keys.push_back({});
  file.keys.push_back({0.0f, 0.0f, 0.5f, 0.0f, -40.0f});
  file.keys.push_back({0.0f, 0.0f, 2.0f, 20.0f, -25.0f});
  return file;
}

// The spawn area is 80 by 8 px (twice the half sizes 40 and 4), so the flames start along a flat
// strip. They rise at 90 px/s and live 0.6 to 1.0 s.
ParticleFile MakeSampleFireBig() {
  ParticleFile file;
  auto& p = file.params;
  p.velocityMatrix[0] = 0.9f;  // the flames draw together as they rise
  p.blendMode = 0;             // additive: the tongues glow where they overlap
  p.startVelocityX = 0.0f;
  p.startVelocityY = -90.0f;
  p.spreadX = 30.0f;
  p.spreadY = 30.0f;
  p.lifeMin = 0.6f;
  p.lifeMax = 1.0f;
  p.spawnHalfWidth = 40.0f;
  p.spawnHalfHeight = 4.0f;
  p.startSizeMin = 20.0f;
  p.startSizeMax = 28.0f;
  p.endSize = 6.0f;
  p.colorVariation = 20.0f;
  p.startRed = 255.0f;
  p.startGreen = 200.0f;
  p.startBlue = 60.0f;
  p.startAlpha = 220.0f;
  p.endRed = 230.0f;
  p.endGreen = 50.0f;
  p.endBlue = 10.0f;
  p.endAlpha = 0.0f;
  p.jitterX = 20.0f;
  p.emissionRate = 80.0f;
  return file;
}

// There is no start speed, only a spread of 360 on both axes. Its lives of 0.25 to 0.45 s are
// among the shortest here. Written as get_object.fgp.
ParticleFile MakeSampleFetchTrail() {
  ParticleFile file;
  auto& p = file.params;
  p.blendMode = 0;  // additive: the trail glows where the sparks cross
  p.startVelocityX = 0.0f;
  p.startVelocityY = 0.0f;
  p.spreadX = p.spreadY = 360.0f;
  p.spreadShape = 1;
  p.lifeMin = 0.25f;
  p.lifeMax = 0.45f;
  p.spawnHalfWidth = p.spawnHalfHeight = 6.0f;
  p.startSizeMin = 10.0f;
  p.startSizeMax = 16.0f;
  p.endSize = 2.0f;
  p.startRed = 255.0f;
  p.startGreen = 250.0f;
  p.startBlue = 200.0f;
  p.startAlpha = 230.0f;
  p.endRed = 255.0f;
  p.endGreen = 190.0f;
  p.endBlue = 70.0f;
  p.endAlpha = 0.0f;
  p.emissionRate = 90.0f;
  return file;
}

// The halo of hint.fgp. It spawns over 72 by 60 px, drifts up at 20 px/s and emits 60 per second.
ParticleFile MakeSampleHintSparkle() {
  ParticleFile file;
  auto& p = file.params;
  p.blendMode = 0;  // additive: a soft golden halo
  p.startVelocityX = 0.0f;
  p.startVelocityY = -20.0f;
  p.spreadX = p.spreadY = 360.0f;
  p.spreadShape = 1;
  p.lifeMin = 0.4f;
  p.lifeMax = 0.8f;
  p.spawnShape = 1;
  p.spawnHalfWidth = 36.0f;
  p.spawnHalfHeight = 30.0f;
  p.startSizeMin = 8.0f;
  p.startSizeMax = 14.0f;
  p.endSize = 2.0f;
  p.startRed = 255.0f;
  p.startGreen = 245.0f;
  p.startBlue = 170.0f;
  p.startAlpha = 230.0f;
  p.endRed = 255.0f;
  p.endGreen = 200.0f;
  p.endBlue = 60.0f;
  p.endAlpha = 0.0f;
  p.emissionRate = 60.0f;
  return file;
}

// hint_icon.fgp. The burst starts upward at 90 px/s with the same kind of pull as the spark burst
// (30 here against 25). Its 120 per second makes it twice as dense as the sparkle.
ParticleFile MakeSampleHintIconBurst() {
  ParticleFile file;
  auto& p = file.params;
  p.velocityMatrix[5] = 30.0f;  // they fall back a little
  p.blendMode = 0;              // additive: a golden flash
  p.startVelocityY = -90.0f;
  p.spreadX = p.spreadY = 360.0f;
  p.spreadShape = 1;
  p.lifeMin = 0.4f;
  p.lifeMax = 0.7f;
  p.spawnShape = 1;
  p.spawnHalfWidth = p.spawnHalfHeight = 4.0f;
  p.startSizeMin = 10.0f;
  p.startSizeMax = 16.0f;
  p.endSize = 3.0f;
  p.startRed = 255.0f;
  p.startGreen = 230.0f;
  p.startBlue = 120.0f;
  p.startAlpha = 255.0f;
  p.endRed = 245.0f;
  p.endGreen = 155.0f;
  p.endBlue = 60.0f;
  p.endAlpha = 0.0f;
  p.emissionRate = 120.0f;
  return file;
}

// hint_icon_2.fgp, the sparsest of the hint effects at 40 per second. The glints start pure white
// and end a warm white (255, 245, 200) at alpha 0.
ParticleFile MakeSampleHintIconGlints() {
  ParticleFile file;
  auto& p = file.params;
  p.blendMode = 0;  // additive: white glints
  p.startVelocityY = -15.0f;
  p.spreadX = p.spreadY = 360.0f;
  p.spreadShape = 1;
  p.lifeMin = 0.6f;
  p.lifeMax = 1.0f;
  p.spawnShape = 1;
  p.spawnHalfWidth = 24.0f;
  p.spawnHalfHeight = 14.0f;
  p.startSizeMin = 6.0f;
  p.startSizeMax = 12.0f;
  p.endSize = 1.0f;
  p.startRed = p.startGreen = p.startBlue = 255.0f;
  p.startAlpha = 240.0f;
  p.endRed = 255.0f;
  p.endGreen = 245.0f;
  p.endBlue = 200.0f;
  p.endAlpha = 0.0f;
  p.emissionRate = 40.0f;
  return file;
}

// fog_plate.fgp. Particles start moving right at 12 px/s and up at 30 px/s while slowing. They
// swell from 14-20 px to 44 px and fade out within 0.8 to 1.4 s.
ParticleFile MakeSampleFogPlate() {
  ParticleFile file;
  auto& p = file.params;
  p.velocityMatrix[0] = p.velocityMatrix[4] = 0.96f;  // slowing down
  p.startVelocityX = 12.0f;
  p.startVelocityY = -30.0f;
  p.spreadX = 16.0f;
  p.spreadY = 8.0f;
  p.lifeMin = 0.8f;
  p.lifeMax = 1.4f;
  p.spawnShape = 1;
  p.spawnHalfWidth = 10.0f;
  p.spawnHalfHeight = 4.0f;
  p.startSizeMin = 14.0f;
  p.startSizeMax = 20.0f;
  p.endSize = 44.0f;
  p.startRed = p.startGreen = 255.0f;
  p.startBlue = 245.0f;
  p.startAlpha = 190.0f;
  p.endRed = p.endGreen = p.endBlue = 255.0f;
  p.endAlpha = 0.0f;
  p.emissionRate = 24.0f;
  return file;
}

// electric_stove_4.fgp. The sparks are short-lived (0.2 to 0.4 s) and go from a pale blue to a
// deeper blue. They spawn over a 60 by 12 px strip at 120 per second.
ParticleFile MakeSampleStoveSparks() {
  ParticleFile file;
  auto& p = file.params;
  p.blendMode = 0;  // additive: blue-white crackle over the hot plate
  p.startVelocityX = 0.0f;
  p.startVelocityY = -60.0f;
  p.spreadX = 90.0f;
  p.spreadY = 40.0f;
  p.spreadShape = 1;
  p.lifeMin = 0.2f;
  p.lifeMax = 0.4f;
  p.spawnShape = 1;
  p.spawnHalfWidth = 30.0f;
  p.spawnHalfHeight = 6.0f;
  p.startSizeMin = 6.0f;
  p.startSizeMax = 10.0f;
  p.endSize = 2.0f;
  p.startRed = 200.0f;
  p.startGreen = 230.0f;
  p.startBlue = 255.0f;
  p.startAlpha = 255.0f;
  p.endRed = 80.0f;
  p.endGreen = 140.0f;
  p.endBlue = 255.0f;
  p.endAlpha = 0.0f;
  p.jitterX = 12.0f;
  p.emissionRate = 120.0f;
  return file;
}

// Both numbers are counts of calls already in `before`, and this part adds one of each. For
// example, with three AddTexture calls before it, the particle texture is written as number 3 and
// its sprite info names texture 3. The 'glow' animation lasts 2000 ms; its particle commands take
// 1500 + 500 of that, and its particle ID line names Particle\1.PSI.
std::string MakeParticleResourceScript(const std::string& before) {
  const std::string texture = std::to_string(CountScriptCalls(before, "r.AddTexture("));
  const std::string sprite = std::to_string(CountScriptCalls(before, "r.AddHGESpriteInfo("));
  return R"(
// Particles: the dot texture the effects draw with, and a script particle system.
void Particles(CResourceReader@ r) {
  )" + std::string(kTextureCall) +
         ";  // Texture\\" + texture + R"(
  r.AddHGESpriteInfo('particle_dot', )" +
         texture + ", 0, 0, " + std::to_string(kDotSize) + ", " + std::to_string(kDotSize) +
         ");  // sprite " + sprite + R"(
  r.CreateModule('effects');
  r.CreateAnimationData('glow');
  r.AddNamedPart('all', 0, 2000, 0);
  r.CreateParticleSystem('');
  r.AddParticleID(1, 2000);  // Particle\1.PSI
  r.AddParticleIDSprite()" +
         sprite + R"(, 2000);
  r.AddParticleCommand(1, 1500);
  r.AddParticleCommand(2, 500);
  r.AddOffset(400, 300, 0, 2000);
  r.AddLayer(50, 2000);
}
)";
}

// Every file is attempted, even after a failure: each WriteContentFile call comes before `&& ok`,
// so a false ok never skips a write. The result is true only if all of them succeed.
bool WriteSampleParticles(const std::filesystem::path& outDir) {
  // Built and serialised once, because the same bytes go to smoke_puff.fgp and to 1.PSI.
  const auto puff = MakeSampleSmokePuff().Write();
  bool ok = WriteContentFile(outDir, "Particle/spark_burst.fgp", MakeSampleSparkBurst().Write());
  ok = WriteContentFile(outDir, "Particle/smoke_puff.fgp", puff) && ok;
  ok = WriteContentFile(outDir, "Particle/fire_big.fgp", MakeSampleFireBig().Write()) && ok;
  ok = WriteContentFile(outDir, "Particle/get_object.fgp", MakeSampleFetchTrail().Write()) && ok;
  ok = WriteContentFile(outDir, "Particle/hint.fgp", MakeSampleHintSparkle().Write()) && ok;
  ok = WriteContentFile(outDir, "Particle/hint_icon.fgp", MakeSampleHintIconBurst().Write()) && ok;
  ok = WriteContentFile(outDir, "Particle/hint_icon_2.fgp", MakeSampleHintIconGlints().Write()) &&
       ok;
  ok = WriteContentFile(outDir, "Particle/fog_plate.fgp", MakeSampleFogPlate().Write()) && ok;
  ok = WriteContentFile(outDir, "Particle/electric_stove_4.fgp", MakeSampleStoveSparks().Write()) &&
       ok;
  // The file the script's AddParticleID(1, ...) names, with the smoke puff's bytes.
  ok = WriteContentFile(outDir, "Particle/1.PSI", puff) && ok;
  // The bonus levels' start: the same burst of sparks.
  ok = WriteContentFile(outDir, "Particle/bonus_place_in_1.fgp", MakeSampleSparkBurst().Write()) &&
       ok;
  ok = WriteContentFile(outDir, "Particle/bonus_pidkladka.fgp", MakeSampleSparkBurst().Write()) &&
       ok;
  // The texture's number is its place among the script's textures.
  const std::string script = MakeResourceScript();
  // The full script is rebuilt so the texture gets the same number the script gave it: the count
  // of AddTexture calls before kTextureCall.
  const auto at = script.find(kTextureCall);
  // If the script holds no particle texture call, no texture is written and only the particle
  // files' result is returned.
  if (at == std::string::npos) return ok;
  const int texture = CountScriptCalls(script.substr(0, at), "r.AddTexture(");
  // The texture is written even if an earlier file failed, and its result is combined with ok.
  return WriteArtTexture(outDir, texture, ParticleDotSheet()) && ok;
}
