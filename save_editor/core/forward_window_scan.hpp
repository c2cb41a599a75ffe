#pragma once
// The byte-wise marker scans read a text window (SaveBytes::ReadText) at nearly every position
// of the file and search it for a few texts (FindText). This gives the same windows and the
// same answers from the next place in the file where each could change, so a scan that moves
// forward costs about one pass over the file rather than one per window.

#include <string_view>
#include <vector>

#include "save_editor/core/save_bytes.hpp"

namespace tw {

class ForwardWindowScan {
  public:
    ForwardWindowScan(const SaveBytes& file, FilePos windowBytes,
                      std::vector<std::string_view> texts);

    // file.ReadText(pos, windowBytes).
    std::string_view Window(FilePos pos);
    // FindText(Window(pos), the k-th text).
    std::size_t Find(FilePos pos, std::size_t k);

  private:
    // The first place at or behind a position where a search hits, reused while the asked
    // positions stay between the position it was searched from and the hit.
    struct NextHit {
        FilePos from = -1;
        FilePos hit = -1;
    };
    template <typename Search>
    static FilePos At(NextHit& next, FilePos pos, Search search);

    std::string_view m_bytes;
    FilePos m_windowBytes;
    std::vector<std::string_view> m_texts;
    NextHit m_cut;
    std::vector<NextHit> m_textHits;
};

}  // namespace tw
