/*
 * Creates a uniquely named temporary folder on construction and removes it with its content on
 * destruction. file() joins a UTF-8 name through the path conversions.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <random>
#include <unistd.h>

#include "file/utf8_path.h"

TempDir::TempDir()
{
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    // Process id, a per-process counter and a random number keep parallel test processes and
    // sibling folders apart.
    const std::string name = "quillfern-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                             std::to_string(entropy());
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
}

std::string TempDir::file(const std::string& name) const
{
    return utf8FromPath(path_ / pathFromUtf8(name));
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}
