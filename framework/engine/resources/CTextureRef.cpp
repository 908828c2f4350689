/*
 * Keeps a cached texture's handle current: each handle taken is stamped with the cache's free
 * count, and Get takes the handle again by id whenever that count has moved.
 */
#include "framework/engine/resources/CTextureRef.h"

#include "framework/engine/resources/CResourceCache.h"

namespace GF::HGENS {

CTextureRef::CTextureRef(int id) : m_id(id) {
  Resolve();
}

CTextureRef CTextureRef::ByName(const std::string& name) {
  const GF::THolder<CResourceCache> cache = CResourceCache::Instance();
  CTextureRef ref;
  ref.m_id = cache->FindTexture(name);
  ref.m_freeCount = CResourceCache::GetFreeCount();
  ref.m_handle = cache->GetTexture(name);
  return ref;
}

EngineTexture CTextureRef::Get() {
  // An unset id (-1) never resolves and keeps handle 0.
  if (m_id >= 0 && m_freeCount != CResourceCache::GetFreeCount()) Resolve();
  return m_handle;
}

void CTextureRef::Resolve() {
  m_freeCount = CResourceCache::GetFreeCount();
  m_handle = CResourceCache::Instance()->GetTextureById(m_id);
}

}  // namespace GF::HGENS
