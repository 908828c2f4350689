/*
 * Registers with CObjectData one creating function for each scene object kind (sprite, text
 * sprite, clipping, sound), then installs the particle services.
 */
#include "framework/engine/scene/SceneObjectMakers.h"

#include "framework/engine/particles/ParticleServices.h"
#include "framework/engine/resources/CObjectData.h"
#include "framework/engine/scene/CClipping.h"
#include "framework/engine/scene/CSoundObject.h"
#include "framework/engine/scene/CSpriteObject.h"
#include "framework/engine/scene/CTextSpriteObject.h"

namespace GF::HGENS {
namespace {

using ObjectPtr = CObjectData::ObjectPtr;

// Each maker returns a new default-constructed T as the interface the holder takes, so every
// object type fits the one maker signature.
template <class T>
ObjectPtr Make() {
  return ObjectPtr(static_cast<GF::IObjectAnimation*>(new T()));
}

}  // namespace

void InstallSceneObjectMakers() {
  CObjectData::SetMaker(CObjectData::Kind::Sprite, Make<CSpriteObject>);
  CObjectData::SetMaker(CObjectData::Kind::TextSprite, Make<CTextSpriteObject>);
  CObjectData::SetMaker(CObjectData::Kind::Clipping, Make<CClipping>);
  CObjectData::SetMaker(CObjectData::Kind::Sound, Make<CSoundObject>);
  InstallParticleServices();
}

}  // namespace GF::HGENS
