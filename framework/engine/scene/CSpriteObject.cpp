/*
 * Draws one registry sprite, chosen by the object's id track. Each id gets its own sprite, made
 * once and cached, so switching frames only swaps m_sprite. Update reapplies the colour, blend
 * mode and hot spot when their tracks or the opacity change. It also records the position that
 * Render and GetBoundingRect use. A colour given through SetColor takes precedence over the colour
 * and blend tracks in ApplyColor.
 */
#include "framework/engine/scene/CSpriteObject.h"

#include <algorithm>
#include <utility>

#include "framework/core/ColorConversion.h"
#include "framework/engine/resources/CResource.h"

namespace GF::HGENS {
namespace {

// Engine blend codes of the blend-mode track's values 0 to 4.
constexpr int kBlendCodes[] = {2, 3, 2, 1, 0};

// Truncation runs toward zero, so 2.5 gives 3 but -2.7 gives -2.
int RoundCoordinate(float v) {
  return static_cast<int>(v + 0.5f);
}

}  // namespace

bool CSpriteObject::QueryInterface(const int& id, void** out) {
  if (id == GF::kIdSprite) return Grant(static_cast<GF::ISprite*>(this), out);
  return CDrawableObject::QueryInterface(id, out);
}

void CSpriteObject::AdjustProperties() {
  CDrawableObject::AdjustProperties();
  // A modifier angle of 0 leaves the angle and its change flag untouched.
  const float da = modifier_ ? modifier_->GetValue(GF::IParamModifier::kAngle) : 0.0f;
  if (da == 0.0f) return;
  properties_.SetAngle(properties_.angle + da);
  properties_.changed |= GF::CObjectProperties::kChangedAngle;
}

bool CSpriteObject::Update(const float& dt) {
  // When the base update fails, neither the sprite nor the draw position is touched.
  if (!CDrawableAbstract::Update(dt)) return false;
  // A newly shown sprite is a separate object with its own colour and hot spot, so both are
  // applied to it at once.
  if (id_.IsChanged()) {
    m_sprite = SpriteFor(id_.GetValue());
    if (m_sprite) {
      ApplyColor();
      ApplyHotSpot();
    }
  } else if (m_sprite) {
    if ((properties_.changed & GF::CObjectProperties::kChangedOpacity) || color_.IsChanged() ||
        blend_.IsChanged()) {
      ApplyColor();
    }
    if (hotSpot_.IsChanged()) ApplyHotSpot();
  }
  // This position snapshot is what Render and GetBoundingRect use until the next update.
  m_drawX = properties_.x;
  m_drawY = properties_.y;
  return true;
}

void CSpriteObject::SetObjectData(const GF::THolder<GF::IObjectData>& data) {
  CDrawableObject::SetObjectData(data);
  const auto keys = id_.GetKeys();
  // Creates the sprite of every id in the track up front. Ids unknown to the registry are skipped.
  m_sprites.reserve(m_sprites.size() + keys->size());
  for (const auto& key : *keys) {
    if (const CHGESpriteInfo* info = GetResources()->GetSpriteInfo(key.value))
      CachedIndex(key.value, info);
  }
}

GF::THolder<CHGESprite> CSpriteObject::SpriteFor(int id) {
  const CHGESpriteInfo* info = GetResources()->GetSpriteInfo(id);
  if (!info) return nullptr;
  m_shown = CachedIndex(id, info);
  CachedSprite& cached = m_sprites[m_shown];
  RefreshTexture(cached);
  return cached.sprite;
}

std::size_t CSpriteObject::CachedIndex(int id, const CHGESpriteInfo* info) {
  // This is a linear search on both the id and the info pointer, so the same id with a different
  // info gets a new entry.
  for (std::size_t i = 0; i < m_sprites.size(); ++i)
    if (m_sprites[i].id == id && m_sprites[i].info == info) return i;
  CTextureRef texture(info->texture);
  auto sprite =
      GF::MakeHolder<CHGESprite>(texture.Get(), info->x, info->y, info->width, info->height);
  // The entry keeps its texture reference alongside the sprite, so RefreshTexture can compare the
  // two later.
  m_sprites.push_back({id, info, texture, std::move(sprite)});
  return m_sprites.size() - 1;
}

void CSpriteObject::RefreshTexture(CachedSprite& cached) {
  const EngineTexture texture = cached.texture.Get();
  if (cached.sprite->GetTexture() != texture) cached.sprite->SetTexture(texture);
}

void CSpriteObject::ApplyColor() {
  const int mode = blend_.GetValue();
  std::uint32_t base = kNoColor;
  if (m_color != kNoColor) {
    // A given colour stands, with its blend code, over the tracks until it is taken back.
    base = m_color;
    m_sprite->SetBlendMode(m_colorBlend);
  } else if (mode != 0) {
    base = GF::ColorToArgb(color_.GetValue());
    if (mode > 0 && mode < 5) m_sprite->SetBlendMode(kBlendCodes[mode]);
  } else {
    m_sprite->SetBlendMode(kBlendCodes[0]);
  }
  // The opacity always replaces the base alpha. For example, opacity 0.5 gives 127.5, which
  // truncates to 0x7F, and 0xFF00FF00 becomes 0x7F00FF00.
  const float alpha = std::clamp(properties_.opacity, 0.0f, 1.0f) * 255.0f;
  const auto a = static_cast<std::uint32_t>(alpha);
  m_sprite->SetColor((base & 0x00FFFFFF) | (a << 24));
}

void CSpriteObject::ApplyHotSpot() {
  const GF::TPoint<float>& hot = hotSpot_.GetValue();
  // For example, 5000 on a 64-pixel-wide sprite puts the hot spot at x = 32.
  m_sprite->SetHotSpot(hot.x * m_sprite->GetWidth() / 10000.0f,
                       hot.y * m_sprite->GetHeight() / 10000.0f);
}

void CSpriteObject::Render() {
  // At opacity 0 it would change no pixel (a full-screen dusk by day, say): not drawn.
  if (!m_sprite || m_sprite->GetColor() >> 24 == 0) return;
  RefreshTexture(m_sprites[m_shown]);
  m_sprite->RenderEx(m_drawX, m_drawY, properties_.angle, properties_.scaleX, properties_.scaleY);
}

const GF::TRect<int>& CSpriteObject::GetBoundingRect() {
  if (!m_sprite) {
    m_rect = GF::TRect<int>();
    return m_rect;
  }
  hgeBounds box;
  m_sprite->GetBoundingBoxEx(m_drawX, m_drawY, properties_.angle, properties_.scaleX,
                             properties_.scaleY, &box);
  m_rect = {RoundCoordinate(box.x1), RoundCoordinate(box.y1), RoundCoordinate(box.x2),
            RoundCoordinate(box.y2)};
  // A negative scale can swap the box's edges, so they are put back in order to keep left at most
  // right and top at most bottom.
  if (m_rect.left > m_rect.right) std::swap(m_rect.left, m_rect.right);
  if (m_rect.top > m_rect.bottom) std::swap(m_rect.top, m_rect.bottom);
  return m_rect;
}

EngineTexture CSpriteObject::GetDrawnTexture() {
  if (!m_sprite) return 0;
  RefreshTexture(m_sprites[m_shown]);
  return m_sprite->GetTexture();
}

std::uint32_t CSpriteObject::GetColor() const {
  return m_sprite ? m_sprite->GetColor(0) : kNoColor;
}

void CSpriteObject::SetColor(std::uint32_t color, int blend) {
  // The colour is kept even without a sprite, so ApplyColor uses it once a sprite is shown. Its
  // alpha applies here until the next ApplyColor replaces it with the opacity.
  m_color = color;
  m_colorBlend = blend;
  if (!m_sprite) return;
  m_sprite->SetColor(color);
  m_sprite->SetBlendMode(blend);
}

}  // namespace GF::HGENS
