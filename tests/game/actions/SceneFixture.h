#pragma once

// A scene on the sample content, without a screen: the real engine headless with the
// resource pack, and music and sound players that record what they are asked.

#include <gtest/gtest.h>

#include "framework/core/THolder.h"
#include "framework/engine/app/Services.h"
#include "framework/engine/scene/CResourceCache.h"
#include "framework/engine/scene/CScene.h"
#include "tests/game/app/GameAppSession.h"
#include "tests/support/SampleContentFixture.h"

namespace pm::test {

class SceneFixture : public SampleContentFixture {
 protected:
  void BeforeLoad() override {
    GF::HGENS::ServiceProviders& providers = GF::HGENS::GetServiceProviders();
    providers.createMusic =
        +[] { return GF::THolder<GF::IMusic>(GF::MakeHolder<CRecordingMusic>()); };
    RecordGameSounds();
  }
  void SetUp() override {
    SampleContentFixture::SetUp();
    scene = GF::MakeHolder<GF::HGENS::CScene>();
  }
  void TearDown() override {
    if (scene) scene->Clear();
    scene.Reset();
    GF::HGENS::ReleaseEngineServices();
    GF::HGENS::GetServiceProviders() = GF::HGENS::ServiceProviders{};
    SampleContentFixture::TearDown();
    GF::HGENS::CResourceCache::ReleaseInstance();
  }

  GF::THolder<GF::HGENS::CScene> scene;
};

}  // namespace pm::test
