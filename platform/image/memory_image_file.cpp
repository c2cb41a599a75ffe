/*
 * Turns a MemoryImage into one flat byte string and back, and moves that string to and from disk.
 * Encoding checks the image first and then appends its fields in the same order in which decoding
 * reads them, so the two functions must change together. Decoding goes through Reader, whose calls
 * return a bool and are chained with && so that the first failure stops the later reads and its
 * message becomes the result. CheckRegions runs on both paths, so empty, unsorted or overlapping
 * regions are neither written nor loaded.
 */
#include "platform/image/memory_image_file.hpp"

#include <cstdint>
#include <limits>
#include <utility>

#include "common/file_io.hpp"

namespace tw {

namespace {

// One past the highest 32-bit address. The value itself does not fit in 32 bits, which is why
// region ends are computed and compared in 64.
constexpr std::uint64_t kAddressSpaceEnd = std::uint64_t{1} << 32;
// The largest number a count or length field can hold; anything larger would be cut without notice
// by the casts in the encoder.
constexpr std::uint64_t kCountLimit = std::numeric_limits<std::uint32_t>::max();

// Smallest size in the file of one module, one window and one region header.
constexpr std::size_t kModuleFixedBytes = 3 * 4;
// Four numbers plus the length fields of two texts, since both texts may be empty.
constexpr std::size_t kWindowFixedBytes = 6 * 4;
constexpr std::size_t kRegionFixedBytes = 3 * 4;

// Shifting instead of copying memory makes the byte order independent of the machine: 0x01020304
// is appended as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The narrowing cast relies on CheckMemoryImage having refused texts longer than kCountLimit.
void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

// Reads the file's fields in order; the first shortfall is remembered as the error.
class Reader {
  public:
    // Keeps only a view, so the bytes must outlive the reader and the views that Bytes hands out.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    // Cannot wrap below zero, because m_position moves forward only after a read has been checked
    // against this value.
    std::size_t Remaining() const { return m_bytes.size() - m_position; }
    bool AtEnd() const { return m_position == m_bytes.size(); }

    bool U32(std::uint32_t& value, const char* what) {
        if (Remaining() < 4) {
            return Fail(std::string("truncated at ") + what);
        }
        value = 0;
        // Starts at the last of the four bytes, which is the most significant. The cast to
        // unsigned char matters: a byte of 0x80 or more in a signed char would otherwise be
        // sign-extended and set the bits above it.
        for (int index = 3; index >= 0; --index) {
            value = (value << 8) | static_cast<unsigned char>(m_bytes[m_position + index]);
        }
        m_position += 4;
        return true;
    }

    bool Bytes(std::size_t count, std::string_view& out, const char* what) {
        if (Remaining() < count) {
            return Fail(std::string("truncated in ") + what);
        }
        out = m_bytes.substr(m_position, count);
        m_position += count;
        return true;
    }

    bool Text(std::string& out, const char* what) {
        std::uint32_t length = 0;
        std::string_view bytes;
        if (!U32(length, what) || !Bytes(length, bytes, what)) {
            return false;
        }
        out.assign(bytes);
        return true;
    }

    // A count whose items need at least minimumBytes each cannot exceed what is left.
    bool Count(std::uint32_t& count, std::size_t minimumBytes, const char* what) {
        if (!U32(count, what)) {
            return false;
        }
        // Dividing what is left avoids the overflow that count * minimumBytes could have. With 30
        // bytes left and a minimum of 12, a count of 2 passes and 3 fails, so a damaged count
        // cannot drive the caller's loop or its allocations far beyond the input.
        if (count > Remaining() / minimumBytes) {
            return Fail(std::string(what) + " larger than the file holds");
        }
        return true;
    }

    // Returns false so that a check can be written as "condition || Fail(...)" inside a chain of
    // reads. A later error does not replace the first one.
    bool Fail(std::string error) {
        if (m_error.empty()) {
            m_error = std::move(error);
        }
        return false;
    }
    const std::string& Error() const { return m_error; }

  private:
    std::string_view m_bytes;
    std::size_t m_position = 0;
    std::string m_error;
};

// Returns the objection, or an empty string when there is none.
std::string CheckRegions(const std::vector<ImageRegion>& regions) {
    std::uint64_t previousEnd = 0;
    for (const ImageRegion& region : regions) {
        if (region.bytes.empty()) {
            return "empty region";
        }
        // Computed in 64 bits: base 0xFFFFF000 with 0x1000 bytes ends at exactly 4 GiB and passes,
        // whereas a 32-bit sum would wrap to 0.
        const std::uint64_t end = std::uint64_t{region.base} + region.bytes.size();
        if (end > kAddressSpaceEnd) {
            return "region beyond 4 GiB";
        }
        // One comparison covers both order and overlap. Regions may touch: one that ends at 0x2000
        // can be followed by one that starts at 0x2000.
        if (region.base < previousEnd) {
            return "regions not sorted by base or overlapping";
        }
        previousEnd = end;
    }
    return {};
}

}  // namespace

Result<void> CheckMemoryImage(const MemoryImage& image) {
    if (image.modules.size() > kCountLimit || image.windows.size() > kCountLimit ||
        image.regions.size() > kCountLimit) {
        return Failure{"too many items"};
    }
    const auto tooLong = [](const std::string& text) { return text.size() > kCountLimit; };
    if (tooLong(image.exeName)) {
        return Failure{"text too long"};
    }
    for (const ImageModule& module : image.modules) {
        if (tooLong(module.name)) {
            return Failure{"text too long"};
        }
    }
    for (const ImageWindow& window : image.windows) {
        if (tooLong(window.className) || tooLong(window.title)) {
            return Failure{"text too long"};
        }
    }
    if (std::string problem = CheckRegions(image.regions); !problem.empty()) {
        return Failure{std::move(problem)};
    }
    return {};
}

Result<std::string> EncodeMemoryImage(const MemoryImage& image) {
    // Must come before the first PutU32, because the casts below are lossless only for sizes that
    // passed this check.
    if (const Result<void> sound = CheckMemoryImage(image); !sound) {
        return Failure{sound.error()};
    }
    // Only a reservation to avoid repeated growth while the regions are appended. Names, modules
    // and windows are not counted exactly, so the string may still grow.
    std::size_t total = kMemoryImageMagic.size() + 64;
    for (const ImageRegion& region : image.regions) {
        total += kRegionFixedBytes + region.bytes.size();
    }
    std::string out;
    out.reserve(total);
    out.append(kMemoryImageMagic);
    PutU32(out, image.processId);
    PutText(out, image.exeName);
    PutU32(out, static_cast<std::uint32_t>(image.modules.size()));
    for (const ImageModule& module : image.modules) {
        PutU32(out, module.base);
        PutU32(out, module.size);
        PutText(out, module.name);
    }
    PutU32(out, static_cast<std::uint32_t>(image.windows.size()));
    for (const ImageWindow& window : image.windows) {
        PutU32(out, window.handle);
        PutU32(out, window.processId);
        PutU32(out, window.threadId);
        PutU32(out, window.visible ? 1 : 0);
        PutText(out, window.className);
        PutText(out, window.title);
    }
    PutU32(out, static_cast<std::uint32_t>(image.regions.size()));
    for (const ImageRegion& region : image.regions) {
        PutU32(out, region.base);
        PutU32(out, static_cast<std::uint32_t>(region.bytes.size()));
        PutU32(out, region.protection);
        out.append(reinterpret_cast<const char*>(region.bytes.data()), region.bytes.size());
    }
    return out;
}

Result<MemoryImage> DecodeMemoryImage(std::string_view bytes) {
    Reader reader(bytes);
    MemoryImage image;
    std::string_view magic;
    // Input shorter than the magic fails in Bytes and gets the same message as a wrong magic.
    if (!reader.Bytes(kMemoryImageMagic.size(), magic, "magic") || magic != kMemoryImageMagic) {
        return Failure{"not a memory image (no GJ2IMG01 at the start)"};
    }
    std::uint32_t count = 0;
    bool ok = reader.U32(image.processId, "pid") && reader.Text(image.exeName, "exe name") &&
              reader.Count(count, kModuleFixedBytes, "module count");
    // A failed read leaves a half-filled item in the list, which does no harm because the image is
    // dropped when ok is false.
    for (std::uint32_t index = 0; ok && index < count; ++index) {
        ImageModule& module = image.modules.emplace_back();
        ok = reader.U32(module.base, "module base") && reader.U32(module.size, "module size") &&
             reader.Text(module.name, "module name");
    }
    ok = ok && reader.Count(count, kWindowFixedBytes, "window count");
    for (std::uint32_t index = 0; ok && index < count; ++index) {
        ImageWindow& window = image.windows.emplace_back();
        std::uint32_t visible = 0;
        ok = reader.U32(window.handle, "window handle") &&
             reader.U32(window.processId, "window pid") &&
             reader.U32(window.threadId, "window thread id") &&
             reader.U32(visible, "window visible flag") &&
             (visible <= 1 || reader.Fail("window visible flag neither 0 nor 1")) &&
             reader.Text(window.className, "window class") &&
             reader.Text(window.title, "window title");
        window.visible = visible == 1;
    }
    ok = ok && reader.Count(count, kRegionFixedBytes, "region count");
    for (std::uint32_t index = 0; ok && index < count; ++index) {
        ImageRegion& region = image.regions.emplace_back();
        std::uint32_t size = 0;
        std::string_view content;
        // Size comes before protection in the file, unlike the order in ImageRegion. Bytes checks
        // the size against the remaining input before the copy below allocates for it.
        ok = reader.U32(region.base, "region base") && reader.U32(size, "region size") &&
             reader.U32(region.protection, "region protection") &&
             reader.Bytes(size, content, "region bytes");
        if (ok) {
            region.bytes.assign(content.begin(), content.end());
        }
    }
    if (ok && !reader.AtEnd()) {
        ok = reader.Fail("bytes after the last region");
    }
    if (!ok) {
        return Failure{reader.Error()};
    }
    // The other limits of CheckMemoryImage need no repeat here, since the counts and lengths came
    // out of 32-bit fields.
    if (std::string problem = CheckRegions(image.regions); !problem.empty()) {
        return Failure{std::move(problem)};
    }
    return image;
}

Result<MemoryImage> LoadMemoryImage(const std::filesystem::path& path) {
    const Result<std::string> bytes = ReadWholeFile(path, kImageFileLimit);
    if (!bytes) {
        return Failure{bytes.error()};
    }
    // The decoded image owns copies of its texts and region bytes, so it may outlive the file's
    // bytes.
    return DecodeMemoryImage(*bytes);
}

Result<void> SaveMemoryImage(const std::filesystem::path& path, const MemoryImage& image) {
    // Encoding finishes before the path is touched, so an image that fails the check leaves an
    // existing file as it was.
    const Result<std::string> bytes = EncodeMemoryImage(image);
    if (!bytes) {
        return Failure{bytes.error()};
    }
    return WriteFileAtomically(path, *bytes);
}

}  // namespace tw
