#pragma once

namespace GF::HGENS {

// Lets particle object data create their systems. Idempotent.
void InstallParticleServices();

}  // namespace GF::HGENS
