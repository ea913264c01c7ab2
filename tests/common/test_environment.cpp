// What every test program runs with, whether ctest starts it or a developer does: no display and no sound
// device are needed, and the source tree is known. Values already in the environment win.
#include <cstdlib>
#include <string>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        ::setenv("FRACAS_SOURCE_DIR", FRACAS_SOURCE_DIR, 0);
#ifdef FRACAS_NO_LEAK_CHECK
        // Programs these tests start load the same driver; a later option in the list wins.
        const char* options = std::getenv("ASAN_OPTIONS");
        const std::string withoutLeaks = std::string(options ? options : "") + ":detect_leaks=0";
        ::setenv("ASAN_OPTIONS", withoutLeaks.c_str(), 1);
#endif
    }
};

const TestEnvironment kEnvironment;

}  // namespace

#ifdef FRACAS_NO_LEAK_CHECK
// A GL driver keeps allocations past its unloading, which the leak checker would report against every test of
// such a program; the address checks stay on.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif
