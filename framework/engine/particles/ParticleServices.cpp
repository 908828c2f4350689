/*
 * Registers CFGFParticle::Create with CObjectData as the maker for the Particle kind of object
 * data.
 */
#include "framework/engine/particles/ParticleServices.h"

#include "framework/engine/particles/CFGFParticle.h"
#include "framework/engine/resources/CObjectData.h"

namespace GF::HGENS {

void InstallParticleServices() {
  CObjectData::SetMaker(CObjectData::Kind::Particle, &CFGFParticle::Create);
}

}  // namespace GF::HGENS
