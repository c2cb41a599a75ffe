#include "save_editor/core/forward_window_scan.hpp"

#include <algorithm>
#include <limits>

namespace tw {

namespace {

constexpr FilePos kNowhere = std::numeric_limits<FilePos>::max();

bool IsCutByte(unsigned char byte) {
    return byte == 0x00 || byte == 0x1A;
}

// The first place at or behind `from` where a window that holds it (and the byte after it)
// would be cut: see WindowCutLength.
FilePos NextCut(std::string_view bytes, FilePos from) {
    for (auto i = static_cast<std::size_t>(from); i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (IsCutByte(byte) || (byte >= 0x80 && i + 1 < bytes.size() && bytes[i + 1] == '\0')) {
            return static_cast<FilePos>(i);
        }
    }
    return kNowhere;
}

}  // namespace

ForwardWindowScan::ForwardWindowScan(const SaveBytes& file, FilePos windowBytes,
                                     std::vector<std::string_view> texts)
    : m_bytes(file.Bytes()),
      m_windowBytes(windowBytes),
      m_texts(std::move(texts)),
      m_textHits(m_texts.size()) {}

template <typename Search>
FilePos ForwardWindowScan::At(NextHit& next, FilePos pos, Search search) {
    // Valid for every position from `from` up to the hit (or on, when nothing was found).
    if (next.from < 0 || pos < next.from || pos > next.hit) {
        next.from = pos;
        next.hit = search(pos);
    }
    return next.hit;
}

std::string_view ForwardWindowScan::Window(FilePos pos) {
    const auto size = static_cast<FilePos>(m_bytes.size());
    if (pos < 0 || pos >= size || m_windowBytes <= 0) {
        return {};
    }
    const FilePos end = pos + std::min(m_windowBytes, size - pos);
    const FilePos cut = At(m_cut, pos, [&](FilePos from) { return NextCut(m_bytes, from); });
    FilePos length = end - pos;
    // A byte of 0x80 or more cuts only when the 0x00 behind it lies in the window too.
    if (cut < end && (IsCutByte(static_cast<unsigned char>(m_bytes[cut])) || cut + 1 < end)) {
        length = cut - pos;
    }
    return m_bytes.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length));
}

std::size_t ForwardWindowScan::Find(FilePos pos, std::size_t k) {
    const std::string_view window = Window(pos);
    const std::string_view text = m_texts[k];
    if (text.empty() || text.size() > window.size()) {
        return 0;
    }
    const FilePos next = At(m_textHits[k], pos, [&](FilePos from) {
        const std::size_t found = m_bytes.find(text, static_cast<std::size_t>(from));
        return found == std::string_view::npos ? kNowhere : static_cast<FilePos>(found);
    });
    // FindText hits only where the text lies whole in the window.
    if (next > pos + static_cast<FilePos>(window.size() - text.size())) {
        return 0;
    }
    return FindText(window, text);
}

}  // namespace tw
