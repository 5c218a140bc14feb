#include "folder_access/reveal.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "folder_access/folder_commands.h"
#include "scratch_env.h"
#include "support/stand_in.h"

namespace morvenna::folder_access {
namespace {

namespace fs = std::filesystem;
using morvenna::test::wait_for_mark;
using morvenna::test::write_mark;
using morvenna::test::write_script;

// A stand-in xdg-open on PATH that writes its argument count and arguments
// (NUL-terminated) to a log; there is no session bus.
class RevealWithoutBus : public testing::ScratchEnv {
protected:
    void SetUp() override {
        ScratchEnv::SetUp();
        const fs::path bin = make_folder("bin");
        log = scratch() / "xdg-open.log";
        // The log gets the argument count and then each argument, each followed by a NUL, so
        // arguments with spaces or quotes stay apart.
        write_script(bin / "xdg-open",
                     write_mark("printf '%s\\0' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done", log));
        set("PATH", bin.string() + ":/usr/bin:/bin");
    }

    // The recorded arguments, once the stand-in has run.
    std::vector<std::string> recorded() {
        const std::string bytes = wait_for_mark(log).value_or("");
        std::vector<std::string> parts;
        for (std::size_t pos = 0; pos < bytes.size();) {
            // std::min covers npos when the last part has no NUL after it.
            const std::size_t end = std::min(bytes.find('\0', pos), bytes.size());
            parts.push_back(bytes.substr(pos, end - pos));
            pos = end + 1;
        }
        // Removed so the next call waits for a fresh run and does not read this one.
        fs::remove(log);
        return parts;
    }

    fs::path log;
};

// reveal_folder gets a path inside a folder the registry grants. The names hold spaces, quotes,
// option-like words and shell syntax.
TEST_F(RevealWithoutBus, StartsXdgOpenWithTheParentAsExactlyOneArgument) {
    const fs::path granted = make_folder("dane");
    FolderRegistry registry;
    registry.path = config / REGISTRY_FILE_NAME;
    registry.granted = {granted.string()};
    RegistryState reg(std::move(registry));
    for (const std::string name : {"z odstępami  w środku", "cudzysłów \"x\" i 'y'", "zażółć gęślą jaźń", "-rf",
                                   "--help", "$(touch pwned) `x` ;|&"}) {
        const fs::path parent = make_folder("dane/" + name);
        make_folder("dane/" + name + "/teczka");
        const auto answer = reveal_folder(reg, (parent / "teczka").string());
        ASSERT_TRUE(answer) << answer.error().message;
        // A successful reveal answers JSON null.
        EXPECT_EQ(*answer, nullptr);
        // "1" shows a single argument, and that argument is the parent of teczka, spelled exactly.
        EXPECT_EQ(recorded(), (std::vector<std::string>{"1", parent.string()})) << name;
    }
    // No shell ever ran the $(touch pwned) name.
    EXPECT_FALSE(fs::exists(scratch() / "pwned"));
}

TEST_F(RevealWithoutBus, AFailedStartAnswersItsReasonAlone) {
    set("PATH", make_folder("pusty").string());
    // PATH holds only an empty folder, so xdg-open cannot be found.
    const auto answer = reveal_in_explorer(make_folder("a/b"));
    ASSERT_FALSE(answer);
    // The message is the bare reason, with no prefix naming the folder or the program.
    EXPECT_EQ(answer.error().message, "nie ma takiego pliku ani folderu");
}

TEST_F(RevealWithoutBus, StartedProgramsAreReapedAndGetNoExtraDescriptors) {
    // The stand-in lists its open descriptors; only 0, 1 and 2 may be there.
    write_script(scratch() / "bin/xdg-open", write_mark("ls /proc/self/fd | sort -n | tr '\\n' ' '", log));
    // Opened without close-on-exec, so it would show up in the child if open descriptors were
    // passed on.
    const int leaked = ::open("/dev/null", O_RDONLY);  // not close-on-exec
    ASSERT_GE(leaked, 3);
    ASSERT_TRUE(reveal_in_explorer(make_folder("a/b")));
    const auto fds = recorded();
    ::close(leaked);
    ASSERT_EQ(fds.size(), 1U);
    // ls itself opens the folder it lists, as the lowest free descriptor.
    EXPECT_EQ(fds[0], "0 1 2 3 ");
}

}  // namespace
}  // namespace morvenna::folder_access
