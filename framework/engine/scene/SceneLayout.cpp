#include "framework/engine/scene/SceneLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/IAnimation.h"
#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/scene/CScene.h"
#include "framework/engine/scene/CSpriteObject.h"
#include "framework/engine/scene/CTextSpriteObject.h"
#include "platform/Engine.h"
#include "platform/OsServices.h"

namespace GF::HGENS {
namespace {

using Rect = GF::TRect<int>;
using DrawOrder = std::unordered_map<const GF::IDrawable*, int>;
using ObjectPtr = GF::IAnimation::ObjectPtr;
using AnimationPtr = GF::IAnimation::AnimationPtr;

// A pixel at least this opaque is the piece's ink; a fainter one is its soft edge.
constexpr std::uint32_t kInkAlpha = 128;
// A piece drawn fainter than this, its animations' fades composed in, is faded out: the
// player does not see it (the count-down's "Go!" rests at 1/150 of its fade, a struck row
// of a card fades out before it scrolls away).
constexpr float kSeenOpacity = 1.0f / 8.0f;

// A sprite that the player sees, or null. Its colour's alpha is its opacity.
CSpriteObject* DrawnSprite(GF::IDrawable* drawable) {
  auto* sprite = dynamic_cast<CSpriteObject*>(drawable);
  if (!sprite || static_cast<float>(sprite->GetColor() >> 24) < kSeenOpacity * 255.0f)
    return nullptr;
  return sprite->GetBoundingRect().IsEmpty() ? nullptr : sprite;
}

CTextSpriteObject* DrawnText(GF::IDrawable* drawable) {
  auto* text = dynamic_cast<CTextSpriteObject*>(drawable);
  if (!text || !text->GetFont() || text->GetText().empty()) return nullptr;
  return text->GetProperties().opacity < kSeenOpacity ? nullptr : text;
}

// The textures' pixels, each read once for a layout.
class TexturePixels {
 public:
  TexturePixels() : m_engine(hgeCreate(ENGINE_VERSION)) {}
  ~TexturePixels() { m_engine->Release(); }
  TexturePixels(const TexturePixels&) = delete;
  TexturePixels& operator=(const TexturePixels&) = delete;

  // The part of the texture's area whose pixels are ink, in the area's own pixels: empty
  // when none is; the whole area when the texture can't be read.
  Rect Ink(EngineTexture texture, const Rect& area) {
    const Pixels& pixels = Read(texture);
    if (pixels.colours.empty()) return {0, 0, area.right - area.left, area.bottom - area.top};
    Rect ink{area.right, area.bottom, area.left, area.top};
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, pixels.height); ++y)
      for (int x = std::max(area.left, 0); x < std::min(area.right, pixels.width); ++x) {
        if (pixels.colours[static_cast<std::size_t>(y * pixels.width + x)] >> 24 < kInkAlpha)
          continue;
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
               std::max(ink.bottom, y + 1)};
      }
    if (ink.left >= ink.right) return {};
    return {ink.left - area.left, ink.top - area.top, ink.right - area.left, ink.bottom - area.top};
  }

 private:
  struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> colours;  // none when it can't be read
  };

  const Pixels& Read(EngineTexture texture) {
    const auto known = m_read.find(texture);
    if (known != m_read.end()) return known->second;
    Pixels& pixels = m_read[texture];
    const std::uint32_t* first = texture ? m_engine->TextureLock(texture) : nullptr;
    if (!first) return pixels;
    pixels.width = m_engine->TextureGetWidth(texture);
    pixels.height = m_engine->TextureGetHeight(texture);
    pixels.colours.assign(first, first + static_cast<std::ptrdiff_t>(pixels.width) * pixels.height);
    m_engine->TextureUnlock(texture);
    return pixels;
  }

  Engine* m_engine;
  std::map<EngineTexture, Pixels> m_read;
};

int Rounded(float v) {
  return static_cast<int>(std::floor(v + 0.5f));
}

// Where the sprite's ink stands on the screen: its texture's ink placed as the sprite draws
// it (flipped, turned and scaled about its hot spot); empty when it has none.
Rect InkOf(CSpriteObject& sprite, TexturePixels* textures) {
  const hgeSprite& s = *sprite.GetSprite();
  const Rect area{Rounded(s.texX), Rounded(s.texY), Rounded(s.texX + s.width),
                  Rounded(s.texY + s.height)};
  const Rect ink = textures->Ink(sprite.GetDrawnTexture(), area);
  if (ink.IsEmpty()) return {};
  const float width = static_cast<float>(area.right - area.left);
  const float height = static_cast<float>(area.bottom - area.top);
  float x0 = static_cast<float>(ink.left), x1 = static_cast<float>(ink.right);
  float y0 = static_cast<float>(ink.top), y1 = static_cast<float>(ink.bottom);
  if (s.flipX) std::tie(x0, x1) = std::pair(width - x1, width - x0);
  if (s.flipY) std::tie(y0, y1) = std::pair(height - y1, height - y0);
  const GF::CObjectProperties& p = sprite.GetProperties();
  const float cs = std::cos(p.angle), sn = std::sin(p.angle);
  const std::pair<float, float> corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  hgeBounds box;
  for (const auto& [gx, gy] : corners) {
    const float x = (gx - s.hotX) * p.scaleX, y = (gy - s.hotY) * p.scaleY;
    box.Encapsulate(p.x + x * cs - y * sn, p.y + x * sn + y * cs);
  }
  return {Rounded(box.x1), Rounded(box.y1), Rounded(box.x2), Rounded(box.y2)};
}

bool Holds(const Rect& r, const GF::TPoint<int>& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The animation that hosts this one in one of its objects, and that object.
AnimationPtr HostOf(const AnimationPtr& node, ObjectPtr* host) {
  *host = node ? ObjectPtr(node->GetParent()) : ObjectPtr();
  return *host ? (*host)->GetAnimation() : AnimationPtr();
}

// The outermost animation that holds the object.
const GF::IAnimation* RootOf(const GF::IObjectAnimation& object) {
  AnimationPtr root = object.GetAnimation();
  ObjectPtr host;
  for (AnimationPtr node = root; node; node = HostOf(node, &host)) root = node;
  return root.Get();
}

std::string PathOf(const GF::IObjectAnimation& object) {
  std::string path = object.GetName();
  ObjectPtr host;
  for (AnimationPtr node = object.GetAnimation(); node;) {
    path.insert(0, std::string(node->GetName() ? node->GetName() : "?") + "/");
    node = HostOf(node, &host);
    if (host) path.insert(0, host->GetName() + "/");
  }
  return path;
}

// Paths that tell apart the outermost animations of one name ("zakaz", "zakaz#2", ...), in
// the order their first pieces are drawn.
class PathNamer {
 public:
  std::string operator()(const GF::IObjectAnimation& object) {
    std::string path = PathOf(object);
    const GF::IAnimation* root = RootOf(object);
    if (!root) return path;
    const std::string name = path.substr(0, path.find('/'));
    const auto [numbered, added] = m_numbers.emplace(root, 0);
    if (added) numbered->second = ++m_counts[name];
    if (numbered->second > 1) path.insert(name.size(), "#" + std::to_string(numbered->second));
    return path;
  }

 private:
  std::unordered_map<const GF::IAnimation*, int> m_numbers;
  std::unordered_map<std::string, int> m_counts;
};

// The text's first line's start: where its box must lie under it.
GF::TPoint<int> TextStart(CTextSpriteObject& text) {
  const Rect& r = text.GetBoundingRect();
  const int lineHeight = (r.bottom - r.top) / std::max(text.GetLineCount(), 1);
  const int x = std::clamp(static_cast<int>(text.GetAnchor().x), r.left, r.right - 1);
  return {x, r.top + lineHeight / 2};
}

Rect BoxOf(CTextSpriteObject& text, const DrawOrder& order) {
  const int textOrder = order.at(&text);
  const GF::TPoint<int> start = TextStart(text);
  ObjectPtr host;
  for (AnimationPtr node = text.GetAnimation(); node; node = HostOf(node, &host)) {
    CSpriteObject* best = nullptr;
    int bestOrder = -1;
    for (int i = 0; i < node->GetObjectCount(); ++i) {
      const auto drawable = node->GetDrawable(i);
      const auto found = order.find(drawable.Get());
      if (found == order.end() || found->second > textOrder || found->second < bestOrder) continue;
      CSpriteObject* sprite = DrawnSprite(drawable.Get());
      if (!sprite || !Holds(sprite->GetBoundingRect(), start)) continue;
      best = sprite;
      bestOrder = found->second;
    }
    if (best) return best->GetBoundingRect();
  }
  return {};
}

void WriteRect(std::ostream& out, const Rect& r) {
  out << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom;
}

void WriteRectOrNone(std::ostream& out, const Rect& r) {
  if (r.IsEmpty())
    out << "none";
  else
    WriteRect(out, r);
}

// The mark of the sprite's animation or of the nearest that hosts it; empty for none.
std::string MarkOf(const GF::IObjectAnimation& object, const LayoutMarks& marks) {
  ObjectPtr host;
  for (AnimationPtr node = object.GetAnimation(); node; node = HostOf(node, &host))
    for (const auto& [animation, mark] : marks)
      if (animation == node.Get()) return mark;
  return {};
}

void WriteDrawables(std::ostream& out, const CScene& scene, const LayoutMarks& marks) {
  DrawOrder order;
  const auto& drawables = scene.GetDrawables();
  for (std::size_t i = 0; i < drawables.size(); ++i)
    order.emplace(drawables[i].Get(), static_cast<int>(i));
  TexturePixels textures;
  PathNamer named;
  for (const auto& drawable : drawables) {
    if (CSpriteObject* sprite = DrawnSprite(drawable.Get())) {
      out << "S ";
      WriteRect(out, sprite->GetBoundingRect());
      out << ' ' << sprite->GetLayer() << ' ' << named(*sprite) << " | ";
      WriteRectOrNone(out, InkOf(*sprite, &textures));
      if (const std::string mark = MarkOf(*sprite, marks); !mark.empty()) out << " | " << mark;
      out << '\n';
    } else if (CTextSpriteObject* text = DrawnText(drawable.Get())) {
      out << "T ";
      WriteRect(out, text->GetBoundingRect());
      out << ' ' << text->GetLayer() << ' ' << named(*text) << " | ";
      WriteRectOrNone(out, BoxOf(*text, order));
      out << " | " << Os::Utf16ToUtf8(text->GetText()) << '\n';
    }
  }
}

}  // namespace

bool WriteSceneLayout(const char* path) {
  return WriteMarkedSceneLayout(path, {});
}

bool WriteMarkedSceneLayout(const char* path, const LayoutMarks& marks) {
  const THolder<IScreen> top = HasGameManager() ? GetGameManager()->TopScreen() : nullptr;
  const auto* scene = top ? dynamic_cast<const CScene*>(top->GetScene().Get()) : nullptr;
  if (!scene) return false;
  std::ofstream out(path);
  out << "screen " << top->GetName() << '\n';
  WriteDrawables(out, *scene, marks);
  out.close();
  return !out.fail();
}

}  // namespace GF::HGENS
