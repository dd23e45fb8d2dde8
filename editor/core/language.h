// The language files: listing them beside the program, choosing one by the system's
// locale, and reading texts from the active one. Every window but the splash and the
// about window takes its texts from here (section = form name, key = component name).
#pragma once

#include "editor/core/ini_file.h"

#include <QLocale>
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
    static int LocaleIdOf(const QLocale& locale);

    // Fills rec's identification values from a loaded language file (rec.IniFile is left
    // as it is); false when LocaleID or ZvLangID is not a decimal number.
    static bool ReadLanguageRec(const IniFile& ini, TLanguageRec& rec);

    // Start-up: lists folder, activates the file of the system's locale, else the last
    // 1033 file, else the built-in English file. Returns the index activated (-1 for the
    // built-in file). The list stays in Languages().
    int StartUp(const QString& folder, int systemLocaleId);
    const std::vector<TLanguageRec>& Languages() const { return languages_; }
    int LangIndex() const { return langIndex_; }
    // True when the active file was chosen because it matches the system's locale (its
    // menu item is shown checked); false for the fallback and the built-in file.
    bool MatchedSystemLocale() const { return matched_; }
    // Activates Languages()[index] (the language menu); false, nothing changed, on a bad index
    // or an unreadable file.
    bool LoadIndex(int index);

    bool Load(const TLanguageRec& rec);   // false when the file cannot be read
    void LoadBuiltin();                   // the English file from the program's resources
    bool IsBuiltin() const { return builtin_; }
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
    std::vector<TLanguageRec> languages_;
    int langIndex_ = -1;
    bool matched_ = false;
    bool builtin_ = false;
    bool loaded_ = false;
    bool recording_ = false;
    mutable std::set<std::pair<QString, QString>> requested_;
};

inline QString GetLangText(const QString& key) { return Language::Active().GetLangText(key); }
inline QString LangText(const QString& section, const QString& key) { return Language::Active().Text(section, key); }

} // namespace zv
