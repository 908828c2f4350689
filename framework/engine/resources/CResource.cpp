/*
 * Implements the resource registry: a single CResource, created on first request and also
 * installed as the animation registry. It holds the names and tables that loading fills in, and it
 * hands out fonts, sprites, sounds, particle files, texts and animation data on request. Load runs
 * the resource script through a CResourceReader given this registry, then loads the text table,
 * and keeps any failure text. Fonts, sounds and particle files are loaded on first request and
 * cached, while sprites are built anew on each call from their stored info. Unload drops the
 * cached fonts, sprite infos and texture cache and detaches the singleton.
 */
#include "framework/engine/resources/CResource.h"

#include <algorithm>
#include <cstdio>

#include "framework/engine/resources/CFont.h"
#include "framework/engine/resources/CImage.h"
#include "framework/engine/resources/CResourceCache.h"
#include "framework/engine/resources/CResourceReader.h"
#include "framework/engine/resources/CSnd.h"
#include "framework/engine/resources/TextTable.h"
#include "platform/Engine.h"

namespace GF::HGENS {
namespace {

// A function-local static: GetResources fills it and Unload empties it.
GF::THolder<CResource>& Singleton() {
  static GF::THolder<CResource> registry;
  return registry;
}

}  // namespace

GF::THolder<CResource> GetResources() {
  GF::THolder<CResource>& registry = Singleton();
  // On the first call the new registry is also set as the animation registry; later calls return
  // the same one.
  if (!registry) {
    registry = new CResource();
    GF::SetAnimationRegistry(registry.Get());
  }
  return registry;
}

CResource::CResource() : m_engine(hgeCreate(ENGINE_VERSION)) {}

CResource::~CResource() {
  // Clears the animation registry only while it still points here, so a newer registry stays set.
  if (GF::GetAnimationRegistry() == this) GF::SetAnimationRegistry(nullptr);
  m_engine->Release();
}

void CResource::Unload() {
  // Modules, names, sounds and particle files are kept; only fonts and sprite infos are dropped.
  m_loadedFonts.clear();
  m_spriteInfos.clear();
  m_engine->Log("-------------------------------Texture--------------------------");
  CResourceCache::ReleaseInstance();
  // The registry goes when its last holder lets go; the next GetResources makes a new one.
  if (Singleton().Get() == this) {
    GF::SetAnimationRegistry(nullptr);
    Singleton().Reset();
  }
}

CResource::Module* CResource::FindModule(const std::string& module) {
  const auto it = m_modules.find(module);
  if (it == m_modules.end()) {
    m_engine->Log("Module \"%s\" not found", module.c_str());
    return nullptr;
  }
  return it->second.Get();
}

GF::THolder<GF::IAnimationData> CResource::GetAnimationData(const std::string& module,
                                                            const std::string& name) {
  // An empty module name searches every module in iteration order and returns the first match.
  if (module.empty()) {
    for (const auto& [moduleName, table] : m_modules) {
      if (const auto it = table->find(name); it != table->end()) return it->second;
    }
    m_engine->Log("AnimationData \"%s\" not found", name.c_str());
    return {};
  }
  Module* table = FindModule(module);
  if (!table) return {};
  const auto it = table->find(name);
  if (it == table->end()) {
    m_engine->Log("AnimationData \"%s.%s\" not found", module.c_str(), name.c_str());
    return {};
  }
  return it->second;
}

GF::THolder<GF::IAnimationData> CResource::GetAnimationData(const std::string& fullName) {
  // Splits at the first dot: "ui.button.big" gives module ui and name button.big. Without a dot,
  // all modules are searched.
  const std::size_t point = fullName.find('.');
  if (point == std::string::npos) return GetAnimationData(std::string(), fullName);
  return GetAnimationData(fullName.substr(0, point), fullName.substr(point + 1));
}

GF::THolder<GF::IFont> CResource::GetFont(const std::string& name) {
  // A linear search over the registered names; for duplicate names the first one wins.
  for (const FontName& font : m_fontNames) {
    if (font.name == name) return GetFont(font.id);
  }
  m_engine->Log("Can't find font %s", name.c_str());
  return {};
}

GF::THolder<GF::IFont> CResource::GetFont(int id) {
  if (id < 0) {
    m_engine->Log("Can't find font %d", id);
    return {};
  }
  // Grows the table to reach any non-negative id: id 5 makes six slots, each empty until it is
  // loaded.
  if (static_cast<std::size_t>(id) >= m_loadedFonts.size()) m_loadedFonts.resize(id + 1);
  GF::THolder<GF::IFont>& slot = m_loadedFonts[id];
  // A failed load leaves the slot empty, so the next request tries the file again.
  if (!slot) {
    auto font = GF::MakeHolder<CFont>();
    if (!font->Load(id)) {
      m_engine->Log("Can't find font %d", id);
      return {};
    }
    slot = font;
  }
  return slot;
}

GF::THolder<GF::IImage> CResource::GetSprite(const std::string& name) {
  const auto it = std::find_if(m_spriteInfos.begin(), m_spriteInfos.end(),
                               [&](const auto& info) { return info->name == name; });
  // An unknown name gives the index one past the last info, which GetSpriteInfo rejects, so the
  // result is empty.
  return GetSprite(static_cast<int>(it - m_spriteInfos.begin()));
}

GF::THolder<GF::IImage> CResource::GetSprite(int index) {
  const CHGESpriteInfo* info = GetSpriteInfo(index);
  if (!info) return {};
  // A new image and sprite on every call; only the texture comes from the shared cache.
  const EngineTexture texture = CResourceCache::Instance()->GetTextureById(info->texture);
  auto image = GF::MakeHolder<CImage>();
  image->SetSprite(
      GF::MakeHolder<CHGESprite>(texture, info->x, info->y, info->width, info->height));
  return image;
}

GF::THolder<GF::ISnd> CResource::GetSound(const std::string& name) {
  const auto kept = m_soundsByName.find(name);
  if (kept != m_soundsByName.end()) return kept->second;
  const std::string file = "Sound\\" + name + ".ogg";
  if (const EngineStream stream = m_engine->StreamLoad(file.c_str())) {
    // A sound found as Sound\<name>.ogg is cached under its name.
    return m_soundsByName[name] = GF::MakeHolder<CSnd>(stream);
  }
  const auto it = std::find(m_soundNames.begin(), m_soundNames.end(), name);
  // Not a name of the list: the number past it is tried, and may be another sound.
  if (it == m_soundNames.end()) m_engine->Log("[W] SOUND %s NOT FOUND", file.c_str());
  // A listed name is loaded by its position: the third name loads Sound\2.
  return GetSound(static_cast<int>(it - m_soundNames.begin()));
}

GF::THolder<GF::ISnd> CResource::GetSound(int index) {
  const auto kept = m_soundsByNumber.find(index);
  if (kept != m_soundsByNumber.end()) return kept->second;
  char file[128];
  std::snprintf(file, sizeof file, "Sound\\%d", index);
  const EngineStream stream = m_engine->StreamLoad(file);
  // A missing numbered sound still yields a CSnd over the empty stream, uncached, so each request
  // tries the file again. A warning is logged only for non-negative indexes.
  if (!stream) {
    if (index >= 0) m_engine->Log("[W] SOUND %s NOT FOUND", file);
    return GF::MakeHolder<CSnd>(stream);
  }
  return m_soundsByNumber[index] = GF::MakeHolder<CSnd>(stream);
}

const std::vector<std::uint8_t>* CResource::GetParticleFile(std::string_view name) {
  // Cached by name: the engine buffer is copied and then freed at once.
  if (const auto kept = m_particleFiles.find(name); kept != m_particleFiles.end())
    return &kept->second;
  const std::string file(name);
  std::uint32_t size = 0;
  void* data = m_engine->ResourceLoad(file.c_str(), &size);
  // A file that fails to load is not cached and is tried again on the next request.
  if (!data) return nullptr;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::vector<std::uint8_t>& kept = m_particleFiles[file];
  kept.assign(bytes, bytes + size);
  m_engine->ResourceFree(data);
  return &kept;
}

const std::wstring& CResource::GetText(const std::string& key) {
  return TextTable::Instance().GetText(key);
}

GF::THolder<GF::ITextDescrition> CResource::GetTextInfo(int index) {
  // Out-of-range indexes give an empty holder.
  if (index < 0 || index >= static_cast<int>(m_textInfos.size())) return {};
  return m_textInfos[index];
}

bool CResource::Load() {
  // Cleared so that the result reflects only this load.
  m_loadFailure.clear();
  {
    const auto reader = GF::MakeHolder<CResourceReader>(*this);
    // The reader is scoped, so it is released before the texts load.
    if (!reader->LoadScript() || !reader->CallFillResource()) m_loadFailure = reader->GetFailure();
  }
  // Without its texts the game would show blank buttons and captions: no start at all.
  const std::string textFailure = TextTable::Instance().Load();
  if (!textFailure.empty()) {
    // Both failures are kept, one per line.
    m_loadFailure += (m_loadFailure.empty() ? "" : "\n") + textFailure;
  }
  return m_loadFailure.empty();
}

void CResource::FreeTextures() {
  CResourceCache::Instance()->FreeAll();
}

std::string CResource::GetModuleName(int index) {
  if (index < 0 || index >= GetModuleCount()) return {};
  // Walks from the start, so the cost grows with the index.
  return std::next(m_modules.begin(), index)->first;
}

int CResource::GetAnimationCount(const std::string& module) {
  const Module* table = FindModule(module);
  return table ? static_cast<int>(table->size()) : 0;
}

std::string CResource::GetAnimationName(const std::string& module, int index) {
  const Module* table = FindModule(module);
  if (!table || index < 0 || index >= static_cast<int>(table->size())) return {};
  return std::next(table->begin(), index)->first;
}

void CResource::GetModuleNames(std::vector<std::string>& out) {
  out.clear();
  out.reserve(m_modules.size());
  for (const auto& entry : m_modules) out.push_back(entry.first);
}

void CResource::GetAnimationNames(std::vector<std::string>& out, const std::string& module) {
  out.clear();
  const Module* table = FindModule(module);
  if (!table) return;
  out.reserve(table->size());
  for (const auto& entry : *table) out.push_back(entry.first);
}

bool CResource::HasAnimation(const std::string& module, const std::string& name) {
  const Module* table = FindModule(module);
  return table && table->find(name) != table->end();
}

// Ids are positions in the name list, starting at 0. A repeated name gets a new id, but GetFont by
// name finds the first.
int CResource::AddFont(const std::string& name) {
  const int id = static_cast<int>(m_fontNames.size());
  m_fontNames.push_back({id, name});
  return id;
}

void CResource::AddSpriteInfo(const std::string& name, int texture, float x, float y, float width,
                              float height) {
  m_spriteInfos.push_back(GF::MakeHolder<CHGESpriteInfo>(name, texture, x, y, width, height));
}

void CResource::AddTextInfo(const std::string& name, int fontNumber, int second, int third,
                            int flags, int textIndex) {
  m_textInfos.push_back(
      GF::MakeHolder<CTextDescription>(name, fontNumber, second, third, flags, textIndex));
}

GF::THolder<CResource::Module> CResource::CreateModule(const std::string& name) {
  // Returns the existing table for a known name, so a module created twice keeps its earlier
  // entries.
  GF::THolder<Module>& module = m_modules[name];
  if (!module) module = GF::MakeHolder<Module>();
  return module;
}

const CHGESpriteInfo* CResource::GetSpriteInfo(int index) const {
  if (index < 0 || index >= GetSpriteInfoCount()) return nullptr;
  return m_spriteInfos[index].Get();
}

}  // namespace GF::HGENS
