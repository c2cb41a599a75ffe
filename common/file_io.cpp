#include "common/file_io.hpp"

#include <fstream>
#include <system_error>

namespace tw {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Read to the end in large blocks: files under /proc report a size of 0, and the stream
    // library reports some read errors by throwing.
    std::string bytes;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > 0) {
        bytes.reserve(static_cast<std::size_t>(size));
    }
    try {
        char block[1 << 16];
        for (;;) {
            in.read(block, sizeof block);
            bytes.append(block, static_cast<std::size_t>(in.gcount()));
            if (!in) {
                break;
            }
        }
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp-write";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return "cannot create " + temporary.string();
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return "cannot write " + temporary.string();
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "cannot replace " + path.string() + ": " + error.message();
    }
    return {};
}

}  // namespace tw
