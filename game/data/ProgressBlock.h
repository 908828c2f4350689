#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/COutputStream.h"
#include "framework/core/CStreamReader.h"
#include "game/data/DataFileFormat.h"

// A player's results in one level.
struct LevelRecord {
  float Number1 = 0.0f;
  std::int32_t BestPlace = 0;  // 0 = none yet; 1 = first
  bool Flag = false;
  float Number2 = 0.0f;
  std::map<std::int32_t, float> Scores;  // competitor id -> points; id 6 is the player

  bool operator==(const LevelRecord&) const = default;
};

// A player's results in one stage.
struct StageRecord {
  std::vector<std::int32_t> UpgradeIds;
  std::map<std::string, std::string> Items;
  std::string Text;
  std::int32_t Upgrade = 0;

  bool operator==(const StageRecord&) const = default;
};

struct PlayerProfile {
  std::string LastGrantedItem;
  std::vector<std::string> UpgradeNames;
  std::map<std::string, bool> Flags;
  std::map<std::int32_t, std::int32_t> TipCounts;
  std::map<std::string, LevelRecord> LevelRecords;
  std::map<std::int32_t, float> Floats;
  std::map<std::int32_t, std::string> Strings;
  std::wstring Name;
  std::map<std::string, bool> Unlocked;
  std::vector<std::string> ExtraNames;
  std::string StageKey;
  std::vector<std::int32_t> StageValues;
  std::map<std::string, StageRecord> StageRecords;

  bool operator==(const PlayerProfile&) const = default;

  // The names the screens give the fields: the recipes the last level added to the cook
  // book, in order.
  std::vector<std::string>& NewRecipes() { return ExtraNames; }
};

// Every profile with the current player and the score list: the default block of
// "gamedata.bin" and the saved block of the settings file share this format.
struct ProgressBlock {
  std::int32_t Version = 0;
  std::wstring CurrentPlayer;
  std::map<std::wstring, PlayerProfile> Players;
  std::vector<std::pair<std::string, float>> Scores;

  bool operator==(const ProgressBlock&) const = default;
};

template <typename IO, FieldsOf<LevelRecord> Record>
void Fields(IO& io, Record& record) {
  io(record.Number1);
  io(record.BestPlace);
  io(record.Flag);
  io(record.Number2);
  io.Map(record.Scores);
}

template <typename IO, FieldsOf<StageRecord> Record>
void Fields(IO& io, Record& record) {
  io.List(record.UpgradeIds);
  io.Map(record.Items);
  io(record.Text);
  io(record.Upgrade);
}

template <typename IO, FieldsOf<PlayerProfile> Profile>
void Fields(IO& io, Profile& profile) {
  io(profile.LastGrantedItem);
  io.List(profile.UpgradeNames);
  io.Map(profile.Flags);
  io.Map(profile.TipCounts);
  io.Map(profile.LevelRecords);
  io.Map(profile.Floats);
  io.Map(profile.Strings);
  io(profile.Name);
  io.Map(profile.Unlocked);
  io.List(profile.ExtraNames);
  io(profile.StageKey);
  io.List(profile.StageValues);
  io.Map(profile.StageRecords);
}

// Players are stored under their Name.
template <typename IO, FieldsOf<ProgressBlock> Block>
void Fields(IO& io, Block& block) {
  io(block.Version);
  io(block.CurrentPlayer);
  io.Keyed(block.Players, &PlayerProfile::Name);
  io.List(block.Scores);
}

// A whole block, as the settings file keeps it.
void ReadProgressBlock(GF::CStreamReader& in, ProgressBlock& block);
void WriteProgressBlock(GF::COutputStream& out, const ProgressBlock& block);
