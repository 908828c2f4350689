/*
 * Draws one cloth half of the curtain as a kMeshSize by kMeshSize mesh over the cloth sprite's
 * texture region. Start resets the clock and loads two motion paths from the game data: the
 * request's own name drives the gathering and the name plus "_2" drives the shape. Each Render
 * advances the clock by the engine's frame time, evaluates both paths at the progress and rebuilds
 * the mesh before drawing it at the rect's top-left corner. A zero duration means no run: progress
 * reads 1 and nothing is drawn.
 */
#include "game/screens/CWaveEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/core/ColorConversion.h"
#include "framework/engine/resources/hgeSprite.h"
#include "game/data/GameData.h"
#include "platform/Engine.h"

namespace {

// The points of a path of the game data; none when the table lacks it.
std::vector<GF::TPoint<float>> PathKeys(const std::string& name) {
  const auto found = MotionPathTable.find(name);
  return found == MotionPathTable.end() ? std::vector<GF::TPoint<float>>{} : found->second.Points;
}

// The inner edge darkens to 0.3 once the cloth is more than half gathered.
std::uint32_t EdgeColour(float gather) {
  const float spread = 1.0f - gather;
  // Gather 0.8 gives spread 0.2, below 0.5, so 0.3; gather 0.2 gives spread 0.8, so 0.3 +
  // 0.7·2·0.3 = 0.72; gather 0 gives 1.0, an undimmed edge.
  const float k = spread < 0.5f ? 0.3f : 0.3f + 0.7f * 2.0f * (spread - 0.5f);
  const float channel = std::clamp(k, 0.0f, 1.0f);
  return GF::ColorToArgb(hgeColor(channel, channel, channel, 1.0f));
}

}  // namespace

GF::THolder<CWaveEffect> CWaveEffect::Create(int layer, const hgeSprite& cloth,
                                             const GF::TRect<int>& rect) {
  return GF::MakeHolder<CWaveEffect>(layer, cloth, rect);
}

CWaveEffect::CWaveEffect(int layer, const hgeSprite& cloth, const GF::TRect<int>& rect)
    : CFreeDrawable(layer, rect),
      m_engine(hgeCreate(ENGINE_VERSION)),
      m_mesh(kMeshSize, kMeshSize) {
  m_mesh.SetTexture(cloth.GetTexture());
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  cloth.GetTextureRect(&x, &y, &width, &height);
  m_mesh.SetTextureRect(x, y, width, height);
}

CWaveEffect::~CWaveEffect() {
  // Pairs with the hgeCreate in the constructor, once per half.
  m_engine->Release();
}

void CWaveEffect::Start(const std::string& request, float duration) {
  m_elapsed = 0.0f;
  m_duration = duration;
  m_gather.SetKeys(PathKeys(request));
  m_shape.SetKeys(PathKeys(request + "_2"));
}

float CWaveEffect::GetProgress() const {
  // Clamped to 1, so a clock that runs past the duration holds the final shape; before any run
  // (duration 0) it reads finished.
  return m_duration == 0.0f ? 1.0f : std::min(m_elapsed / m_duration, 1.0f);
}

void CWaveEffect::Render() {
  // A hidden half, or one with no run, neither draws nor advances its clock.
  if (!m_shown || m_duration == 0.0f) return;
  // The engine's own frame time, so the cloth waves at the same speed whatever the game's
  // frame step.
  m_elapsed += m_engine->GetDelta() * 1000.0f;
  const float t = GetProgress();
  Shape(m_gather.Evaluate(t), m_shape.Evaluate(t));
  m_mesh.Render(static_cast<float>(m_rect.left), static_cast<float>(m_rect.top));
}

void CWaveEffect::Shape(float s1, float s2) {
  const float width = static_cast<float>(m_rect.right - m_rect.left);
  const float height = static_cast<float>(m_rect.bottom - m_rect.top);
  const float n = static_cast<float>(kMeshSize);
  const float last = n - 1.0f;
  const std::uint32_t edge = EdgeColour(s1);
  for (int column = 0; column < kMeshSize; ++column) {
    const float j = static_cast<float>(column);
    // b is a vertical ripple of up to 1 px per column, and a below is a horizontal one of up to 2
    // px; both move with the clock.
    const float b = std::sin(9.0f * j / n + 0.002f * m_elapsed);
    for (int row = 0; row < kMeshSize; ++row) {
      const float i = static_cast<float>(row);
      const float a = 2.0f * std::sin(16.0f * j / n + 0.003f * m_elapsed + 2.0f * i / n);
      const float c = s2 * std::cos(std::numbers::pi_v<float> / 2.0f * i / n);
      const float p = c * c * c;
      // The pull toward the left grows with the column and with s1: with s1 = 1 and p = 0, a
      // column at j/n = 0.5 moves left by half the width; p = (s2·cos)^3 is largest in the top
      // row, so with s2 = 1 the top row is not pulled at all.
      const float x = j * width / last + a + (p - 1.0f) * width * (j / n) * s1;
      const float y = i * height / last + b;
      m_mesh.SetDisplacement(column, row, x, y, 1);
    }
  }
  // Only the last column of vertices takes the edge colour.
  for (int row = 0; row < kMeshSize; ++row) m_mesh.SetColor(kMeshSize - 1, row, edge);
}
