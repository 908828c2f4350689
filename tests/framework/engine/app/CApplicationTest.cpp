/*
 * Drives CApplication over a headless engine session, with screens from MakeTestScreen and
 * providers that write their calls to the journal. The tests check that frames longer than 50 ms
 * are clamped and logged. They check that Init and Shutdown call the resource and screen providers
 * in order and write the settings file. They check that a failing resource script stops Init with
 * its reason and leaves the save alone, and that a window drag suspends and resumes the
 * application.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/IScene.h"
#include "framework/core/TStaticDelegate.h"
#include "framework/engine/app/CApplication.h"
#include "framework/engine/app/CGameManager.h"
#include "framework/engine/app/EngineCallbacks.h"
#include "framework/engine/app/Services.h"
#include "tests/framework/engine/app/AppTestSupport.h"
#include "tests/support/ScopedServices.h"

namespace {

using GF::THolder;
using pm::test::Journal;
using Lines = std::vector<std::string>;

class ApplicationTest : public testing::Test {
 protected:
  // ResetScript runs first in every test. The session member is built before SetUp, so its start
  // can be asserted here.
  void SetUp() override {
    pm::test::ResetScript();
    ASSERT_TRUE(m_session.IsInitiated());
  }

  pm::test::EngineSession m_session;
  const pm::test::ScopedServices m_services{pm::test::ScopedServices::kNone};
};

// The static_cast relies on a screen being on the stack and on that screen coming from
// MakeTestScreen.
float LastDtOfTop() {
  const THolder<GF::IScreen> top = GF::HGENS::GetGameManager()->TopScreen();
  return static_cast<pm::test::CTestScreen*>(top.Get())->LastDt();
}

TEST_F(ApplicationTest, FramesAboveFiftyMillisecondsAreLoggedAndClamped) {
  GF::HGENS::CApplication application(&m_session.engine());
  ASSERT_TRUE(application.Init());
  THolder<GF::HGENS::CGameManager> manager = GF::HGENS::GetGameManager();
  manager->RegisterScreen("a", pm::test::MakeTestScreen);
  manager->CreateScreen("a", "layout", THolder<GF::IScene>(), nullptr);
  // This is the exact text logged when an 80 ms frame is clamped, matched as a whole line.
  const std::string clampLine = "if(fDeltaTimeTmp > 50) fDeltaTimeTmp == 80.000000";

  struct Case {
    float dt;
    float passed;
    bool logged;
  };
  // The order matters because the line stays in the log once the 80 ms case writes it. 50 passes
  // unchanged, so only frames strictly above 50 are clamped to 50.
  for (const Case& c :
       {Case{20.0f, 20.0f, false}, Case{50.0f, 50.0f, false}, Case{80.0f, 50.0f, true}}) {
    EXPECT_TRUE(application.Frame(c.dt));
    EXPECT_EQ(LastDtOfTop(), c.passed) << c.dt;
    EXPECT_EQ(m_session.HasLogLine(clampLine), c.logged) << c.dt;
  }
  application.Shutdown();
}

TEST_F(ApplicationTest, InitAndShutdownUseTheProvidedResourcesAndScreens) {
  GF::HGENS::ServiceProviders& providers = GF::HGENS::GetServiceProviders();
  // The returned string becomes the start failure, as the next test shows; here loading reports
  // none.
  providers.loadResources = [] {
    Journal().push_back("load resources");
    return std::string();
  };
  providers.unloadResources = [] { Journal().push_back("unload resources"); };
  providers.registerFrameworkScreens = [](GF::HGENS::CGameManager& manager) {
    Journal().push_back("register screens");
    manager.RegisterScreen("confirm_screen", pm::test::MakeTestScreen);
  };
  const std::filesystem::path setting =
      Os::Utf16ToUtf8(GF::HGENS::GetGameManager()->GetSavePath(L"Setting"));
  // Removing the settings file first means its existence after Shutdown shows the save was
  // written.
  std::filesystem::remove(setting);

  GF::HGENS::CApplication application(&m_session.engine());
  ASSERT_TRUE(application.Init());
  GF::HGENS::GetGameManager()->CreateScreen("confirm_screen", "", THolder<GF::IScene>(), nullptr);
  application.Shutdown();

  // The screen's Init line ends in a space because the screen was created with an empty layout.
  EXPECT_EQ(Journal(), (Lines{"load resources", "register screens", "confirm_screen:Init ",
                              "confirm_screen:Destroy", "unload resources"}));
  EXPECT_TRUE(std::filesystem::exists(setting));
  EXPECT_FALSE(GF::HGENS::HasGameManager());
}

// A resource script that can't be loaded ends the start with its reason, and the save is
// neither read nor written.
TEST_F(ApplicationTest, AResourceScriptThatCannotLoadEndsTheStartAndLeavesTheSave) {
  GF::HGENS::GetServiceProviders().loadResources = [] {
    return std::string("The resource script \"Animation/effects.as\" does not build");
  };
  const std::filesystem::path setting =
      Os::Utf16ToUtf8(GF::HGENS::GetGameManager()->GetSavePath(L"Setting"));
  std::filesystem::remove(setting);
  GF::HGENS::CApplication application(&m_session.engine());
  EXPECT_FALSE(application.Init());
  EXPECT_EQ(application.GetStartFailure(),
            "The resource script \"Animation/effects.as\" does not build");
  // Shutdown is still called after a failed Init.
  application.Shutdown();
  EXPECT_FALSE(std::filesystem::exists(setting));
}

TEST_F(ApplicationTest, AWindowDragSuspendsAndResumesWithoutPausingTheMusic) {
  pm::test::InstallTestPlayers(true);
  THolder<GF::HGENS::CGameManager> manager = GF::HGENS::GetGameManager();
  manager->SuspendEvent().Subscribe(GF::MakeDelegate(+[] { Journal().push_back("suspend"); }));
  manager->ResumeEvent().Subscribe(GF::MakeDelegate(+[] { Journal().push_back("resume"); }));

  // Afterwards the journal holds only the two events, so the installed test players recorded no
  // pause or resume.
  GF::HGENS::AppSizeMove(true);
  EXPECT_FALSE(GF::HGENS::IsApplicationActive());
  GF::HGENS::AppSizeMove(false);
  EXPECT_TRUE(GF::HGENS::IsApplicationActive());

  EXPECT_EQ(Journal(), (Lines{"suspend", "resume"}));
  pm::test::InstallTestPlayers(false);
}

}  // namespace
