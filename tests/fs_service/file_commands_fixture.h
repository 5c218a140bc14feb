/*
 * Builds a temporary tree with a "granted" folder, granted recursively in a Scope, beside an
 * "outside" folder, and runs commands through one FileCommands given that Scope. JSON arguments go
 * through call, raw bodies through send, and file writes through write, which puts the path in a
 * percent-encoded header. snapshot records a folder's whole tree so a test can prove a refused
 * command changed nothing. batch_entries and write_batch decode and encode the length-prefixed
 * batch formats, and FileSizeLimit lowers the process's file size limit for as long as it lives.
 */
#pragma once

// A granted folder beside an outside one, and the file commands called as the
// page calls them.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "fs_service/file_batch.h"
#include "fs_service/file_commands.h"
#include "support/temp_tree.h"

namespace fs = std::filesystem;
using namespace morvenna;
using namespace morvenna::fs_service;
using dispatch::Answer;
using dispatch::Bytes;
using dispatch::CommandRequest;
using nlohmann::json;

class FileCommandsTest : public ::testing::Test {
protected:
    // root is the canonical form of the temp root, so paths built from it carry no link or ".." of
    // their own. a.json, the lock file and secret.txt hold the contents the tests read back.
    void SetUp() override {
        tree.mkdir("granted/sub");
        tree.mkdir("outside");
        root = fs::canonical(tree.root());
        tree.write("granted/a.json", "{\"a\":1}");
        tree.write("granted/.quovrant.lock", "lock");
        tree.write("outside/secret.txt", "tajne");
        scope.grant_directory_recursive(root / "granted");
    }

    // Joins with std::filesystem, so g("") is the granted folder with a trailing separator.
    std::string g(const std::string& relative) const { return (root / "granted" / relative).string(); }
    std::string o(const std::string& relative) const { return (root / "outside" / relative).string(); }

    // The request name is "plugin:fs|" plus the command, the name that argument errors quote. args
    // become the JSON payload.
    Answer call(const std::string& command, json args) const {
        CommandRequest request;
        request.name = "plugin:fs|" + command;
        request.payload = std::move(args);
        return commands.run(command, request);
    }

    // A command with a raw body and no headers.
    Answer send(const std::string& command, Bytes body) const {
        CommandRequest request;
        request.name = "plugin:fs|" + command;
        // The payload holds bytes instead of JSON; write_files bodies go this way.
        request.payload = std::move(body);
        return commands.run(command, request);
    }

    // data becomes the body. Every byte of the path, letters included, is written as %XX in
    // upper-case hex, so "/a" becomes "%2F%61" and a NUL becomes "%00" and reaches the command
    // intact. options, when given, are JSON text in OPTIONS_HEADER.
    Answer write(const std::string& command, const std::string& path, const std::string& data,
                 std::optional<std::string> options = std::nullopt) const {
        CommandRequest request;
        request.name = "plugin:fs|" + command;
        request.payload = Bytes(data.begin(), data.end());
        std::string encoded;
        for (unsigned char c : path) {
            // Four bytes: "%", two hex digits and the terminator snprintf writes.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            encoded += buf;
        }
        request.headers.emplace_back("X-Fs-Path", encoded);
        if (options) request.headers.emplace_back(OPTIONS_HEADER, *options);
        return commands.run(command, request);
    }

    // The raw bytes of an answer as a string, for comparing text reads.
    static std::string text(const Answer& answer) { return {answer.raw.begin(), answer.raw.end()}; }

    // A file's content as a snapshot line shows it: whole when short.
    static std::string summary(const std::string& content) {
        // Content over 64 bytes is shown only by its size and std::hash, e.g. "65 bytes, hash …",
        // which keeps large files out of the snapshot text.
        if (content.size() <= 64) return content;
        return std::to_string(content.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(content));
    }

    // Every entry below a folder of the tree, one line each with its kind
    // and, for a file, its content; links are listed, never followed.
    std::string snapshot(const std::string& relative) const {
        // A set sorts the lines, so two snapshots compare equal whatever order the iterator walks
        // in.
        std::set<std::string> lines;
        // recursive_directory_iterator does not follow directory links by default, so a link to
        // outside gets one line and is not walked into.
        for (auto it = fs::recursive_directory_iterator(root / relative); it != fs::recursive_directory_iterator(); ++it) {
            // symlink_status describes the link itself rather than its target, so a dangling link
            // still gets a line.
            const auto status = it->symlink_status();
            std::string line = it->path().lexically_relative(root).string();
            if (fs::is_symlink(status)) line += " -> " + fs::read_symlink(it->path()).string();
            else if (fs::is_directory(status)) line += "/";
            else if (fs::is_regular_file(status)) line += " = " + summary(tree.read(it->path().lexically_relative(root).string()));
            else line += " (other)";
            lines.insert(line);
        }
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        return all;
    }

    test::TempTree tree;
    fs::path root;
    Scope scope;
    // Declared after scope because members are built in order and commands takes scope at
    // construction.
    FileCommands commands{scope};
};

// One entry of a read_files answer (file_batch.h).
struct BatchEntry {
    // The defaulted comparison compares kind and then content, so tests compare whole entries.
    BatchEntryKind kind;
    std::string content;
    bool operator==(const BatchEntry&) const = default;
};

// The entries of a read_files answer; a malformed answer fails the test.
inline std::vector<BatchEntry> batch_entries(const Answer& answer) {
    // Each entry is one kind byte, a little-endian 32-bit length and that many bytes. For example,
    // 00 03 00 00 00 'a' 'b' 'c' gives a kind-0 entry "abc". An empty answer gives no entries.
    std::vector<BatchEntry> entries;
    EXPECT_EQ(answer.kind, Answer::Kind::Raw) << answer.error;
    const Bytes& raw = answer.raw;
    std::size_t at = 0;
    while (at < raw.size()) {
        // Fewer than five bytes left cannot hold a header. A kind byte above 2 is treated as
        // malformed.
        if (raw.size() - at < 5 || raw[at] > 2) {
            ADD_FAILURE() << "malformed entry at byte " << at;
            return entries;
        }
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(raw[at + 1 + i]) << (8 * i);
        // Written as a subtraction, which the check above keeps from going negative, so a length
        // near 2^32 cannot overflow an at + 5 + length sum.
        if (raw.size() - at - 5 < length) {
            ADD_FAILURE() << "entry at byte " << at << " runs past the answer";
            return entries;
        }
        entries.push_back({static_cast<BatchEntryKind>(raw[at]),
                           std::string(raw.begin() + static_cast<std::ptrdiff_t>(at + 5),
                                       raw.begin() + static_cast<std::ptrdiff_t>(at + 5 + length))});
        at += 5 + length;
    }
    return entries;
}

// A write_files body (file_batch.h) of (path, bytes) pairs.
inline Bytes write_batch(const std::vector<std::pair<std::string, std::string>>& files) {
    // Each part is a little-endian 32-bit length followed by its bytes, path then content for each
    // file, with no count up front. ("p", "x") gives 01 00 00 00 'p' 01 00 00 00 'x'.
    Bytes body;
    const auto put = [&body](const std::string& part) {
        const auto length = static_cast<std::uint32_t>(part.size());
        for (int shift = 0; shift < 32; shift += 8) body.push_back(static_cast<std::uint8_t>(length >> shift));
        body.insert(body.end(), part.begin(), part.end());
    };
    for (const auto& [path, bytes] : files) {
        put(path);
        put(bytes);
    }
    return body;
}

// A file size limit for this process while it lives; writes past it fail
// with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit gets EFBIG rather
    // than ending the test process. Only the soft limit changes.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores the saved limit first, then the saved handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_old_handler);
    }
    // Not copyable, so only one object restores the saved limit and handler.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_old_handler)(int) = nullptr;
};

// On a wrong kind, ASSERT_EQ returns from this helper only, so the calling test keeps running. The
// text is compared only when the answer is an error.
inline void expect_error(const Answer& answer, const std::string& text) {
    ASSERT_EQ(answer.kind, Answer::Kind::Error);
    EXPECT_EQ(answer.error, text);
}

