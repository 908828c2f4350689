#pragma once

// The application shell's service providers for one scope of a test: the program's resource,
// scene and screen services (or the ones named) installed at its start, and every provider,
// whoever set it, dropped at its end, so that none reaches the next test. A test binary that
// installs the program's three links the screens' library.

#include <initializer_list>

#include "framework/engine/app/Services.h"
#include "framework/engine/resources/ResourceServices.h"
#include "framework/engine/scene/SceneServices.h"
#include "framework/engine/screens/ScreenServices.h"

namespace pm::test {

class ScopedServices {
 public:
  using Installer = void (*)();
  // For a test that sets providers of its own: nothing installed, everything dropped.
  static constexpr std::initializer_list<Installer> kNone = {};

  explicit ScopedServices(std::initializer_list<Installer> installers = {
                              GF::HGENS::InstallResourceServices, GF::HGENS::InstallSceneServices,
                              GF::HGENS::InstallScreenServices}) {
    for (const Installer install : installers) install();
  }
  ~ScopedServices() { GF::HGENS::GetServiceProviders() = {}; }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;
};

}  // namespace pm::test
