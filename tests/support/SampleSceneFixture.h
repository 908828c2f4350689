#pragma once

// A scene on the sample content (SampleContentFixture), made before each test and cleared
// after it, before the registry unloads.

#include "framework/core/THolder.h"
#include "framework/engine/resources/CResourceCache.h"
#include "framework/engine/scene/CScene.h"
#include "tests/support/SampleContentFixture.h"

namespace pm::test {

class SampleSceneFixture : public SampleContentFixture {
 protected:
  void SetUp() override {
    SampleContentFixture::SetUp();
    scene = GF::MakeHolder<GF::HGENS::CScene>();
  }
  void TearDown() override {
    if (scene) scene->Clear();
    scene.Reset();
    AfterScene();
    SampleContentFixture::TearDown();
    GF::HGENS::CResourceCache::ReleaseInstance();
  }
  // Services to release once the scene is gone, while the registry is still loaded.
  virtual void AfterScene() {}

  GF::THolder<GF::HGENS::CScene> scene;
};

}  // namespace pm::test
