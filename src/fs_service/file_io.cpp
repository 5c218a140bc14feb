/*
 * Low-level file work over POSIX descriptors: whole and bounded reads, full writes, replacing a
 * file through a temporary file, fsync of entries and folders, and removal of a tree. Both writers
 * take one path: temporary_name picks a hidden name, create_temporary makes it exclusively,
 * write_all fills it, and put_in_place flushes, closes and renames it over the target. On a
 * failure the writer closes the temporary file and unlinks it. Every function reports 0 or an
 * errno value rather than throwing.
 */
#include "fs_service/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <random>

#include "common/file_descriptor.h"

namespace morvenna::fs_service {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirPtr = std::unique_ptr<DIR, DirCloser>;

// A name for the temporary file of `name`, unlikely to meet another copy's.
std::string temporary_name(const std::string& name) {
    // Seeded once per thread, so concurrent copies neither share nor race on one generator.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char HEX[] = "0123456789abcdef";
    std::string suffix;
    std::uint64_t bits = random();
    // Twelve hex digits from the low 48 bits, four per digit; a 300-byte name gives 1 + 200 + 1 +
    // 12 + 4 = 218 bytes.
    for (int i = 0; i < 12; ++i, bits >>= 4) suffix += HEX[bits & 15];
    // Within the 255 bytes a name may take.
    return "." + name.substr(0, 200) + "." + suffix + ".tmp";
}

}  // namespace

int read_all(int file, std::vector<std::uint8_t>& out) {
    struct stat info {};
    if (::fstat(file, &info) != 0) return errno;
    // The size is only a capacity hint: the loop reads until read returns 0, so a file that
    // changes size meanwhile is still read to its end.
    out.reserve(static_cast<std::size_t>(info.st_size));
    std::array<std::uint8_t, 65536> chunk{};
    for (;;) {
        const ssize_t n = ::read(file, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        out.insert(out.end(), chunk.begin(), chunk.begin() + n);
    }
}

int read_at_most(int file, std::uint64_t limit, std::vector<std::uint8_t>& out, bool& over) {
    over = false;
    struct stat info {};
    if (::fstat(file, &info) != 0) return errno;
    // A file already larger than the limit is turned away before any byte is read, and out is left
    // as the caller passed it.
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        over = true;
        return 0;
    }
    // One byte more than the limit tells a file that grew since fstat.
    out.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        // Example: st_size 10 and limit 100 give a buffer of 11; if the file has grown to 50, the
        // first read fills 11, the buffer grows to min(101, 65558) = 101, and later reads stop at
        // done 50 on EOF.
        if (done == out.size()) out.resize(std::min<std::uint64_t>(limit + 1, out.size() * 2 + 65536));
        const ssize_t n = ::read(file, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        // Holding limit + 1 bytes proves the file is larger than the limit; the extra byte is cut
        // so out keeps exactly limit bytes.
        if (done > limit) {
            over = true;
            out.resize(static_cast<std::size_t>(limit));
            return 0;
        }
    }
    out.resize(done);
    return 0;
}

int write_all(int file, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    // write may take only part of the data, so each pass resumes at the first unwritten byte.
    while (done < size) {
        const ssize_t n = ::write(file, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

namespace {

// Creates the temporary file `temporary` in `folder`; not open, with errno
// set, when it cannot be made or the name is taken.
FileDescriptor create_temporary(int folder, const std::string& temporary) {
    // O_EXCL makes an existing entry of that name an error instead of reusing it, and O_NOFOLLOW
    // refuses a link there.
    return FileDescriptor(
        ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
}

// Flushes and closes the written temporary file and renames it over `name`.
// On disk before the rename: a power cut must not leave an empty file under
// the final name.
int put_in_place(FileDescriptor& target, int folder, const std::string& temporary, const std::string& name) {
    if (::fsync(target.get()) != 0) return errno;
    // Close can report a write error that fsync did not, so it is checked before the rename.
    if (const int error = target.close(); error != 0) return error;
    // Both names are in one folder, so the rename swaps the file in one step: readers see the old
    // file or the new one.
    return ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0 ? 0 : errno;
}

}  // namespace

CopyResult copy_through_temporary(int source, int folder, const std::string& name) {
    const std::string temporary = temporary_name(name);
    FileDescriptor target = create_temporary(folder, temporary);
    if (!target.is_open()) return {CopyResult::Side::Write, errno};
    // The temporary file is closed before being unlinked; the side tells a failing source from a
    // failing target.
    const auto give_up = [&](CopyResult::Side side, int error) {
        target.reset();
        ::unlinkat(folder, temporary.c_str(), 0);
        return CopyResult{side, error};
    };
    std::vector<std::uint8_t> buffer(COPY_BUFFER_BYTES);
    for (;;) {
        const ssize_t n = ::read(source, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return give_up(CopyResult::Side::Read, errno);
        }
        if (n == 0) break;
        if (const int error = write_all(target.get(), buffer.data(), static_cast<std::size_t>(n)); error != 0)
            return give_up(CopyResult::Side::Write, error);
    }
    if (const int error = put_in_place(target, folder, temporary, name); error != 0)
        return give_up(CopyResult::Side::Write, error);
    // Makes the rename itself durable; its failure does not change the result.
    flush_folder(folder);
    return {};
}

int write_through_temporary(int folder, const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string temporary = temporary_name(name);
    FileDescriptor target = create_temporary(folder, temporary);
    if (!target.is_open()) return errno;
    int error = write_all(target.get(), data, size);
    // The rename runs only after every byte is written.
    if (error == 0) error = put_in_place(target, folder, temporary, name);
    if (error != 0) {
        target.reset();
        ::unlinkat(folder, temporary.c_str(), 0);
    }
    return error;
}

int flush_entry(int folder, const std::string& name) {
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW examines a link itself, so links fall among the kinds left alone.
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return 0;
    // O_NONBLOCK keeps the open from waiting if a FIFO took the entry's place after the check.
    FileDescriptor entry(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!entry.is_open()) return 0;  // what cannot be opened (gone, unreadable) cannot be flushed either
    return ::fsync(entry.get()) == 0 ? 0 : errno;
}

void flush_folder(int folder) {
    // A descriptor opened with O_PATH cannot be passed to fsync, so "." is reopened for reading
    // relative to it.
    FileDescriptor readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.is_open()) ::fsync(readable.get());
}

int remove_tree(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    // Non-folders, links included, are unlinked directly, so a link to a folder removes only the
    // link.
    if (!S_ISDIR(info.st_mode)) return ::unlinkat(folder, name.c_str(), 0) == 0 ? 0 : errno;
    {
        const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) return errno;
        // On success the DIR owns inner and closedir closes it; otherwise it is closed here.
        DirPtr listing(::fdopendir(inner));
        if (!listing) {
            const int error = errno;
            ::close(inner);
            return error;
        }
        std::vector<std::string> names;
        // readdir returns null both at the end and on error; errno cleared beforehand tells them
        // apart.
        errno = 0;
        while (const dirent* entry = ::readdir(listing.get())) {
            const std::string child = entry->d_name;
            if (child != "." && child != "..") names.push_back(child);
        }
        if (errno != 0) return errno;
        // Names are gathered before any removal so the listing being read is not disturbed; a
        // child already gone (ENOENT) is not an error.
        for (const auto& child : names)
            if (const int error = remove_tree(::dirfd(listing.get()), child); error != 0 && error != ENOENT) return error;
    }
    // The listing's scope has ended, so the folder is no longer held open when it is removed.
    return ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

}  // namespace morvenna::fs_service
