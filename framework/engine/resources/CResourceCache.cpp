/*
 * Keeps one program-wide texture table, made on first use, whose calls take the mutex; Load, Queue
 * and Count run with it already held. Ids are registration order, and groups gather ids.
 * QueueGroup copies a group to a pending list, StartLoading moves it into a deduplicated queue,
 * and LoadNext walks that queue one texture per call while GetProgress divides counted ids by
 * queued ids. Loading an atlas also loads its twins and hands them to the engine.
 */
#include "framework/engine/resources/CResourceCache.h"

namespace GF::HGENS {

GF::THolder<CResourceCache>& CResourceCache::Singleton() {
  static GF::THolder<CResourceCache> instance;
  return instance;
}

GF::THolder<CResourceCache> CResourceCache::Instance() {
  GF::THolder<CResourceCache>& instance = Singleton();
  // The function-local holder keeps the cache alive until ReleaseInstance resets it.
  if (!instance) instance = new CResourceCache;
  return instance;
}

void CResourceCache::ReleaseInstance() {
  GF::THolder<CResourceCache>& instance = Singleton();
  if (!instance) return;
  // Emptied before the reset because holders elsewhere may keep this object alive; they then see
  // an empty table.
  instance->Clear();
  instance.Reset();
}

CResourceCache::CResourceCache() : m_engine(hgeCreate(ENGINE_VERSION)) {}

CResourceCache::~CResourceCache() {
  m_textures.clear();  // the textures free their engine textures first
  m_engine->Release();
}

int CResourceCache::AddTexture(const std::string& name) {
  const std::lock_guard lock(m_lock);
  // The id is the position in the table, so the third texture registered gets 2 and the file
  // "Texture\2".
  const int id = GetTextureCount();
  m_textures.emplace_back(new CTexture(name, "Texture\\" + std::to_string(id)));
  // A repeated name overwrites the mapping; the earlier texture stays reachable by id only.
  m_byName[name] = id;
  return id;
}

void CResourceCache::AddTextureTwin(int atlas, int left, int top, int own) {
  const std::lock_guard lock(m_lock);
  if (!ValidId(atlas) || !ValidId(own) || atlas == own) {
    m_engine->Log("Texture twin %d of %d: no such pair of textures; ignored", own, atlas);
    return;
  }
  m_twins.push_back({atlas, left, top, own});
}

void CResourceCache::Load(int id) {
  CTexture& texture = *m_textures[id];
  // Twins are attached only on the load that makes the texture; an already loaded or failing
  // texture returns here.
  if (texture.GetTexture() || !texture.Load()) return;
  for (const Twin& twin : m_twins) {
    // Records of other atlases are skipped, as is a twin whose own texture fails to load.
    if (twin.atlas != id || !m_textures[twin.own]->Load()) continue;
    m_engine->TextureAddTwin(texture.GetTexture(), twin.left, twin.top,
                             m_textures[twin.own]->GetTexture());
  }
}

void CResourceCache::AddToGroup(const std::string& group, int id) {
  const std::lock_guard lock(m_lock);
  m_groups[group].push_back(id);
}

void CResourceCache::QueueGroup(const std::string& group) {
  const std::lock_guard lock(m_lock);
  const auto it = m_groups.find(group);
  if (it == m_groups.end()) return;
  // Duplicates are allowed here; Queue drops them at StartLoading.
  m_pending.insert(m_pending.end(), it->second.begin(), it->second.end());
}

void CResourceCache::StartLoading() {
  const std::lock_guard lock(m_lock);
  for (int id : m_pending) Queue(id);
  m_pending.clear();
  // The queue is not cleared, so the walk restarts over earlier entries too; those count once,
  // since m_counted is a set.
  m_walk = 0;
}

void CResourceCache::Queue(int id) {
  if (m_queued.insert(id).second) m_queue.push_back(id);
}

float CResourceCache::GetProgress() {
  const std::lock_guard lock(m_lock);
  if (m_queue.empty()) return 1.0f;
  // For example, 3 of 4 queued ids counted gives 0.75.
  return static_cast<float>(m_counted.size()) / static_cast<float>(m_queue.size());
}

bool CResourceCache::LoadNext() {
  const std::lock_guard lock(m_lock);
  if (m_walk >= m_queue.size()) return false;
  const int id = m_queue[m_walk++];
  // Negative and unknown ids have nothing to load and count as loaded; so does a texture
  // loaded by name before it was queued.
  if (ValidId(id)) Load(id);
  Count(id);
  return true;
}

EngineTexture CResourceCache::GetTexture(const std::string& name) {
  const std::lock_guard lock(m_lock);
  const auto it = m_byName.find(name);
  if (it == m_byName.end()) return 0;
  CTexture& texture = *m_textures[it->second];
  if (!texture.GetTexture() && !texture.HasFailed()) {
    m_engine->Log("Texture %s now loading", name.c_str());
    Load(it->second);
  }
  return texture.GetTexture();
}

EngineTexture CResourceCache::GetTextureById(int id) {
  const std::lock_guard lock(m_lock);
  if (!ValidId(id)) return 0;
  CTexture& texture = *m_textures[id];
  if (!texture.GetTexture() && !texture.HasFailed()) {
    m_engine->Log("Texture %d now loading", id);
    Load(id);
    // Queued and counted together, so both sides of the progress ratio grow by one.
    Queue(id);
    Count(id);
  }
  return texture.GetTexture();
}

int CResourceCache::FindTexture(const std::string& name) {
  const std::lock_guard lock(m_lock);
  const auto it = m_byName.find(name);
  return it == m_byName.end() ? -1 : it->second;
}

void CResourceCache::Clear() {
  const std::lock_guard lock(m_lock);
  // Raised first so that handles taken earlier read as possibly freed.
  ++s_freeCount;
  m_queue.clear();
  m_queued.clear();
  m_counted.clear();
  m_walk = 0;
  m_pending.clear();
  m_groups.clear();
  m_twins.clear();
  m_textures.clear();
  m_byName.clear();
}

void CResourceCache::FreeAll() {
  const std::lock_guard lock(m_lock);
  ++s_freeCount;
  // Names, ids, groups and twins stay, so textures can load again on request.
  for (GF::THolder<CTexture>& texture : m_textures) texture->Free();
  m_counted.clear();
  m_queue.clear();
  m_queued.clear();
  m_walk = 0;
}

}  // namespace GF::HGENS
