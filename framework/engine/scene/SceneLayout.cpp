#include "framework/engine/scene/SceneLayout.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>

#include "framework/core/IAnimation.h"
#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/scene/CScene.h"
#include "framework/engine/scene/CSpriteObject.h"
#include "framework/engine/scene/CTextSpriteObject.h"
#include "platform/OsServices.h"

namespace GF::HGENS {
namespace {

using Rect = GF::TRect<int>;
using DrawOrder = std::unordered_map<const GF::IDrawable*, int>;
using ObjectPtr = GF::IAnimation::ObjectPtr;
using AnimationPtr = GF::IAnimation::AnimationPtr;

// A sprite that puts pixels on the screen, or null.
CSpriteObject* DrawnSprite(GF::IDrawable* drawable) {
  auto* sprite = dynamic_cast<CSpriteObject*>(drawable);
  if (!sprite || sprite->GetColor() >> 24 == 0) return nullptr;
  return sprite->GetBoundingRect().IsEmpty() ? nullptr : sprite;
}

CTextSpriteObject* DrawnText(GF::IDrawable* drawable) {
  auto* text = dynamic_cast<CTextSpriteObject*>(drawable);
  if (!text || !text->GetFont() || text->GetText().empty()) return nullptr;
  return text->GetProperties().opacity > 0.0f ? text : nullptr;
}

bool Holds(const Rect& r, const GF::TPoint<int>& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The animation that hosts this one in one of its objects, and that object.
AnimationPtr HostOf(const AnimationPtr& node, ObjectPtr* host) {
  *host = node ? ObjectPtr(node->GetParent()) : ObjectPtr();
  return *host ? (*host)->GetAnimation() : AnimationPtr();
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

void WriteDrawables(std::ostream& out, const CScene& scene) {
  DrawOrder order;
  const auto& drawables = scene.GetDrawables();
  for (std::size_t i = 0; i < drawables.size(); ++i)
    order.emplace(drawables[i].Get(), static_cast<int>(i));
  for (const auto& drawable : drawables) {
    if (CSpriteObject* sprite = DrawnSprite(drawable.Get())) {
      out << "S ";
      WriteRect(out, sprite->GetBoundingRect());
      out << ' ' << sprite->GetLayer() << ' ' << PathOf(*sprite) << '\n';
    } else if (CTextSpriteObject* text = DrawnText(drawable.Get())) {
      out << "T ";
      WriteRect(out, text->GetBoundingRect());
      out << ' ' << text->GetLayer() << ' ' << PathOf(*text) << " | ";
      const Rect box = BoxOf(*text, order);
      if (box.IsEmpty())
        out << "none";
      else
        WriteRect(out, box);
      out << " | " << Os::Utf16ToUtf8(text->GetText()) << '\n';
    }
  }
}

}  // namespace

void WriteSceneLayout(const char* path) {
  const THolder<IScreen> top = HasGameManager() ? GetGameManager()->TopScreen() : nullptr;
  const auto* scene = top ? dynamic_cast<const CScene*>(top->GetScene().Get()) : nullptr;
  if (!scene) return;
  std::ofstream out(path);
  out << "screen " << top->GetName() << '\n';
  WriteDrawables(out, *scene);
}

}  // namespace GF::HGENS
