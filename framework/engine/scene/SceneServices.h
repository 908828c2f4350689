#pragma once

namespace GF::HGENS {

// The scene library's object makers (InstallSceneObjectMakers), plus the music and
// sound-effects players for the application shell's service providers and the writer of a
// replay's "layout" frames.
void InstallSceneServices();

}  // namespace GF::HGENS
