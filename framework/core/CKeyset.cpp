/*
 * Turns engine key events into key-index state: a compile-time table maps each engine code to a
 * key index, and Feed updates the key table and fires Pressed or Released through it. KeyIndex and
 * Feed share that table.
 */
#include "framework/core/CKeyset.h"

namespace GF {
namespace {

// Entries left unset stay 0, so every unmapped code falls on key index 0.
constexpr std::array<std::uint8_t, CKeyset::kEngineKeyCount> MakeKeyIndexMap() {
  std::array<std::uint8_t, CKeyset::kEngineKeyCount> map{};
  map[0x01] = CKeyset::kLeftButton;
  map[0x02] = CKeyset::kRightButton;
  map[0x0D] = CKeyset::kEnter;
  map[0x1B] = CKeyset::kEscape;
  map[0x20] = CKeyset::kSpace;
  map[0x25] = CKeyset::kLeftArrow;
  map[0x26] = CKeyset::kUpArrow;
  map[0x27] = CKeyset::kRightArrow;
  map[0x28] = CKeyset::kDownArrow;
  for (int digit = 0; digit <= 9; ++digit)
    map[0x30 + digit] = static_cast<std::uint8_t>(CKeyset::DigitKey(digit));
  return map;
}

constexpr auto kKeyIndexMap = MakeKeyIndexMap();

}  // namespace

THolder<CKeyset> CKeyset::Instance() {
  // Built on the first call; every later call returns the same object.
  static THolder<CKeyset> instance(new CKeyset);
  return instance;
}

int CKeyset::KeyIndex(int engineKey) {
  if (engineKey < 0 || engineKey >= kEngineKeyCount) return 0;
  return kKeyIndexMap[engineKey];
}

void CKeyset::Feed(int type, int engineKey, bool altHeld) {
  if (engineKey < 0 || engineKey >= kEngineKeyCount) return;
  const int index = KeyIndex(engineKey);
  if (type == kKeyDown || type == kButtonDown) {
    if (altHeld) return;
    // Repeats of a held key set nothing: an entry Consume has cleared stays clear until a new
    // down.
    if (!m_engineKeysDown[engineKey]) {
      m_engineKeysDown[engineKey] = true;
      m_keys[index] = 1;
    }
    m_pressed.Fire(index);
  } else if (type == kKeyUp || type == kButtonUp) {
    const bool wasDown = m_engineKeysDown[engineKey];
    if (altHeld && !wasDown) return;
    if (wasDown) {
      m_engineKeysDown[engineKey] = false;
      m_keys[index] = 0;
    }
    m_released.Fire(index);
  }
}

}  // namespace GF
