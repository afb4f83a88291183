#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::storage {

namespace {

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
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a failure here is not worth failing the save.
void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        if (error) *error = "cannot read '" + file.string() + "': it is a folder";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = describe(file, "cannot open");
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        if (error) *error = describe(file, "cannot read");
        return std::nullopt;
    }
    return std::move(out).str();
}

FileResult writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path temp = file.string() + ".tmp";
    // O_EXCL is not used: a temp file left by a crash is simply replaced.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {false, describe(temp, "cannot create")};

    bool ok = writeAll(fd, content);
    std::string error = ok ? "" : describe(temp, "cannot write");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = describe(temp, "cannot flush");
    }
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
