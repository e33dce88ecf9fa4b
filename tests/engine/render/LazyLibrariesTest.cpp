// SDL and its libraries, and the cloud's HTTP client, are opened on first use:
// a headless run that plays nothing, draws nothing and uses no HTTP cloud loads
// none of them, nor the display, sound, font and TLS stacks behind them
// (start-up stays short).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/TempDir.h"

TEST(LazyLibraries, AHeadlessRunLoadsNoneOfSdlNorWhatItPullsIn) {
    Support::TempDir data("lazy-libs");
    // The loader lists every file it maps (on stderr, merged here).
    std::string cmd = "LD_DEBUG=files " + std::string(TANKFALL_BINARY) + " --headless --frames 1 --data-dir '" +
                      data.str() + "' 2>&1 >/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    ::pclose(p);
    ASSERT_NE(out.find("file=libstdc++"), std::string::npos) << "the loader listed nothing";
    for (const char* lib : {"libSDL2", "libSDL2_ttf", "libSDL2_mixer", "libSDL2_image", "libX11", "libwayland",
                            "libpulse", "libasound", "libfreetype", "libharfbuzz", "libtankfall_http",
                            "libtankfall_https", "libcpp-httplib", "libssl", "libcrypto"})
        EXPECT_EQ(out.find(lib), std::string::npos) << lib << " was loaded";
}
