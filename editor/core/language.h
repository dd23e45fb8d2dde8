// The language files: listing them beside the program, choosing one by the system's
// locale, and reading texts from the active one. Every window but the splash and the
// about window takes its texts from here (section = form name, key = component name).
#pragma once

#include "editor/core/ini_file.h"

#include <QString>

#include <set>
#include <utility>
#include <vector>

namespace zv {

struct TLanguageRec {
    int LocaleID = 0;
    QString HelpFile;   // file name only, below helpfiles/
    QString IniFile;    // full path, as it is on disk
    int ZvLangID = 0;
    QString XMLFilename;
    QString UnknownSector;
    QString UnknownSectorDesc;
    QString Interface;  // caption of the language menu item
};

// Program-wide active language (the open LangIni).
class Language {
public:
    static Language& Active();

    // Lists folder/*.ini sorted by name; files whose LocaleID is not a decimal number are skipped.
    static std::vector<TLanguageRec> EnumerateLanguages(const QString& folder);
    // Index to activate for a system locale: the last file matching it, else the last
    // 1033 file, else -1 (then the built-in English file serves).
    static int ChooseLanguage(const std::vector<TLanguageRec>& langs, int systemLocaleId);
    // Windows locale id of a QLocale (1049 Russian, 1033 English, ...).
    static int LocaleIdOf(const class QLocale& locale);

    bool Load(const TLanguageRec& rec);   // false when the file cannot be read
    void LoadBuiltin();                   // the English file from the program's resources
    const TLanguageRec& Current() const { return current_; }
    const IniFile& Ini() const { return ini_; }

    // Value of section/key, empty when missing.
    QString Text(const QString& section, const QString& key) const;
    // Text of a key of section "Additional" with "\n" -> line break and "\t" -> TAB.
    QString GetLangText(const QString& key) const;

    // Records every (section, key) asked for while on; the coverage test uses it.
    void SetRecording(bool on) { recording_ = on; }
    const std::set<std::pair<QString, QString>>& Requested() const { return requested_; }

private:
    IniFile ini_;
    TLanguageRec current_;
    bool recording_ = false;
    mutable std::set<std::pair<QString, QString>> requested_;
};

inline QString GetLangText(const QString& key) { return Language::Active().GetLangText(key); }
inline QString LangText(const QString& section, const QString& key) { return Language::Active().Text(section, key); }

} // namespace zv
