/*
 * Edits and reads sectioned key=value text held as one string, without parsing it into a table.
 * forEachLine splits the text at '\n', and findKey walks those lines once to locate a key, or the
 * place a new key would go, inside the first matching section. setIniValue and getIniValue both
 * build on that walk, and iniSectionEntries repeats its section rule. Results are offsets or views
 * into the caller's text.
 */
#include "storage/IniText.h"

#include <algorithm>
#include <cctype>

namespace wl {

namespace {

std::string_view trimmed(std::string_view text) {
    // CR counts as a blank, so lines of CRLF text, split only at '\n', lose their '\r'.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    // The unsigned char cast keeps tolower defined for bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The section named by a line "[name]", or nothing when the line is not a section header.
bool sectionOf(std::string_view line, std::string_view& name) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
    // The name keeps its inner blanks, so "[ Main ]" gives " Main ", which sameName trims when
    // comparing.
    name = line.substr(1, line.size() - 2);
    return true;
}

// Where a key lies in the text, or where it would go: the one walk both reading and writing use.
struct KeySpot {
    bool sectionFound = false;
    std::size_t insertAt = 0;  // end of the last non-blank line of the section
    bool keyFound = false;
    std::size_t lineStart = 0;  // the key's line, without its line end
    std::size_t lineEnd = 0;
    std::size_t next = 0;  // past the key's line end
};

// Calls `visit(line, start, end, next)` for each line of `text` until it returns false.
template <class Visit>
void forEachLine(std::string_view text, Visit&& visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without '\n' is still visited, with next equal to the text size, and a final
        // '\n' adds no empty line: "a\nb" visits ("a",0,1,2), then ("b",2,3,3).
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        if (!visit(text.substr(pos, end - pos), pos, end, next)) return;
        pos = next;
    }
}

KeySpot findKey(std::string_view text, std::string_view section, std::string_view key) {
    KeySpot spot;
    bool inSection = false;
    forEachLine(text,
                [&](std::string_view line, std::size_t pos, std::size_t end, std::size_t next) {
                    std::string_view name;
                    if (sectionOf(line, name)) {
                        // The walk ends at the next header after the matching section, so a later
                        // section with the same name is never read.
                        if (inSection) return false;
                        inSection = sameName(name, section);
                        if (inSection) {
                            spot.sectionFound = true;
                            spot.insertAt = next;
                        }
                    } else if (inSection) {
                        const std::size_t eq = line.find('=');
                        // Only the text before the first '=' is the key; lines without '=' are
                        // never keys.
                        if (eq != std::string_view::npos && sameName(line.substr(0, eq), key)) {
                            spot.keyFound = true;
                            spot.lineStart = pos;
                            spot.lineEnd = end;
                            spot.next = next;
                            return false;
                        }
                        // Blank lines do not move insertAt, so a new key lands after the section's
                        // last content line and before any blank lines that follow it.
                        if (!trimmed(line).empty()) spot.insertAt = next;
                    }
                    return true;
                });
    return spot;
}

}  // namespace

bool setIniValue(std::string& text, std::string_view section, std::string_view key,
                 std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value) + "\n";
    const KeySpot spot = findKey(text, section, key);
    if (spot.keyFound) {
        // Replacing up to next swaps the whole line and its line end, so a last line without '\n'
        // gains one and a CRLF line becomes LF.
        text.replace(spot.lineStart, spot.next - spot.lineStart, entry);
        return true;
    }
    if (spot.sectionFound) {
        std::size_t insertAt = spot.insertAt;
        // When the section ends the text without '\n', one is inserted first, and insertAt steps
        // past it so the entry starts its own line.
        if (insertAt > 0 && text[insertAt - 1] != '\n') text.insert(insertAt++, "\n");
        text.insert(insertAt, entry);
        return true;
    }
    // The new header must start its own line; key and section are written exactly as given,
    // untrimmed.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += "[" + std::string(section) + "]\n" + entry;
    return false;
}

std::optional<std::string_view> getIniValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
    const KeySpot spot = findKey(text, section, key);
    if (!spot.keyFound) return std::nullopt;
    const std::string_view line = text.substr(spot.lineStart, spot.lineEnd - spot.lineStart);
    // keyFound means the line holds '=', so find cannot return npos here; the value is everything
    // after the first '='.
    return trimmed(line.substr(line.find('=') + 1));
}

std::vector<IniEntry> iniSectionEntries(std::string_view text, std::string_view section) {
    std::vector<IniEntry> entries;
    bool inSection = false;
    forEachLine(text, [&](std::string_view line, std::size_t, std::size_t, std::size_t) {
        std::string_view name;
        if (sectionOf(line, name)) {
            if (inSection) return false;
            inSection = sameName(name, section);
        } else if (const std::size_t eq = line.find('='); inSection && eq != line.npos) {
            entries.push_back({trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1))});
        }
        return true;
    });
    return entries;
}

}  // namespace wl
