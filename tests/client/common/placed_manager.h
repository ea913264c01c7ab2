#pragma once
// A run manager that a test stands up itself, the way the app does: put in the test's scene on an object of its
// own with its fields set, then readied as the run's first access readies the one the app placed. The test holds
// it and hands it on, as the app hands its managers to the parts that use them.
//
//   AudioManager& audio = GameTest::PlaceManager<AudioManager>(scene, [&](AudioManager& a) { a.mixer = &mixer; });

#include <functional>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace GameTest {

template <class T>
T& PlaceManager(Engine::Scene& scene, const std::function<void(T&)>& setup = {}) {
    T* placed = nullptr;
    scene.Create(T::kSingletonName, nullptr, [&](Engine::Object& o) {
        placed = &o.Add<T>();
        if (setup) setup(*placed);
    });
    placed->InitializeOnce();
    return *placed;
}

}  // namespace GameTest
