/*
 * Gives each test its own uniquely named folder under the system temporary directory, made by
 * mkdtemp and removed with all its contents when the TempTree is destroyed; helpers resolve
 * relative names against that root to make folders and to write or read whole files as binary.
 */
#pragma once

// A fresh temporary folder per test, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace morvenna::test {

class TempTree {
public:
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvenna-test-XXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern is a mutable
        // string passed by its data pointer.
        const char* made = ::mkdtemp(pattern.data());
        if (made == nullptr) throw std::runtime_error("mkdtemp failed");
        m_root = made;
    }
    ~TempTree() {
        // Uses the error_code overload so cleanup failures are ignored and the destructor never
        // throws.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    // Copying is disabled because two copies would both remove the same folder.
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return m_root; }
    [[nodiscard]] std::filesystem::path path(std::string_view relative) const { return m_root / relative; }
    void mkdir(std::string_view relative) const { std::filesystem::create_directories(path(relative)); }
    void write(std::string_view relative, std::string_view content) const {
        std::ofstream out(path(relative), std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    [[nodiscard]] std::string read(std::string_view relative) const {
        std::ifstream in(path(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path m_root;
};

}  // namespace morvenna::test
