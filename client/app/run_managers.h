// The run's managers as the wiring reaches them: the scene's one of each, found or made on first use and
// initialised once (client/common/mono_singleton.h). The app takes them here and hands them on; a test that
// stands up a piece of the run takes them the same way. Nothing else asks for a manager.
//
//   match.AttachAudio(bundles, RunManager<AudioManager>(scene));
#pragma once

#include "client/common/mono_singleton.h"
#include "platform/engine/scene/scene.h"

namespace Game {

// Throws std::logic_error when the scene holds two, or when one would be made after the quit notice.
template <class T>
T& RunManager(Engine::Scene& scene) {
    return MonoSingleton<T>::Instance(scene);
}

// The same, or none where RunManager would throw.
template <class T>
T* RunManagerOrNone(Engine::Scene& scene) {
    return MonoSingleton<T>::TryInstance(scene);
}

// The live one when there is one, for what only a manager already made should do (a sound, a notice); it never
// makes or initialises one.
template <class T>
T* ExistingRunManager() {
    return MonoSingleton<T>::Existing();
}

}  // namespace Game
