// Our INI reader with the usual profile rules: section and key names compare
// case-insensitively, the first occurrence of a key wins, a value is everything after
// the first "=", trimmed. CR LF, LF and a leading UTF-8 BOM are accepted. Values are
// kept as the file's bytes; Text() decodes them (UTF-8 when the whole file is valid
// UTF-8, else Windows-1251). Serves the language files and the .zvi information file.
#pragma once

#include "editor/core/user_file.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zv {

// A language file never comes near this size; a larger file is refused unread. The
// information file, which holds texts of any length, gives Load a limit of its own.
constexpr int64_t MaxIniFileSize = 32 * 1024 * 1024;

class IniFile {
public:
    // False when the file cannot be read or is longer than maxBytes (why says how); the
    // file is then empty.
    bool Load(const QString& path, UserFileResult* why = nullptr, int64_t maxBytes = MaxIniFileSize);
    void LoadFromBytes(std::string_view bytes);

    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    // Raw bytes of a value; def when the key is missing.
    std::string Raw(std::string_view section, std::string_view key, std::string_view def = {}) const;
    // Decoded value; def when the key is missing.
    QString Text(std::string_view section, std::string_view key, const QString& def = {}) const;
    // Keys of a section in file order (first occurrence only), as raw bytes.
    std::vector<std::string> Keys(std::string_view section) const;
    std::vector<std::string> Sections() const;
    bool IsUtf8() const { return utf8_; }
    // Decoded value of the first "key=" line of the whole file, whatever section it
    // stands in (the identification keys of a language file are read this way).
    QString FirstAnywhere(std::string_view key, const QString& def = {}) const;
    // Bytes of this file decoded the way its values are.
    QString Decode(std::string_view bytes) const;

private:
    struct Entry { std::string key; std::string value; };
    // Where a key line was kept. The first line of a key in the whole file is always the
    // one its section kept, so the file order needs no second copy of the values.
    struct Place { size_t section; size_t entry; };
    // Names are looked up by their lower-case form, so a file of many keys (the names
    // of an information file) is read and queried in linear time.
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t> byKey; // lower-case key -> entries index
    };
    const Section* find(std::string_view section) const;
    const Entry* findEntry(std::string_view section, std::string_view key) const;
    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> bySection_; // lower-case name -> sections_ index
    std::vector<Place> ordered_; // every kept key line in file order
    bool utf8_ = true;
};

} // namespace zv
