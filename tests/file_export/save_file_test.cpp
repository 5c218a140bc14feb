// Writing through a temporary file, the save command with a scripted dialog,
// the list of recent saves and reveal_saved.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "file_export/save_file.h"

namespace {

namespace fs = std::filesystem;
using namespace morvenna::file_export;

// Reads in binary mode, so bytes come back unchanged for exact comparison.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

class SaveFileTest : public ::testing::Test {
protected:
    // Naming the directory by process id keeps separate runs of the binary apart. Removing it
    // first clears anything left by an earlier crashed run.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("morvenna-save-file-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

// write_through_temporary writes ".<name>.tmp" beside the target, then replaces the target. An
// older, longer content is fully replaced, an empty body leaves an empty file, and only the target
// remains in the directory.
TEST_F(SaveFileTest, WritesANewFileAndReplacesAnOldOneLeavingNoTemporaryFile) {
    const fs::path target = m_dir / "tablica-a.png";
    ASSERT_TRUE(write_through_temporary(target, bytes_of("pierwszy")));
    EXPECT_EQ(read_file(target), "pierwszy");
    write_file(target, "stary plik, dłuższy niż nowy");
    ASSERT_TRUE(write_through_temporary(target, bytes_of("nowy")));
    EXPECT_EQ(read_file(target), "nowy");
    ASSERT_TRUE(write_through_temporary(target, Bytes{}));
    EXPECT_EQ(read_file(target), "");
    EXPECT_FALSE(fs::exists(m_dir / ".tablica-a.png.tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(SaveFileTest, AFailedWriteLeavesTheChosenFileAsItWas) {
    const fs::path target = m_dir / "archiwum.zip";
    write_file(target, "poprzednie archiwum");
    // A file-size limit in a child process makes the write itself fail.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const auto result = write_through_temporary(target, Bytes(64 * 1024, 'x'));
        const bool expected = !result && result.error().message == "Nie udało się zapisać pliku: plik jest za duży dla tego dysku";
        _exit(expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with the file-size message";
    // The limit stopped the temporary file, so the target keeps its earlier content.
    EXPECT_EQ(read_file(target), "poprzednie archiwum");
}

// A non-empty directory sits at the target path, so the final replace step fails. The directory
// and its file are untouched.
TEST_F(SaveFileTest, AFailedRenameLeavesTheTargetAndRemovesTheTemporaryFile) {
    const fs::path target = m_dir / "kronika.pdf";
    fs::create_directories(target);
    write_file(target / "w-srodku.txt", "zawartość");
    const auto result = write_through_temporary(target, bytes_of("%PDF"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message.rfind("Nie udało się zapisać pliku: ", 0), 0U) << result.error().message;
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(read_file(target / "w-srodku.txt"), "zawartość");
    // symlink_status is used so that even a dangling link at the temporary name would count as
    // left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_dir / ".kronika.pdf.tmp")));
}

TEST_F(SaveFileTest, DoesNotFollowALinkPlantedAtTheTemporaryName) {
    const fs::path target = m_dir / "raport.json";
    const fs::path victim = m_dir / "cudzy.txt";
    write_file(victim, "nie ruszać");
    write_file(target, "stary raport");
    // A link already occupies the temporary name. The write must fail with the too-many-links text
    // instead of writing through the link. Both the link's target file and the real target keep
    // their content.
    fs::create_symlink(victim, m_dir / ".raport.json.tmp");
    const auto result = write_through_temporary(target, bytes_of("{}"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Nie udało się zapisać pliku: za dużo dowiązań symbolicznych w ścieżce");
    EXPECT_EQ(read_file(victim), "nie ruszać");
    EXPECT_EQ(read_file(target), "stary raport");
}

// A dialog that records what it was asked and answers as scripted.
struct ScriptedDialog {
    // asked collects every request the dialog received. answer is given back at once, inside the
    // dialog call.
    std::vector<SaveDialogRequest> asked;
    SaveDialogAnswer answer = SaveCancelled{};

    // The lambda captures this, so the ScriptedDialog must outlive every use of the SaveDialog it
    // returns.
    SaveDialog dialog() {
        return [this](SaveDialogRequest request, std::function<void(SaveDialogAnswer)> respond) {
            asked.push_back(std::move(request));
            respond(answer);
        };
    }
};

std::shared_ptr<const Bytes> body_of(const std::string& text) { return std::make_shared<const Bytes>(bytes_of(text)); }

// save_file_and_wait shows the decoded, cleaned name and its filter, writes the body to the chosen
// path, returns that path as text and adds it to the recent saves.
TEST_F(SaveFileTest, SavesThroughTheDialogAndRemembersThePath) {
    RecentSaves recent;
    ScriptedDialog script;
    const fs::path target = m_dir / "tablica-zeznań świadka.png";
    script.answer = SaveChosen{target};
    const std::string header = "tablica-zezna%C5%84%20%C5%9Bwiadka.png";
    const auto result = save_file_and_wait(body_of("\x89PNG"), &header, script.dialog(), recent);
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(*result, OptionalText{target.string()});
    EXPECT_EQ(read_file(target), "\x89PNG");
    ASSERT_EQ(script.asked.size(), 1U);
    EXPECT_EQ(script.asked[0].title, "Zapisz jako");
    EXPECT_EQ(script.asked[0].suggested_name, "tablica-zeznań świadka.png");
    EXPECT_EQ(script.asked[0].filter, (SaveFilter{"Obraz PNG", "png"}));
    EXPECT_EQ(recent.entries(), std::vector<fs::path>{target});
}

// A cancel is a success with no path. A dialog failure becomes an error with the dialog's own
// text. Neither writes a file or remembers a path.
TEST_F(SaveFileTest, AnswersNullForACancelAndTheDialogTextForAFailure) {
    RecentSaves recent;
    ScriptedDialog script;
    script.answer = SaveCancelled{};
    const auto cancelled = save_file_and_wait(body_of("x"), nullptr, script.dialog(), recent);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(*cancelled, std::nullopt);

    script.answer = SaveDialogFailed{"Okno zapisu zamknęło się bez odpowiedzi."};
    const auto failed = save_file_and_wait(body_of("x"), nullptr, script.dialog(), recent);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "Okno zapisu zamknęło się bez odpowiedzi.");
    EXPECT_TRUE(recent.entries().empty());
    EXPECT_TRUE(fs::is_empty(m_dir));
}

// A null body is refused with "Brak danych pliku." before the dialog is asked anything.
TEST_F(SaveFileTest, RefusesARequestWithoutARawBodyBeforeAnyDialog) {
    RecentSaves recent;
    ScriptedDialog script;
    const auto result = save_file_and_wait(nullptr, nullptr, script.dialog(), recent);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Brak danych pliku.");
    EXPECT_TRUE(script.asked.empty());
}

// The chosen folder does not exist, so the write fails with the prefixed no-such-file text, and
// the path is not remembered.
TEST_F(SaveFileTest, ReportsAFailedSaveAndRemembersNothing) {
    RecentSaves recent;
    ScriptedDialog script;
    script.answer = SaveChosen{m_dir / "brak-folderu" / "plik.zip"};
    const auto result = save_file_and_wait(body_of("PK"), nullptr, script.dialog(), recent);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Nie udało się zapisać pliku: nie ma takiego pliku ani folderu");
    EXPECT_TRUE(recent.entries().empty());
}

// save_file hands the write to the runner given as its fifth argument instead of doing it on the
// thread that answers the dialog. Both threads are joined, so the whole save completes and result
// is set before save_file returns.
TEST_F(SaveFileTest, WritesAwayFromTheThreadThatAnswersTheDialog) {
    RecentSaves recent;
    const fs::path target = m_dir / "duzy.zip";
    std::thread::id dialog_thread;
    std::thread::id write_thread;
    const SaveDialog answer_later = [&](SaveDialogRequest, std::function<void(SaveDialogAnswer)> respond) {
        std::thread([&, respond = std::move(respond)] {
            dialog_thread = std::this_thread::get_id();
            respond(SaveChosen{target});
        }).join();
    };
    std::optional<morvenna::Result<OptionalText>> result;
    save_file(
        body_of("PK"), nullptr, answer_later, recent,
        [&](std::function<void()> write) {
            std::thread([&, write = std::move(write)] {
                write_thread = std::this_thread::get_id();
                write();
            }).join();
        },
        [&](morvenna::Result<OptionalText> answer) { result = std::move(answer); });
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(*result);
    EXPECT_EQ(read_file(target), "PK");
    EXPECT_NE(write_thread, std::thread::id());
    EXPECT_NE(write_thread, dialog_thread);
}

// Only the first x-file-name header counts, in any letter case, and "sprawa%201.json" is offered
// as "sprawa 1.json". A null body is refused without asking the dialog again, so the count stays
// at one.
TEST_F(SaveFileTest, TakesTheRawBodyAndTheFirstFileNameHeaderInAnyCase) {
    RecentSaves recent;
    ScriptedDialog script;
    script.answer = SaveChosen{m_dir / "eksport.json"};
    const Bytes body = bytes_of("{\"a\":1}");
    const HeaderList headers = {{"Content-Type", "application/octet-stream"},
                                {"X-File-Name", "sprawa%201.json"},
                                {"x-file-name", "inna.json"}};
    const auto saved = save_file_command(&body, headers, script.dialog(), recent);
    ASSERT_TRUE(saved) << saved.error().message;
    ASSERT_EQ(script.asked.size(), 1U);
    EXPECT_EQ(script.asked[0].suggested_name, "sprawa 1.json");
    EXPECT_EQ(script.asked[0].filter, (SaveFilter{"Plik JSON", "json"}));
    EXPECT_EQ(read_file(m_dir / "eksport.json"), "{\"a\":1}");

    const auto not_raw = save_file_command(nullptr, headers, script.dialog(), recent);
    ASSERT_FALSE(not_raw);
    EXPECT_EQ(not_raw.error().message, "Brak danych pliku.");
    EXPECT_EQ(script.asked.size(), 1U);
}

// This form of save_file_command returns while the dialog is still open. run_here runs the write
// inline, so the answer is delivered during the call to pending.
TEST_F(SaveFileTest, ReturnsAtOnceAndAnswersWhenTheDialogDoes) {
    RecentSaves recent;
    std::function<void(SaveDialogAnswer)> pending;
    const SaveDialog keep_open = [&](SaveDialogRequest, std::function<void(SaveDialogAnswer)> respond) {
        pending = std::move(respond);
    };
    std::vector<morvenna::Result<OptionalText>> answers;
    const Bytes body = bytes_of("PNG");
    const HeaderList headers = {{"x-file-name", "mapa.png"}};
    const RunTask run_here = [](std::function<void()> task) { task(); };
    save_file_command(&body, headers, keep_open,
                      [&](morvenna::Result<OptionalText> answer) { answers.push_back(std::move(answer)); },
                      run_here, recent);
    ASSERT_TRUE(pending);
    EXPECT_TRUE(answers.empty());  // the dialog is still open and nothing waits for it
    pending(SaveChosen{m_dir / "mapa.png"});
    ASSERT_EQ(answers.size(), 1U);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(*answers[0], OptionalText{(m_dir / "mapa.png").string()});
    EXPECT_EQ(read_file(m_dir / "mapa.png"), "PNG");
}

// Paths that differ only in spelling count as one. Remembering "//a.png" drops the older "/a.png"
// entry and appends the new spelling at the end. The list keeps the ten newest, oldest first, so
// ten more saves push out both earlier entries.
TEST(RecentSaves, KeepsTheTenNewestDistinctPathsOldestFirst) {
    RecentSaves recent;
    recent.remember("/eksport/a.png");
    recent.remember("/eksport/b.png");
    recent.remember("/eksport//a.png");  // the same path written differently
    EXPECT_EQ(recent.entries(), (std::vector<fs::path>{"/eksport/b.png", "/eksport//a.png"}));
    for (int i = 0; i < 10; ++i) recent.remember("/eksport/plik-" + std::to_string(i) + ".png");
    const auto entries = recent.entries();
    ASSERT_EQ(entries.size(), 10U);
    EXPECT_EQ(entries.front(), fs::path("/eksport/plik-0.png"));
    EXPECT_EQ(entries.back(), fs::path("/eksport/plik-9.png"));
    EXPECT_FALSE(recent.find("/eksport/a.png").has_value());
}

// reveal_saved looks the path up in the recent saves regardless of spelling and passes the stored
// entry to the Revealer, whose error is returned unchanged. A path never saved, since deleted, or
// now a folder gets the same refusal without the Revealer being called. The final count of one
// shows that only the first success reached the recorder.
TEST_F(SaveFileTest, RevealsOnlyRecentSavesThatAreStillFiles) {
    RecentSaves recent;
    std::vector<fs::path> shown;
    const Revealer record = [&](const fs::path& file) -> morvenna::Status {
        shown.push_back(file);
        return morvenna::Ok{};
    };
    const fs::path saved = m_dir / "zapisany.png";
    write_file(saved, "x");
    recent.remember(saved);

    // Written with a doubled slash and a "." it is the same path: the stored entry is shown.
    const std::string other_spelling = m_dir.string() + "//./zapisany.png";
    ASSERT_TRUE(reveal_saved(other_spelling, recent, record));
    EXPECT_EQ(shown, std::vector<fs::path>{saved});

    const Revealer failing = [](const fs::path&) -> morvenna::Status { return morvenna::make_error("Brak programu"); };
    const auto failed = reveal_saved(saved.string(), recent, failing);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "Brak programu");

    write_file(m_dir / "nigdy.png", "x");
    const fs::path deleted = m_dir / "usuniety.png";
    write_file(deleted, "x");
    recent.remember(deleted);
    fs::remove(deleted);
    const fs::path now_folder = m_dir / "teraz-folder.png";
    recent.remember(now_folder);
    fs::create_directories(now_folder);
    for (const fs::path& path : {m_dir / "nigdy.png", deleted, now_folder}) {
        const auto result = reveal_saved(path.string(), recent, record);
        ASSERT_FALSE(result) << path;
        EXPECT_EQ(result.error().message, "Nie można pokazać tego pliku.");
    }

    // After ten later saves elsewhere the first one can no longer be shown.
    for (int i = 0; i < 10; ++i) recent.remember(m_dir / ("inny-" + std::to_string(i) + ".png"));
    const auto dropped = reveal_saved(saved.string(), recent, record);
    ASSERT_FALSE(dropped);
    EXPECT_EQ(dropped.error().message, "Nie można pokazać tego pliku.");
    EXPECT_EQ(shown.size(), 1U);
}

}  // namespace
