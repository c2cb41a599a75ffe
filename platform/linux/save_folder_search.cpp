/*
 * Looks for the save folder by building a list of possible paths and taking the first that is a
 * folder. FindLinuxSaveFolder runs the chain: FindSteamLibraries checks known install places and
 * reads the libraries their listings name through ParseSteamLibraryFolders, then
 * SaveFolderCandidates turns those libraries into prefix paths. Order carries the preference
 * throughout, so lists are extended at the end and never reordered across libraries. A path that
 * cannot be examined counts as absent.
 */
#include "platform/linux/save_folder_search.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/file_io.hpp"

namespace tw {

namespace {

namespace fs = std::filesystem;

struct VdfToken {
    enum Kind { Text, Open, Close } kind;
    std::string text;
};

// Keeps only braces and quoted strings; everything else between them is skipped. A string without
// a closing quote runs to the end of the text.
std::vector<VdfToken> TokenizeVdf(std::string_view text) {
    std::vector<VdfToken> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}') {
            tokens.push_back({c == '{' ? VdfToken::Open : VdfToken::Close, {}});
            ++i;
        } else if (c == '"') {
            std::string value;
            ++i;
            while (i < text.size() && text[i] != '"') {
                // The backslash is dropped and the next character taken as it is, so an escaped
                // quote does not end the string and a doubled backslash becomes one.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    ++i;
                }
                value += text[i++];
            }
            ++i;
            tokens.push_back({VdfToken::Text, std::move(value)});
        } else {
            ++i;
        }
    }
    return tokens;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// The file's text; empty when it is no regular file or cannot be read (a stream read could
// throw here, and the file dialog that asks for the folder must still open).
std::string ReadText(const fs::path& path) {
    return ReadWholeFile(path, kSettingsFileLimit).value_or(std::string());
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Links are resolved before comparing, so one installation reached through several links is listed
// once. The linear search keeps the order of discovery.
void AddUnique(std::vector<fs::path>& list, const fs::path& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(path, error);
    const fs::path& key = error ? path : canonical;
    if (std::find(list.begin(), list.end(), key) == list.end()) {
        list.push_back(key);
    }
}

}  // namespace

// A text followed by another text is a key with its value; a text followed by a brace names a
// block and is passed over. In "libraryfolders" { "0" { "path" "/mnt/games" } } only "path" forms
// a pair.
std::vector<fs::path> ParseSteamLibraryFolders(std::string_view vdfText) {
    std::vector<fs::path> folders;
    const std::vector<VdfToken> tokens = TokenizeVdf(vdfText);
    int depth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const VdfToken& token = tokens[i];
        if (token.kind == VdfToken::Open) {
            ++depth;
        } else if (token.kind == VdfToken::Close) {
            --depth;
        } else if (i + 1 < tokens.size() && tokens[i + 1].kind == VdfToken::Text) {
            const std::string& value = tokens[i + 1].text;
            const bool current = token.text == "path";
            // Numbered keys count only directly inside the outermost block, as in "libraryfolders"
            // { "1" "/mnt/games" }. Deeper numeric keys with values, such as those in a nested
            // "apps" block, are not folders.
            const bool older = depth == 1 && AllDigits(token.text);
            if ((current || older) && !value.empty()) {
                folders.emplace_back(value);
            }
            ++i;  // the value was consumed with its key
        }
    }
    return folders;
}

std::vector<fs::path> FindSteamLibraries(const fs::path& home) {
    const fs::path roots[] = {
        home / ".steam/steam",
        home / ".steam/root",
        home / ".local/share/Steam",
        home / ".var/app/com.valvesoftware.Steam/.local/share/Steam",
    };
    std::vector<fs::path> libraries;
    for (const fs::path& root : roots) {
        if (!IsFolder(root)) {
            continue;
        }
        // Added before its listings are read, so an installation counts even when both listing
        // files are absent.
        AddUnique(libraries, root);
        for (const char* listing : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"}) {
            for (const fs::path& library : ParseSteamLibraryFolders(ReadText(root / listing))) {
                if (IsFolder(library)) {
                    AddUnique(libraries, library);
                }
            }
        }
    }
    return libraries;
}

std::vector<fs::path> SaveFolderCandidates(const fs::path& home, std::string_view userName,
                                           const std::vector<fs::path>& steamLibraries) {
    const fs::path inside(kPrefixSaveFolder);
    std::vector<fs::path> candidates;
    // With an empty name the path would lose its user part and point at users/AppData.
    if (!userName.empty()) {
        candidates.push_back(home / ".wine/drive_c/users" / fs::path(userName) / inside);
    }
    for (const fs::path& library : steamLibraries) {
        std::vector<fs::path> prefixes;
        std::error_code error;
        // A library without compatdata sets the error and adds no prefixes; an error midway ends
        // the walk but keeps those already found.
        for (fs::directory_iterator it(library / "steamapps/compatdata", error), end;
             !error && it != end; it.increment(error)) {
            prefixes.push_back(it->path());
        }
        // Directory order is unspecified, so sorting makes the choice repeatable. It compares
        // text, not numbers: "1000" comes before "200".
        std::sort(prefixes.begin(), prefixes.end());
        for (const fs::path& prefix : prefixes) {
            candidates.push_back(prefix / "pfx/drive_c/users/steamuser" / inside);
        }
    }
    return candidates;
}

fs::path FindLinuxSaveFolder(const fs::path& home, std::string_view userName) {
    for (const fs::path& candidate :
         SaveFolderCandidates(home, userName, FindSteamLibraries(home))) {
        if (IsFolder(candidate)) {
            return candidate;
        }
    }
    return home;
}

}  // namespace tw
