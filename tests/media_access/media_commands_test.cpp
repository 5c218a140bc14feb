// open_url and reveal_media, with the program start replaced by a recorder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "media_access/media_commands.h"

namespace {

namespace fs = std::filesystem;
using namespace morvenna::media_access;
using morvenna::folder_access::FolderRegistry;
using morvenna::folder_access::RegistryState;

// Tests open_url, which trims blanks, normalises an http or https address and passes it to a
// Launcher, and reveal_media, which checks a path against a folder registry and passes the real
// file to a Revealer. Both take the program-start step as a callable, so most tests record the
// argv or path instead of starting anything; the failed-start test uses the default launcher with
// an empty PATH. Errors are compared as exact user-facing messages, and each refusal test also
// asserts the callable was never called.
TEST(OpenUrl, StartsTheBrowserWithTheNormalisedAddress) {
    std::vector<std::vector<std::string>> started;
    const Launcher record = [&](const std::vector<std::string>& argv) -> morvenna::Status {
        started.push_back(argv);
        return morvenna::Ok{};
    };
    // Normalisation lowercases the host, resolves dot segments, percent-encodes non-ASCII query
    // text as UTF-8, drops a default port, adds a root path, turns a non-ASCII host into its xn--
    // form and trims Unicode blanks.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  https://Example.COM/a/../mapa?q=ł#x \n", "https://example.com/mapa?q=%C5%82#x"},
        {"http://127.0.0.1:80/", "http://127.0.0.1/"},
        {"http://żółw.pl", "http://xn--w-uga1v8h.pl/"},
        {"\xC2\xA0https://example.com\xE3\x80\x80", "https://example.com/"},  // Unicode blanks around
    };
    for (const auto& [input, normalised] : cases) {
        started.clear();
        ASSERT_TRUE(open_url(input, record)) << input;
        ASSERT_EQ(started.size(), 1U);
        // The argv is exactly the opener followed by the address as one separate argument.
        EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", normalised}));
    }
}

TEST(OpenUrl, RefusesWhatIsNotAnHttpAddressWithAHost) {
    int starts = 0;
    const Launcher record = [&](const std::vector<std::string>&) -> morvenna::Status {
        ++starts;
        return morvenna::Ok{};
    };
    // Text that does not parse as an address with a host gets the first message; a parsed address
    // with another scheme gets the second.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Niepoprawny adres."},
        {"kot", "Niepoprawny adres."},
        {"http://", "Niepoprawny adres."},
        {"http://exa mple.com/", "Niepoprawny adres."},
        {"ftp://example.com/", "Można otworzyć tylko adres http lub https."},
        {"file:///etc/passwd", "Można otworzyć tylko adres http lub https."},
        {"javascript:alert(1)", "Można otworzyć tylko adres http lub https."},
        {"mailto:a@b.pl", "Można otworzyć tylko adres http lub https."},
    };
    for (const auto& [input, message] : cases) {
        const auto result = open_url(input, record);
        ASSERT_FALSE(result) << input;
        EXPECT_EQ(result.error().message, message) << input;
    }
    // Every refusal happens before the Launcher is called.
    EXPECT_EQ(starts, 0);
}

// PATH points at a new empty folder, so starting the opener fails and the system's reason is
// appended to the message.
TEST(OpenUrl, ReportsAFailedStartWithTheSystemMessage) {
    const char* old_path = std::getenv("PATH");
    const std::string saved = old_path != nullptr ? old_path : "";
    const fs::path empty = fs::temp_directory_path() / ("morvenna-no-programs-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    setenv("PATH", empty.c_str(), 1);
    const auto result = open_url("https://example.com/");
    // PATH is restored before any assertion, since a failing ASSERT would return and leave it
    // changed for later tests.
    setenv("PATH", saved.c_str(), 1);
    fs::remove_all(empty);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Nie udało się otworzyć przeglądarki: nie ma takiego pliku ani folderu");
}

class RevealMedia : public ::testing::Test {
protected:
    // Builds a granted folder with a nested file, a folder outside the grant, and a file beside
    // them whose name starts with the granted folder's name; only the first folder is granted.
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("morvenna-reveal-media-" + std::to_string(::getpid()));
        // Clears anything left under the same name so the setup starts empty.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "sprawy" / "nagrania");
        fs::create_directories(m_root / "obce");
        std::ofstream(m_root / "sprawy" / "nagrania" / "rozmowa.mp3") << "x";
        std::ofstream(m_root / "obce" / "plik.mp3") << "x";
        std::ofstream(m_root / "sprawy-inne.mp3") << "x";
        FolderRegistry registry;
        registry.granted = {(m_root / "sprawy").string()};
        m_reg = std::make_unique<RegistryState>(std::move(registry));
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
    std::unique_ptr<RegistryState> m_reg;
};

// The ".." in the path is resolved before the check, the Revealer gets the resolved path while the
// registry is unlocked, and a Revealer's error is returned unchanged.
TEST_F(RevealMedia, ShowsAFileInsideAGrantedFolderWithTheLockReleased) {
    std::vector<fs::path> shown;
    bool lock_free = false;
    const Revealer record = [&](const fs::path& file) -> morvenna::Status {
        lock_free = m_reg->is_unlocked();
        shown.push_back(file);
        return morvenna::Ok{};
    };
    const std::string path = (m_root / "sprawy" / "nagrania" / ".." / "nagrania" / "rozmowa.mp3").string();
    ASSERT_TRUE(reveal_media(*m_reg, path, record));
    EXPECT_EQ(shown, std::vector<fs::path>{m_root / "sprawy" / "nagrania" / "rozmowa.mp3"});
    EXPECT_TRUE(lock_free);

    const Revealer failing = [](const fs::path&) -> morvenna::Status { return morvenna::make_error("Brak programu"); };
    const auto failed = reveal_media(*m_reg, path, failing);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "Brak programu");
}

// A path that is relative or has a leading blank is invalid, a trailing blank is not trimmed and
// so fails the existence check, a folder is not a file, and sprawy-inne.mp3 is refused although
// its text starts with the granted path; each message quotes the path exactly as sent.
TEST_F(RevealMedia, RefusesInOrderWithThePathAsSent) {
    int shown = 0;
    const Revealer record = [&](const fs::path&) -> morvenna::Status {
        ++shown;
        return morvenna::Ok{};
    };
    const std::string inside = (m_root / "sprawy" / "nagrania" / "rozmowa.mp3").string();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sprawy/rozmowa.mp3", "Niepoprawna ścieżka pliku: sprawy/rozmowa.mp3"},
        {" " + inside, "Niepoprawna ścieżka pliku:  " + inside},
        {inside + " ", "Nie znaleziono pliku: " + inside + " "},
        {(m_root / "sprawy" / "brak.mp3").string(), "Nie znaleziono pliku: " + (m_root / "sprawy" / "brak.mp3").string()},
        {(m_root / "sprawy" / "nagrania").string(), "To nie jest plik: " + (m_root / "sprawy" / "nagrania").string()},
        {(m_root / "obce" / "plik.mp3").string(), "Brak zgody na dostęp do pliku: " + (m_root / "obce" / "plik.mp3").string()},
        {(m_root / "sprawy-inne.mp3").string(), "Brak zgody na dostęp do pliku: " + (m_root / "sprawy-inne.mp3").string()},
    };
    for (const auto& [path, message] : cases) {
        const auto result = reveal_media(*m_reg, path, record);
        ASSERT_FALSE(result) << path;
        EXPECT_EQ(result.error().message, message);
    }
    EXPECT_EQ(shown, 0);
}

// The link sits inside the granted folder but points outside it, so the target's real place is
// judged and refused, while the message still quotes the link path as sent.
TEST_F(RevealMedia, FollowsALinkOutOfTheGrantedFolderToItsRealPlace) {
    fs::create_symlink(m_root / "obce" / "plik.mp3", m_root / "sprawy" / "link.mp3");
    int shown = 0;
    const Revealer record = [&](const fs::path&) -> morvenna::Status {
        ++shown;
        return morvenna::Ok{};
    };
    const std::string link = (m_root / "sprawy" / "link.mp3").string();
    const auto result = reveal_media(*m_reg, link, record);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Brak zgody na dostęp do pliku: " + link);
    EXPECT_EQ(shown, 0);
}

}  // namespace
