/*
 * Tests the folder commands against a RegistryState whose in-memory registry lists one granted
 * folder, with ScopeGrants replaced by FakeScopes. FakeScopes turns every successful scope grant
 * and every keep or let-go into a text entry in call order, and notes whether any grant ran while
 * the registry lock was held. The fixture points the registry's file into the scratch config
 * folder but never writes it, so a test can tell whether a command saved the registry just by
 * checking whether the file exists. The cases cover argument checks, canonical paths, refusal
 * messages, scope failures, and when the file is written.
 */
#include "folder_access/folder_commands.h"

#include <gtest/gtest.h>

#include "folder_access/messages.h"
#include "scratch_env.h"

namespace morvenna::folder_access {
namespace {

namespace fs = std::filesystem;

// Records the grants and checks that the registry lock is free meanwhile.
class FakeScopes : public ScopeGrants {
public:
    // Keeps a reference to the fixture's registry so record can ask whether its lock is held. The
    // fixture declares scopes after reg, so scopes is destroyed first and the reference never
    // dangles.
    explicit FakeScopes(RegistryState& reg) : m_reg(reg) {}
    // The "fs" and "asset" prefixes let a test tell the two grant kinds apart and check their
    // order.
    Status allow_file_system_folder(const fs::path& folder) override {
        return record("fs", folder, fail_file_system);
    }
    Status allow_local_file_folder(const fs::path& folder) override {
        return record("asset", folder, fail_local_file);
    }
    // Keeps and let-gos share one list, so a test can check that the old root is let go before the
    // new one is kept.
    void keep_folder(const fs::path& folder) override { kept.push_back("keep:" + folder.string()); }
    void let_go_folder(const fs::path& folder) override { kept.push_back("let go:" + folder.string()); }

    // One "scope:path" entry per successful grant, in call order; a failed grant adds nothing.
    std::vector<std::string> grants;
    // What the page works in, in the order kept and let go.
    std::vector<std::string> kept;
    // Sticky: set by the first grant that finds the lock held and never cleared, so one flag
    // covers a whole test.
    bool lock_was_held = false;
    // When set, the matching grant fails with this message instead of recording.
    std::optional<std::string> fail_file_system;
    std::optional<std::string> fail_local_file;

private:
    // The lock is checked before the failure, so even a grant that fails reports a held lock.
    Status record(const std::string& scope, const fs::path& folder, const std::optional<std::string>& failure) {
        if (!m_reg.is_unlocked()) lock_was_held = true;
        if (failure) return make_error(*failure);
        grants.push_back(scope + ":" + folder.string());
        return Ok{};
    }
    RegistryState& m_reg;
};

class FolderCommands : public testing::ScratchEnv {
protected:
    void SetUp() override {
        ScratchEnv::SetUp();
        // The only entry in the registry's granted list, as set below.
        granted = make_folder("dane/Sprawy");
        FolderRegistry registry;
        // The same path that file() returns, so tests can inspect what the commands save.
        registry.path = config / "app" / REGISTRY_FILE_NAME;
        registry.granted = {granted.string()};
        // A fixed machine text, so machine_id can be compared exactly.
        registry.machine = "abc-1";
        // Builds the state from the in-memory registry only; nothing is written to disk here.
        reg = std::make_unique<RegistryState>(std::move(registry));
        scopes = std::make_unique<FakeScopes>(*reg);
    }
    fs::path file() const { return config / "app" / REGISTRY_FILE_NAME; }
    // Copies the field out under the lock, so the test never reads the registry without holding
    // it.
    std::optional<std::string> root() {
        return reg->with_lock([](FolderRegistry& r) { return r.root; });
    }
    std::vector<std::string> granted_list() {
        return reg->with_lock([](FolderRegistry& r) { return r.granted; });
    }
    // Feeds a dialog answer straight to finish_pick_folder, skipping the dialog, so each case
    // states its answer directly.
    CommandResult pick(const DialogAnswer& answer) { return finish_pick_folder(*scopes, *reg, answer); }

    fs::path granted;
    std::unique_ptr<RegistryState> reg;
    std::unique_ptr<FakeScopes> scopes;
};

TEST_F(FolderCommands, GetRootAndMachineIdCopyTheirField) {
    EXPECT_EQ(*get_root(*reg), nullptr);
    EXPECT_EQ(*machine_id(*reg), "abc-1");
    reg->with_lock([](FolderRegistry& r) { r.root = "/r"; });
    EXPECT_EQ(*get_root(*reg), "/r");
}

// The doubled separator, "." and trailing slash all resolve to case_folder. The command answers
// null and saves the root as "root": "<path>", with a space after the colon. It keeps the folder
// but grants no scope.
TEST_F(FolderCommands, SetRootStoresTheCanonicalFolderUnderAGrant) {
    const fs::path case_folder = make_folder("dane/Sprawy/Akta 2024");
    const auto answer = set_root(*scopes, *reg, granted.string() + "//Akta 2024/./");
    ASSERT_TRUE(answer) << answer.error().message;
    EXPECT_EQ(*answer, nullptr);
    EXPECT_EQ(root(), case_folder.string());
    EXPECT_NE(read_file(file()).value_or("").find("\"root\": \"" + case_folder.string() + "\""), std::string::npos);
    EXPECT_TRUE(scopes->grants.empty());  // set_root grants no scope
    EXPECT_EQ(scopes->kept, (std::vector<std::string>{"keep:" + case_folder.string()}));
}

// Expected order: keep A, then let go of A before keeping B. The refused folder "inne" lies
// outside the grant and adds no entry, so the count stays at 3.
TEST_F(FolderCommands, SetRootLetsTheOldRootGoAndKeepsTheNewOne) {
    const fs::path first = make_folder("dane/Sprawy/A");
    const fs::path second = make_folder("dane/Sprawy/B");
    ASSERT_TRUE(set_root(*scopes, *reg, first.string()));
    ASSERT_TRUE(set_root(*scopes, *reg, second.string()));
    EXPECT_EQ(scopes->kept,
              (std::vector<std::string>{"keep:" + first.string(), "let go:" + first.string(), "keep:" + second.string()}));
    // A refused root changes nothing of it.
    ASSERT_FALSE(set_root(*scopes, *reg, make_folder("inne").string()));
    EXPECT_EQ(scopes->kept.size(), 3u);
}

// Removing the file between two identical calls shows that set_root saves even when the root does
// not change.
TEST_F(FolderCommands, SetRootWritesTheFileEvenWhenTheRootIsUnchanged) {
    ASSERT_TRUE(set_root(*scopes, *reg, granted.string()));
    fs::remove(file());
    ASSERT_TRUE(set_root(*scopes, *reg, granted.string()));
    EXPECT_TRUE(fs::exists(file()));
}

// Three ways out of the grant: a sibling whose name only extends the granted name, a symlink
// inside the granted folder that resolves outside it, and a ".." step. Each refusal quotes the
// text as sent, not its canonical form.
TEST_F(FolderCommands, SetRootRefusesOutsideEveryGrantAndKeepsTheOldRoot) {
    ASSERT_TRUE(set_root(*scopes, *reg, granted.string()));
    const fs::path sibling = make_folder("dane/Sprawy2");
    const fs::path linked_out = scratch() / "dane/Sprawy/wyjscie";
    fs::create_directory_symlink(sibling, linked_out);
    for (const std::string& text : {sibling.string(), linked_out.string(), granted.string() + "/../Sprawy2"}) {
        const auto answer = set_root(*scopes, *reg, text);
        ASSERT_FALSE(answer) << text;
        EXPECT_EQ(answer.error().message, "Brak zgody na dostęp do folderu: " + text);
    }
    EXPECT_EQ(root(), granted.string());
}

// Each bad argument gets the same message from all three commands. Because the checks come first,
// no command grants a scope or saves the registry.
TEST_F(FolderCommands, ArgumentChecksComeFirstInEveryPathCommand) {
    const fs::path file_path = make_file("dane/Sprawy/a.txt");
    const std::string missing = granted.string() + "/brak";
    const std::pair<std::string, std::string> cases[] = {
        {"Sprawy", "Niepoprawna ścieżka folderu: Sprawy"},
        {missing, "Nie znaleziono folderu: " + missing},
        {file_path.string(), "To nie jest folder: " + file_path.string()},
    };
    for (const auto& [text, message] : cases) {
        for (const auto& answer : {set_root(*scopes, *reg, text), allow_folder(*scopes, *reg, text), reveal_folder(*reg, text)}) {
            ASSERT_FALSE(answer) << text;
            EXPECT_EQ(answer.error().message, message);
        }
    }
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(scopes->grants.empty());
}

// The symlink sits outside the grant but resolves into it. The answer, both grants and the keep
// use the resolved path, and the fs grant comes before the asset grant. No grant sees the lock
// held, and the registry file is not written.
TEST_F(FolderCommands, AllowFolderGrantsBothScopesOfACoveredFolder) {
    const fs::path sub = make_folder("dane/Sprawy/Akta");
    fs::create_directory_symlink(sub, scratch() / "skrót");
    const auto answer = allow_folder(*scopes, *reg, (scratch() / "skrót").string());
    ASSERT_TRUE(answer) << answer.error().message;
    EXPECT_EQ(*answer, sub.string());
    EXPECT_EQ(scopes->grants, (std::vector<std::string>{"fs:" + sub.string(), "asset:" + sub.string()}));
    EXPECT_EQ(scopes->kept, (std::vector<std::string>{"keep:" + sub.string()}));
    EXPECT_FALSE(scopes->lock_was_held);
    EXPECT_FALSE(fs::exists(file()));  // the registry is not changed
}

// Even with "/" added as a grant, the home folder, /tmp and "/" are refused with the same message
// as a folder outside every grant. After "/" is removed again, an ordinary folder outside the
// grant is refused too.
TEST_F(FolderCommands, AllowFolderRefusesAProtectedFolderEvenUnderAGrant) {
    reg->with_lock([&](FolderRegistry& r) { r.granted.push_back("/"); });
    for (const std::string& text : {home.string(), std::string("/tmp"), std::string("/")}) {
        const auto answer = allow_folder(*scopes, *reg, text);
        ASSERT_FALSE(answer) << text;
        EXPECT_EQ(answer.error().message, "Brak zgody na dostęp do folderu: " + text);
    }
    const fs::path outside = make_folder("inne");
    reg->with_lock([&](FolderRegistry& r) { r.granted.pop_back(); });
    EXPECT_EQ(allow_folder(*scopes, *reg, outside.string()).error().message,
              "Brak zgody na dostęp do folderu: " + outside.string());
    EXPECT_TRUE(scopes->grants.empty());
}

// The fs grant succeeds and stays recorded, then the asset grant fails. Its message is returned as
// is and nothing is kept.
TEST_F(FolderCommands, AllowFolderPassesTheScopeErrorOn) {
    scopes->fail_local_file = "asset scope refused";
    const auto answer = allow_folder(*scopes, *reg, granted.string());
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().message, "asset scope refused");
    EXPECT_EQ(scopes->grants, (std::vector<std::string>{"fs:" + granted.string()}));  // the first stays
    EXPECT_TRUE(scopes->kept.empty());
}

// The first pick appends the canonical path and saves. The second pick, with a trailing slash,
// matches the existing entry, so nothing is appended and the removed file stays gone. Both scopes
// are still granted each time: 2 + 2 = 4 grants.
TEST_F(FolderCommands, PickFolderAppendsOnceAndWritesOnlyTheFirstTime) {
    const fs::path picked = make_folder("dom/ala/Śledztwa");
    const auto first = pick(DialogChosen{picked});
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(*first, picked.string());
    EXPECT_EQ(granted_list(), (std::vector<std::string>{granted.string(), picked.string()}));
    const auto written = read_file(file());
    ASSERT_TRUE(written);
    EXPECT_NE(written->find(picked.string()), std::string::npos);

    fs::remove(file());
    const auto second = pick(DialogChosen{picked.string() + "/"});
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, picked.string());
    EXPECT_EQ(granted_list().size(), 2U);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(scopes->grants.size(), 4U);  // both scopes each time
    EXPECT_FALSE(scopes->lock_was_held);
}

// The home folder, its parent, "/", /usr and /proc all get the pick-specific message, which
// differs from allow_folder's refusal. Nothing is granted and the list keeps its single entry.
TEST_F(FolderCommands, PickFolderRefusesProtectedFoldersWithoutGrantingOrWriting) {
    for (const fs::path& folder : {home, home.parent_path(), fs::path("/"), fs::path("/usr"), fs::path("/proc")}) {
        const auto answer = pick(DialogChosen{folder});
        ASSERT_FALSE(answer) << folder;
        EXPECT_EQ(answer.error().message, "Wybierz konkretny folder (nie cały dysk ani cały katalog domowy).");
    }
    EXPECT_TRUE(scopes->grants.empty());
    EXPECT_EQ(granted_list().size(), 1U);
    EXPECT_FALSE(fs::exists(file()));
}

// A cancel answers null and a dialog failure passes its message through. A missing folder is
// refused. A failing fs scope stops the pick before the folder is appended or the file is saved.
TEST_F(FolderCommands, PickFolderCancelFailureAndBadChoices) {
    EXPECT_EQ(*pick(DialogCancelled{}), nullptr);
    EXPECT_EQ(pick(DialogFailed{"okno zniknęło"}).error().message, "okno zniknęło");
    const fs::path missing = scratch() / "brak";
    EXPECT_EQ(pick(DialogChosen{missing}).error().message, "Nie znaleziono folderu: " + missing.string());
    scopes->fail_file_system = "fs scope refused";
    const fs::path picked = make_folder("wybrany");
    EXPECT_EQ(pick(DialogChosen{picked}).error().message, "fs scope refused");
    EXPECT_EQ(granted_list().size(), 1U);  // a failed grant registers nothing
    EXPECT_FALSE(fs::exists(file()));
}

// pick_folder only hands the title and a callback to the dialog and returns with no result. The
// registry lock is free while the chooser is open, and the result arrives only when the stored
// callback is called.
TEST_F(FolderCommands, PickFolderAnswersThroughTheDialogCallback) {
    const fs::path picked = make_folder("wybrany");
    std::function<void(DialogAnswer)> pending;
    std::string shown_title;
    const FolderDialog dialog = [&](std::string title, std::function<void(DialogAnswer)> answer) {
        shown_title = std::move(title);
        pending = std::move(answer);
    };
    std::optional<CommandResult> result;
    pick_folder(*scopes, *reg, dialog, "Wybierz folder danych", [&](CommandResult r) { result = std::move(r); });
    EXPECT_EQ(shown_title, "Wybierz folder danych");
    EXPECT_FALSE(result);  // nothing waits while the chooser is open
    EXPECT_TRUE(reg->is_unlocked());
    pending(DialogChosen{picked});
    ASSERT_TRUE(result && *result);
    EXPECT_EQ(**result, picked.string());
}

TEST_F(FolderCommands, RevealFolderRefusesOutsideEveryGrant) {
    const fs::path outside = make_folder("inne");
    EXPECT_EQ(reveal_folder(*reg, outside.string()).error().message,
              "Brak zgody na dostęp do folderu: " + outside.string());
}

}  // namespace
}  // namespace morvenna::folder_access
