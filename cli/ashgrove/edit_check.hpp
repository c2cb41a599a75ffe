#pragma once
// The checks every edit of `ashgrove apply` passes before anything is applied: each key must be
// one the dump of the file has, each value of the dump's type and in its field's range, and
// each list entry must name an entry the file holds.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ashgrove/json_support.hpp"
#include "common/result.hpp"

namespace ashgrove {

// The key that names an entry of the list at `pattern` (the list's JSON path, "progress.quests"
// or "inventory"), or empty when its entries have no identity and are matched by position.
std::string_view IdentityKey(std::string_view pattern);

// The entries of the file's list (as dumped) that the entries of the edit list stand for: the
// entry with the same identity where the edit names one (the n-th edit naming an identity
// stands for the n-th entry of the file with it), otherwise the entry at the same position.
// Fails naming the first entry that stands for nothing.
tw::Result<std::vector<std::size_t>> MatchEntries(const Json& edits, const Json& current,
                                                  std::string_view identityKey,
                                                  const std::string& where);

// Every problem of the edits against the dump of the file, each as "path: what", in document
// order. Unchanged values always pass, so the whole dump of a file applies to it.
std::vector<std::string> CheckEdits(const Json& edits, const Json& dump);

}  // namespace ashgrove
