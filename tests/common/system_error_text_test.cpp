/*
 * Tests system_error_text, which maps error numbers to Polish messages. The same number gives the
 * same text whether it arrives as a plain int or as a std::error_code in the generic or system
 * category. Numbers without their own text fall back to the generic category message. Codes from
 * any other category keep their own message().
 */
#include <common/system_error_text.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

using morvenna::system_error_text;

namespace {

// Several numbers share one text, for example EACCES and EPERM, or ENOTCONN, EHOSTDOWN and
// ETIMEDOUT. A test that changes one of them has to change its partners too.
TEST(SystemErrorText, TellsEachSystemErrorInPolish) {
    const struct {
        int error_number;
        std::string text;
    } cases[] = {
        {ENOENT, "nie ma takiego pliku ani folderu"},
        {ENOTDIR, "część ścieżki nie jest folderem"},
        {EISDIR, "to jest folder"},
        {EACCES, "brak uprawnień"},
        {EPERM, "brak uprawnień"},
        {EROFS, "system plików jest tylko do odczytu"},
        {ENOSPC, "brak miejsca na dysku"},
        {EDQUOT, "przekroczony przydział miejsca na dysku"},
        {EEXIST, "taki plik lub folder już istnieje"},
        {ENOTEMPTY, "folder nie jest pusty"},
        {ENAMETOOLONG, "za długa nazwa lub ścieżka"},
        {ELOOP, "za dużo dowiązań symbolicznych w ścieżce"},
        {EIO, "błąd wejścia-wyjścia urządzenia"},
        {EFBIG, "plik jest za duży dla tego dysku"},
        {EBUSY, "plik lub folder jest zajęty"},
        {ENODEV, "urządzenie jest niedostępne (np. odłączono dysk)"},
        {ENXIO, "urządzenie jest niedostępne (np. odłączono dysk)"},
        // A network share that went away, or whose server forgot the file.
        {ESTALE, "dysk sieciowy nie zna już tego pliku ani folderu (np. udział podłączono od nowa)"},
        {ENOTCONN, "brak połączenia z dyskiem sieciowym"},
        {EHOSTDOWN, "brak połączenia z dyskiem sieciowym"},
        {ETIMEDOUT, "brak połączenia z dyskiem sieciowym"},
        {ENOMEM, "za mało pamięci"},
        {EMFILE, "za dużo otwartych plików"},
        {ENFILE, "za dużo otwartych plików"},
        // Any other keeps the system's own text.
        {EXDEV, std::generic_category().message(EXDEV)},
        {EILSEQ, std::generic_category().message(EILSEQ)},
        {4321, std::generic_category().message(4321)},
    };
    // SCOPED_TRACE puts the failing error number into each failure message, because the three
    // checks below look alike.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error_number);
        EXPECT_EQ(system_error_text(c.error_number), c.text);
        // The same from either category std::filesystem and the thread
        // library report in.
        EXPECT_EQ(system_error_text(std::error_code(c.error_number, std::generic_category())), c.text);
        // Codes in the system category must be treated as error numbers, exactly like the generic
        // category.
        EXPECT_EQ(system_error_text(std::error_code(c.error_number, std::system_category())), c.text);
    }
}

TEST(SystemErrorText, TellsWhatStdFilesystemReports) {
    std::error_code error;
    // The parent path under /proc/self does not exist, so create_directories fails. The error it
    // reports must map to the no-such-file text.
    std::filesystem::create_directories("/proc/self/morvenna-no-such-folder/x", error);
    ASSERT_TRUE(error);
    EXPECT_EQ(system_error_text(error), "nie ma takiego pliku ani folderu");
    EXPECT_EQ(system_error_text(std::make_error_code(std::errc::read_only_file_system)), "system plików jest tylko do odczytu");
}

TEST(SystemErrorText, KeepsTheOwnTextOfACodeOfAnotherCategory) {
    // future_errc::no_state belongs to neither the generic nor the system category, so its number
    // is not looked up and message() comes back unchanged.
    const auto code = std::make_error_code(std::future_errc::no_state);
    EXPECT_EQ(system_error_text(code), code.message());
}

}  // namespace
