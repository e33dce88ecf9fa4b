/*
 * Creates a uniquely named folder and deletes it again in the destructor; the running test's name
 * can serve as the tag.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Support {
namespace fs = std::filesystem;

TempDir::TempDir(const std::string& tag) {
    std::string safe = tag;
    std::replace_if(safe.begin(), safe.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
    std::string pattern = (fs::temp_directory_path() / ("tankfall-" + safe + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temp folder from " + pattern);
    _path = buf.data();
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(_path, ec);
}

std::string CurrentTestName() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
}

}  // namespace Support
