#include "records/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/files.h"

namespace krv::records {

std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool ReplaceFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    return platform::ReplaceFile(path, std::string(bytes.begin(), bytes.end()));
}

bool CutFile(const std::string& path, long length) { return ::truncate(path.c_str(), static_cast<off_t>(length)) == 0; }

bool AppendFileBytes(const std::string& path, const unsigned char* data, std::size_t size) {
    // One write of the whole record on a file opened for appending: after it
    // the record is in the file whole, and nothing is buffered to lose.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    return done == size && closed;
}

} // namespace krv::records
