/*
 * Gives each test a canonical mkdtemp folder holding home, config and run, and undoes every
 * environment change a test makes. set and unset first remember the value a variable had before
 * the test touched it; TearDown then puts each value back or removes the variable, and deletes the
 * scratch folder. Tests must change variables through set and unset rather than setenv, or the
 * restore misses them.
 */
#pragma once

// Each test gets its own scratch folder as HOME and XDG_CONFIG_HOME (and an
// empty XDG_RUNTIME_DIR, no session bus); the environment is put back after.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace morvenna::folder_access::testing {

class ScratchEnv : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, hence the writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "morvenna-fa-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Canonical, so paths built from it match paths the code under test resolves, even when
        // the temporary folder is reached through a link.
        m_scratch = std::filesystem::canonical(pattern);
        home = m_scratch / "dom" / "ala";
        config = m_scratch / "konfiguracja";
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(m_scratch / "run");
        set("HOME", home.string());
        set("XDG_CONFIG_HOME", config.string());
        set("XDG_RUNTIME_DIR", (m_scratch / "run").string());
        unset("DBUS_SESSION_BUS_ADDRESS");
        // These Windows-style variables start unset, so any protection they add comes only from a
        // test that sets them.
        for (const char* name : {"SystemRoot", "WINDIR", "ProgramFiles", "ProgramFiles(x86)", "ProgramData", "PUBLIC"}) {
            unset(name);
        }
    }

    void TearDown() override {
        // A variable that had no value before the test is removed again; one that had a value gets
        // it back.
        for (const auto& [name, value] : m_saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        std::error_code ec;
        // Errors are swallowed, so cleanup can never fail a test.
        std::filesystem::remove_all(m_scratch, ec);
    }

    void set(const std::string& name, const std::string& value) {
        remember(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        remember(name);
        ::unsetenv(name.c_str());
    }

    // A new folder (with its parents) under the scratch folder.
    std::filesystem::path make_folder(const std::string& relative) {
        const auto folder = m_scratch / relative;
        std::filesystem::create_directories(folder);
        return folder;
    }
    // Creates the parent folders and writes `bytes` (by default "x"), replacing any existing file.
    std::filesystem::path make_file(const std::string& relative, const std::string& bytes = "x") {
        const auto file = m_scratch / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // Gives nullopt when the file cannot be opened, otherwise its whole content byte for byte.
    static std::optional<std::string> read_file(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::filesystem::path& scratch() const { return m_scratch; }

    std::filesystem::path home;
    std::filesystem::path config;

private:
    void remember(const std::string& name) {
        // Only the first change to a name is recorded, so after several set calls TearDown still
        // restores the value from before the test.
        if (m_saved.count(name) != 0) return;
        const char* value = std::getenv(name.c_str());
        m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::filesystem::path m_scratch;
    std::map<std::string, std::optional<std::string>> m_saved;
};

}  // namespace morvenna::folder_access::testing
