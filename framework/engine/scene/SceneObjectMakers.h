#pragma once

namespace GF::HGENS {

// Lets object data create the scene library's live objects (sprites, text sprites,
// clipping, sound objects, particle systems). Idempotent; every scene calls it when it is
// made.
void InstallSceneObjectMakers();

}  // namespace GF::HGENS
