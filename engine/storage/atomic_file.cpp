/*
 * Reads small files whole up to a byte limit and replaces files so that a reader finds either the
 * old content or the new. Failures come back as values with a message naming the file, built from
 * errno where a system call failed. A write runs in a fixed order: fill the temporary file, flush
 * it, close it, rename it over the target, then flush the folder. quotedPrefix stands apart and
 * makes stored bytes printable for messages.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine::storage {

namespace {

// Reads errno, so call it straight after the failing call, before a close or unlink can overwrite
// the reason.
std::string describe(const std::filesystem::path& file, const char* what) {
    return std::string(what) + " '" + file.string() + "': " + std::strerror(errno);
}

// Writes all bytes, retrying short writes and interrupted calls.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write leaves the rest for the next round: if 4 of 10 bytes go out, the view
        // shrinks to the last 6.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a failure here is not worth failing the save.
void syncDirectory(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which means the current folder.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileRead readStoredFile(const std::filesystem::path& file, std::size_t limit) {
    FileRead result;
    std::error_code ec;
    // Tested before opening, because a folder can open as a stream and fail only at the read;
    // callers need the separate isFolder fault.
    if (std::filesystem::is_directory(file, ec)) {
        result.fault = ReadFault::isFolder;
        result.error = "cannot read '" + file.string() + "': it is a folder";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.fault = ReadFault::cannotOpen;
        result.error = describe(file, "cannot open");
        return result;
    }
    // One byte past the limit tells a file at the limit from a larger one,
    // without trusting a size that may change (or not exist, for a pipe).
    std::string bytes(limit + 1, '\0');
    // A file shorter than the buffer sets eof and fail, which is the normal case, so only bad()
    // counts as an error and gcount() gives the real length. With a limit of 65536, a count of
    // 65536 passes and 65537 is too large.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        result.fault = ReadFault::cannotRead;
        result.error = describe(file, "cannot read");
        return result;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > limit) {
        result.fault = ReadFault::tooLarge;
        result.error = "'" + file.string() + "' is larger than " + std::to_string(limit) +
                       " bytes, far more than anything the game writes";
        return result;
    }
    result.content = std::move(bytes);
    return result;
}

std::string quotedPrefix(std::string_view bytes, std::size_t maxBytes) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size() && i < maxBytes; ++i) {
        // Unsigned, since a negative char would index outside the hex table. The backslash is
        // escaped too, so a "\x" in the output always starts an escape: a newline becomes \x0a and
        // a backslash \x5c.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out.push_back(char(c));
        } else {
            out += "\\x";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    if (bytes.size() > maxBytes) out += "...";
    return out;
}

FileResult writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path temp = file.string() + ".tmp";
    // O_EXCL is not used: a temp file left by a crash is simply replaced.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {false, describe(temp, "cannot create")};

    bool ok = writeAll(fd, content);
    std::string error = ok ? "" : describe(temp, "cannot write");
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = describe(temp, "cannot flush");
    }
    // Runs after a failed write as well, so the descriptor is always released; testing ok keeps
    // the first error as the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = describe(temp, "cannot close");
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = describe(file, "cannot replace");
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return {false, error};
    }
    syncDirectory(file.parent_path());
    return {true, {}};
}

}  // namespace engine::storage
