// What every test program runs with, whether ctest starts it or a developer does: no display and no sound
// device are needed, and the source tree is known. Values already in the environment win. Each test program
// also gets a temporary folder of its own, removed when it ends, so that the fixed file names tests use there
// never meet another program's: ctest, other presets and other checkouts may run the same test at once.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        ::setenv("FRACAS_SOURCE_DIR", FRACAS_SOURCE_DIR, 0);
        std::error_code error;
        const std::filesystem::path own =
            std::filesystem::temp_directory_path(error) / ("fracas-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(own, error);
        if (!error) {
            tempDir = own;
            ::setenv("TMPDIR", own.c_str(), 1);
        }
#ifdef FRACAS_NO_LEAK_CHECK
        // Programs these tests start load the same driver; a later option in the list wins.
        const char* options = std::getenv("ASAN_OPTIONS");
        const std::string withoutLeaks = std::string(options ? options : "") + ":detect_leaks=0";
        ::setenv("ASAN_OPTIONS", withoutLeaks.c_str(), 1);
#endif
    }
    ~TestEnvironment() {
        std::error_code ignored;
        if (!tempDir.empty()) std::filesystem::remove_all(tempDir, ignored);
    }
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    std::filesystem::path tempDir;
};

const TestEnvironment kEnvironment;

}  // namespace

#ifdef FRACAS_NO_LEAK_CHECK
// A GL driver keeps allocations past its unloading, which the leak checker would report against every test of
// such a program; the address checks stay on.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif
