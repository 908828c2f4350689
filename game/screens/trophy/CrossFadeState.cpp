/*
 * Cross-fades a highlight between animations by adding a grey to each of their fully opaque
 * sprites. The animation now targeted brightens step by step up to kMaxTint. The one left behind
 * dims back from whatever level it had reached and is released once it reaches zero.
 */
#include "game/screens/trophy/CrossFadeState.h"

#include <algorithm>

#include "framework/core/ColorConversion.h"
#include "framework/engine/scene/ISprite.h"
#include "platform/Engine.h"

namespace {

constexpr std::uint32_t kNoTint = 0xFF000000;

std::uint32_t Grey(float k) {
  return GF::ColorToArgb(hgeColor(k, k, k, 1.0f));
}

}  // namespace

// A new target first clears the tint of any animation still fading out, then fades the old one out
// from its own progress. With duration 200 and fadeIn 50 at the switch, fadeOut starts at 50, so
// it dims from a quarter of kMaxTint.
void CrossFadeState::CrossFadeHolders(float dt, const AnimationPtr& target) {
  if (target != current) {
    if (outgoing) TintOpaqueSprites(*outgoing, kNoTint);
    outgoing = current;
    fadeOut = fadeIn;
    current = target;
    fadeIn = 0.0f;
  }
  if (current) {
    fadeIn = std::min(fadeIn + dt, duration);
    TintOpaqueSprites(*current, Grey(fadeIn / duration * kMaxTint));
  }
  if (outgoing) {
    fadeOut -= dt;
    const float r = std::max(fadeOut / duration, 0.0f);
    TintOpaqueSprites(*outgoing, Grey(kMaxTint * r));
    if (r == 0.0f) outgoing.Reset();
  }
}

// Only sprites with alpha 0xFF are touched. Every colour set here keeps alpha 1, so later calls
// select the same sprites again.
void TintOpaqueSprites(GF::IAnimation& animation, std::uint32_t colour) {
  for (int i = 0; i < animation.GetObjectCount(); ++i) {
    const GF::TSmartIPtr<GF::ISprite, GF::kIdSprite> sprite{animation.GetDrawable(i)};
    if (sprite && (sprite->GetColor() >> 24) == 0xFF)
      sprite->SetColor(colour, BLEND_COLORADD | BLEND_ALPHABLEND);
  }
}
