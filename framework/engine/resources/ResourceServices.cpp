/*
 * Binds the resource registry to the application shell: InstallResourceServices stores the three
 * functions in the shell's provider table. Each one reaches the registry through GetResources,
 * except CompileResourceScript, which builds a fresh one.
 */
#include "framework/engine/resources/ResourceServices.h"

#include "framework/engine/app/Services.h"
#include "framework/engine/resources/CResource.h"
#include "framework/engine/resources/CResourceReader.h"

namespace GF::HGENS {

std::string LoadResources() {
  const GF::THolder<CResource> resources = GetResources();
  // Load's false is turned into the registry's failure text; success gives an empty string.
  return resources->Load() ? std::string() : resources->GetLoadFailure();
}

void UnloadResources() {
  GetResources()->Unload();
}

bool CompileResourceScript(const char* source, const char* destination) {
  // A registry of its own: the tool fills nothing, it only builds and saves.
  const auto registry = GF::MakeHolder<CResource>();
  return GF::MakeHolder<CResourceReader>(*registry)->Compile(source, destination);
}

void InstallResourceServices() {
  ServiceProviders& providers = GetServiceProviders();
  providers.loadResources = LoadResources;
  providers.unloadResources = UnloadResources;
  providers.compileResourceScript = CompileResourceScript;
}

}  // namespace GF::HGENS
