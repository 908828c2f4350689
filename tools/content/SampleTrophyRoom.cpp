/*
 * Builds the trophy room's sample content. It provides the room's texts, its two generated sounds
 * and a particle burst for a new outfit. It also makes a resource script for the 'Ginger_room'
 * module, whose {souvenirs} mark gets one place per souvenir. The souvenirs in kSampleSouvenirs
 * link three things in turn: their shelf places in the script, their library objects, and their
 * upgrade-table entries. The i-th souvenir goes to the i-th souvenir level of the stage plan. The
 * room also gets its own stage, "other", and a level, "other_1", that fixes where the cook stands.
 */
#include "tools/content/SampleTrophyRoom.h"

#include <iterator>

#include "framework/engine/particles/ParticleFile.h"
#include "game/data/SoundId.h"
#include "tools/content/SampleArt.h"
#include "tools/content/SampleHelpers.h"
#include "tools/content/SampleStagePlan.h"

namespace {

const std::vector<SampleText> kTexts = {
    {"item_exit", u"Back"},
    {"UPG_default_dress", u"Ginger's everyday whites"},
    {"UPG_Bonus_Points_room", u"The pink jacket"},
    {"UPG_Makes_Ginger_faster_room", u"The sky-blue jacket"},
    {"UPG_Judge_pateince_room", u"The green jacket"},
    {"UPG_Gives_possibility_to_earn_bonuses_7_room", u"The lavender jacket"},
    {"UPG_Bonus_Points_2_room", u"The lemon jacket"},
    {"UPG_Makes_Ginger_faster_2_room", u"The mint jacket"},
    {"UPG_Judge_pateince_2_room", u"The coral jacket"},
    {"UPG_Gives_possibility_to_earn_bonuses_7_2_room", u"The tangerine jacket"},
    {"UPG_Bonus_Points_3_room", u"The cocoa jacket"},
    {"UPG_Makes_Ginger_faster_3_room", u"The berry jacket"},
    {"golden_whisk_room", u"The golden whisk"},
    {"star_plate_room", u"The star plate"},
    {"copper_whisk_room", u"The copper whisk"},
    {"ruby_plate_room", u"The ruby plate"},
    {"not_enable_souvenir", u"Win it in {0}, level {1}"},
    {"not_enable_outfi", u"Win it in {0}, level {1}"},
    {"cup_place_1", u"- first place!"},
    {"cup_place_2", u"- second place"},
    {"cup_place_3", u"- third place"},
};

// The room's sounds by their numbers, and their tones.
struct RoomSound {
  // Both the sound's table name and its file name, Sound/<name>.ogg.
  const char* name;
  // Key of the sound in SoundNameTable.
  std::int32_t number;
  // The tone's start and end pitch and its length, passed unchanged to EncodeSampleTone.
  double startHz, endHz, seconds;
};
const RoomSound kSounds[] = {
    {"room_hover", SoundId::RoomHover, 880.0, 990.0, 0.08},    // a light tick over an outfit
    {"room_change", SoundId::RoomChange, 330.0, 660.0, 0.45},  // the curtain's swish
};

// Art sprites are named {art:name} with their hot spots {hot:name}; offsets are from the
// middle of the screen. The wardrobe's rails run at y 74 and 254, the cabinet's shelves'
// tops at y 170, 292 and 404, the changing corner's rail at y 296 from x 344 to 516.
const char* const kScript = R"(
// The trophy room: the wardrobe, the changing corner, the cabinet of cups and souvenirs.

// A wardrobe place: the arch behind the outfit and the outfit's place in front of it.
// "_over" lights and lifts it, "_up" and "_leave" rest, "_disabled" fades it away as its
// outfit goes to the cook.
void RoomDressButton(CResourceReader@ r) {
  r.CreateAnimationData('dres_button');
  r.AddNamedPart('all', 0, 100, 1);
  r.AddNamedPart('_up', 0, 100, 1);
  r.AddNamedPart('_leave', 0, 100, 1);
  r.AddNamedPart('_over', 100, 200, 1);
  r.AddNamedPart('_disabled', 200, 400, 1);
  r.CreateSpriteObjectData('frame');
  r.AddSpriteIDResource({art:room_frame_plain}, 100);
  r.AddSpriteIDResource({art:room_frame_glow}, 100);
  r.AddSpriteIDResource({art:room_frame_plain}, 200);
  r.AddHotspot(5000, 5000, 0, 400);
  RoomButtonLook(r);
  r.AddLayer(0, 400);
  r.CreateSpriteObjectData('-place');
  r.AddOffset(0, -16, 0, 400);
  RoomButtonLook(r);
  r.AddLayer(1, 400);
}

void RoomButtonLook(CResourceReader@ r) {
  r.AddZoom(100, 100, 0, 100);
  r.AddZoom(106, 106, 0, 100);
  r.AddZoom(100, 100, 0, 200);
  r.AddOpaque(255, 0, 200);
  r.AddOpaque(255, 1, 200);
  r.AddOpaque(0, 0, 0);
}

// A souvenir: "_part_1" (and "all") won, "_part_2" not yet; the button looks of the new
// award's screen, which shows it as its item, the same.
void RoomSouvenir(CResourceReader@ r, const string &in name, int won, int grey) {
  r.CreateAnimationData(name);
  r.AddNamedPart('all', 0, 100, 1);
  r.AddNamedPart('_part_1', 0, 100, 1);
  r.AddNamedPart('_part_2', 100, 200, 1);
  r.AddNamedPart('_up', 0, 100, 1);
  r.AddNamedPart('_leave', 0, 100, 1);
  r.AddNamedPart('_over', 0, 100, 1);
  r.AddNamedPart('_down', 0, 100, 1);
  r.AddNamedPart('_disabled', 100, 200, 1);
  r.CreateSpriteObjectData('souvenir');
  r.AddSpriteIDResource(won, 100);
  r.AddSpriteIDResource(grey, 100);
  r.AddHotspot(5000, 5000, 0, 200);
  r.AddOpaque(255, 0, 200);
  r.AddZoom(100, 100, 0, 200);
  r.AddLayer(0, 200);
}

// A curtain half, hanging from its rings at (x, 0) down to the floor and gathered toward
// them (hx: 0 on the left, 10000 on the right) while open: closed at the middle of the run.
void RoomDrape(CResourceReader@ r, const string &in name, int sprite, int hx, int x) {
  r.CreateSpriteObjectData(name);
  r.AddSpriteIDResource(sprite, 1000);
  r.AddHotspot(hx, 0, 0, 1000);
  r.AddOffset(x, 0, 0, 1000);
  r.AddZoom(30, 106, 1, 450);
  r.AddZoom(100, 106, 0, 100);
  r.AddZoom(100, 106, 1, 450);
  r.AddZoom(30, 106, 0, 0);
  r.AddLayer(0, 1000);
}

void RoomCurtain(CResourceReader@ r) {
  r.CreateAnimationData('shtora');
  r.AddNamedPart('all', 0, 1000, 1);
  RoomDrape(r, 'left', {art:room_pieces_left}, 0, -86);
  RoomDrape(r, 'right', {art:room_pieces_right}, 10000, 86);
}

// A place that hosts what the screen puts there, at a zoom.
void RoomPlace(CResourceReader@ r, const string &in name, int x, int y, int zoom) {
  r.CreateSpriteObjectData(name);
  r.AddOffset(x, y, 0, 1800);
  r.AddZoom(zoom, zoom, 0, 1800);
  r.AddLayer(10, 1800);
}

void RoomLayout(CResourceReader@ r) {
  r.CreateAnimationData('room');
  ShowIdleHide(r, 400, 1000, 400);
  KhSprite(r, 'backdrop', {art:trophy_room}, 0, 0, 0, 1800);
  for (int n = 0; n < 6; ++n)
    RoomPlace(r, '_dres_place_' + (n + 1), -322 + 99 * (n % 3), n < 3 ? -158 : 22, 90);
  for (int n = 0; n < 7; ++n)
    RoomPlace(r, 'cubok_place_' + (n + 1), n < 4 ? 153 + 63 * n : 185 + 63 * (n - 4),
              n < 4 ? -165 : -43, 60);
{souvenirs}  KhPlace(r, '_shtora', 'Ginger_room', 'shtora', 30, -4, 0, 1800);
  KhPlace(r, '_baloon', 'interfaces', 'lili_baloon_podkladka', 30, -60, 40, 1800);
  KhPlace(r, '_item_exit', 'interfaces', 'fw_button', -300, 262, 30, 1800);
  KhPlace(r, '_item_cookbook', 'interfaces', 'fw_button', -120, 262, 30, 1800);
}

void TrophyRoom(CResourceReader@ r) {
  r.CreateModule('Ginger_room');
  RoomDressButton(r);
  RoomSouvenir(r, 'golden_whisk', {art:souvenirs_whisk}, {art:souvenirs_whisk_grey});
  RoomSouvenir(r, 'star_plate', {art:souvenirs_plate}, {art:souvenirs_plate_grey});
  RoomSouvenir(r, 'copper_whisk', {art:souvenirs_whisk_copper}, {art:souvenirs_whisk_grey});
  RoomSouvenir(r, 'ruby_plate', {art:souvenirs_plate_ruby}, {art:souvenirs_plate_grey});
  RoomCurtain(r);
  RoomLayout(r);
}
)";

// Where each sample souvenir stands on the cabinet's lowest shelf, a little smaller than a
// cup, four in a row.
constexpr int kSouvenirX[] = {152, 216, 280, 344};
// All souvenirs share this y and take their x from kSouvenirX, which has four slots.
// kSampleSouvenirs must therefore hold at most four names.
constexpr int kSouvenirY = 64;

// Pink and gold stars bursting out of a new outfit's place and drifting down as they fade.
GF::HGENS::ParticleFile DressSparkles() {
  // Builds the file's parameters one by one; the fields not set here keep the ParticleFile's
  // defaults.
  GF::HGENS::ParticleFile file;
  auto& p = file.params;
  p.velocityMatrix[0] = p.velocityMatrix[4] = 0.97f;
  p.velocityMatrix[5] = 0.8f;  // a light gravity
  p.blendMode = 2;
  p.startVelocityY = -60.0f;
  p.spreadX = p.spreadY = 360.0f;
  p.spreadShape = 1;
  // Each particle lives between 0.9 and 1.5 seconds.
  p.lifeMin = 0.9f;
  p.lifeMax = 1.5f;
  p.spawnShape = 1;
  p.spawnHalfWidth = 40.0f;
  p.spawnHalfHeight = 50.0f;
  // Particles start 14 to 24 in size and shrink toward 4.
  p.startSizeMin = 14.0f;
  p.startSizeMax = 24.0f;
  p.endSize = 4.0f;
  p.colorVariation = 0.3f;
  // Colour runs from gold (255, 212, 90) to pink (247, 161, 181), with alpha falling from 255 to 0
  // so each particle fades out.
  p.startRed = 255.0f;
  p.startGreen = 212.0f;
  p.startBlue = 90.0f;
  p.startAlpha = 255.0f;
  p.endRed = 247.0f;
  p.endGreen = 161.0f;
  p.endBlue = 181.0f;
  p.endAlpha = 0.0f;
  p.emissionRate = 90.0f;
  return file;
}

}  // namespace

// Returns the file's static list; SampleTexts appends it last.
const std::vector<SampleText>& TrophyRoomTexts() {
  return kTexts;
}

// Fills {souvenirs} first, then FillArtSprites resolves the {art:}/{hot:} names against the
// sprites in `before`.
std::string MakeTrophyRoomScript(const std::string& before) {
  std::string script = kScript;
  std::string souvenirs;
  // Each souvenir gets a line of the form "  RoomPlace(r, '_<name>', x, 64, 56);" with a zoom of
  // 56. Example: the first souvenir stands at x 152, the fourth at 344.
  for (std::size_t i = 0; i < std::size(kSampleSouvenirs); ++i)
    souvenirs += "  RoomPlace(r, '_" + std::string(kSampleSouvenirs[i]) + "', " +
                 std::to_string(kSouvenirX[i]) + ", " + std::to_string(kSouvenirY) + ", 56);\n";
  const std::string mark = "{souvenirs}";
  // The template holds the mark once, and only its first occurrence is replaced. If the mark were
  // missing, find would return npos and replace would throw std::out_of_range.
  script.replace(script.find(mark), mark.size(), souvenirs);
  FillArtSprites(script, before);
  return script;
}

// Keyed by sound number, so a repeated number keeps only the last entry.
void AddTrophyRoomSounds(GameData& data) {
  for (const RoomSound& sound : kSounds)
    data.SoundNameTable[sound.number] = {sound.name, sound.number};
}

// Each object carries only its key, and a key already in the library is overwritten.
void AddTrophyRoomObjects(LibraryData& library) {
  auto add = [&library](const std::string& key) {
    ObjectDescription object;
    object.Key = key;
    library.Objects[key] = object;
  };
  for (const char* souvenir : kSampleSouvenirs) add("Ginger_room." + std::string(souvenir));
  // Three places for seven stages give 21 cup keys, from main_menu.cup_1_1 to main_menu.cup_3_7.
  for (int place = 1; place <= 3; ++place)
    for (int stage = 1; stage <= kSampleLastStage; ++stage)
      add("main_menu.cup_" + std::to_string(place) + "_" + std::to_string(stage));
}

void AddTrophyRoomLevels(LevelsData& levels) {
  // A souvenir on each souvenir level of the stage plan, in play order.
  const std::vector<SampleLevel> places = SampleAwardLevels(SampleAward::Souvenir);
  for (std::size_t i = 0; i < std::size(kSampleSouvenirs); ++i) {
    // at() throws std::out_of_range if the plan has fewer souvenir levels than there are
    // souvenirs.
    const auto [stage, number] = places.at(i);
    // Per SampleLevelIndex, a souvenir level's index lies in the band from 24. The first souvenir
    // level gets 24, the next 25, and so on. The entry is stored under that index, which the entry
    // also repeats.
    const std::int32_t index = SampleLevelIndex(stage, number);
    levels.UpgradeTable[index] = {number, stage, kSampleSouvenirs[i],
                                  0,      index, kSampleSouvenirs[i]};
  }
  // The cook stands on the floor's back left corner: in the changing corner, on the rug. Its
  // stage, as the bonus levels' types, is none of the map's.
  levels.StageTable["other"] = {0, 1, 0, "other"};
  LevelDescription room;
  room.LevelKey = "other_1";
  room.StageKey = "other";
  // Every obstacle slot, ObstacleCount of them, is set to false, so the level has no obstacles.
  room.Obstacles.assign(LevelDescription::ObstacleCount, false);
  // The four corners of an 80 x 30 rectangle, x 425 to 505 and y 560 to 590.
  room.FloorPoints = {{425.0f, 560.0f}, {505.0f, 560.0f}, {425.0f, 590.0f}, {505.0f, 590.0f}};
  room.ServingCell = {8, 8};
  levels.LevelTable[room.LevelKey] = room;
}

// Writes the sparkle particle file and one tone per room sound, for example room_hover rising from
// 880 to 990 Hz over 0.08 s. Every write is attempted, and the result is true only if all of them
// succeeded.
bool WriteTrophyRoomFiles(const std::filesystem::path& outDir) {
  bool ok = WriteContentFile(outDir, "Particle/new_dress_room.fgp", DressSparkles().Write());
  for (const RoomSound& s : kSounds)
    ok = WriteContentFile(outDir, std::string("Sound/") + s.name + ".ogg",
                          EncodeSampleTone(s.startHz, s.endHz, s.seconds)) &&
         ok;
  return ok;
}
