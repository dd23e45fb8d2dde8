/*
 * Lists the language files of a folder, reads each file's identification keys, picks one for the
 * system locale and serves texts from the active one. Active() is a lazily built singleton that
 * holds the built-in English file until StartUp or LoadIndex loads a file from disk. Load installs
 * a file only after it has been read, so a failed switch keeps the old texts. While recording is
 * on, Text() also notes every section and key it is asked for.
 */
#include "editor/core/language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <utility>

// The built-in English file is compiled into zvmodel as a Qt resource; a static
// library's resources must be registered by hand before first use.
static void InitBuiltinLanguageResource() { Q_INIT_RESOURCE(builtin_language); }

namespace zv {

namespace {

bool ToDecimal(const QString& text, int& out)
{
    // After trimming, only ASCII digits with one optional leading sign pass. " 1049 " gives 1049,
    // while "12a" and "1,049" fail. toInt reports overflow through ok.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'-' || c == u'+')))
            return false;
    }
    bool ok = false;
    out = t.toInt(&ok, 10);
    return ok;
}

// The help folder comes from an outside file: keep only its last path element, so a
// language file cannot point the help window anywhere but below helpfiles/.
QString FileNamePart(const QString& value)
{
    QString v = value.trimmed();
    // Keeps the text after whichever of '/' or '\' comes last, so "../../x" gives "x" and "a\b/c"
    // gives "c".
    const qsizetype cut = std::max(v.lastIndexOf(u'/'), v.lastIndexOf(u'\\'));
    if (cut >= 0)
        v = v.mid(cut + 1);
    // A bare "." or ".." would still name a folder relative to helpfiles/, so it is dropped.
    if (v == u"." || v == u"..")
        return {};
    return v;
}

QString ExpandHome(const QString& path)
{
    // Only a leading "~" or "~/" is expanded; "~name/..." is left as written.
    if (path == u"~")
        return QDir::homePath();
    if (path.startsWith(u"~/"))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

Language& Language::Active()
{
    // Built on first call; the built-in file is loaded only if nothing has been loaded yet.
    static Language active;
    if (!active.loaded_)
        active.LoadBuiltin();
    return active;
}

bool Language::ReadLanguageRec(const IniFile& ini, TLanguageRec& rec)
{
    int locale = 0;
    int zvLang = 0;
    // Each identification key is taken from its first line anywhere in the file, whatever the
    // section. Both numbers must parse, or the file is not treated as a language file.
    if (!ToDecimal(ini.FirstAnywhere("LocaleID"), locale) || !ToDecimal(ini.FirstAnywhere("ZvLangID"), zvLang))
        return false;
    rec.LocaleID = locale;
    rec.ZvLangID = zvLang;
    rec.HelpFile = FileNamePart(ini.FirstAnywhere("HelpFile"));
    rec.XMLFilename = ExpandHome(ini.FirstAnywhere("XMLFilename"));
    rec.UnknownSector = ini.FirstAnywhere("UnknownSector");
    rec.UnknownSectorDesc = ini.FirstAnywhere("UnknownSectorDesc");
    rec.Interface = ini.FirstAnywhere("Interface");
    return true;
}

std::vector<TLanguageRec> Language::EnumerateLanguages(const QString& folder)
{
    std::vector<TLanguageRec> out;
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& fi : files) {
        IniFile ini;
        // Unreadable or oversized files are skipped, as are files without both numeric ids.
        if (!ini.Load(fi.absoluteFilePath()))
            continue;
        TLanguageRec rec;
        if (!ReadLanguageRec(ini, rec))
            continue;
        // Set after ReadLanguageRec, which leaves IniFile untouched.
        rec.IniFile = fi.absoluteFilePath();
        out.push_back(std::move(rec));
    }
    return out;
}

int Language::ChooseLanguage(const std::vector<TLanguageRec>& langs, int systemLocaleId)
{
    int match = -1;
    int fallback = -1;
    // Later entries overwrite earlier ones, so with the list sorted by name the last match wins.
    // With a.ini (1033) and b.ini (1049), system 1049 gives 1 and system 1031 gives 0.
    for (size_t i = 0; i < langs.size(); ++i) {
        if (langs[i].LocaleID == 1033)
            fallback = static_cast<int>(i);
        if (langs[i].LocaleID == systemLocaleId)
            match = static_cast<int>(i);
    }
    return match >= 0 ? match : fallback;
}

int Language::LocaleIdOf(const QLocale& locale)
{
    struct Entry {
        QLocale::Language language;
        QLocale::Territory territory; // AnyTerritory: the language's usual id
        int id;
    };
    static const Entry table[] = {
        {QLocale::English, QLocale::UnitedKingdom, 2057},
        {QLocale::English, QLocale::Australia, 3081},
        {QLocale::English, QLocale::Canada, 4105},
        {QLocale::English, QLocale::AnyTerritory, 1033},
        {QLocale::Russian, QLocale::AnyTerritory, 1049},
        {QLocale::Ukrainian, QLocale::AnyTerritory, 1058},
        {QLocale::Belarusian, QLocale::AnyTerritory, 1059},
        {QLocale::Bulgarian, QLocale::AnyTerritory, 1026},
        {QLocale::Czech, QLocale::AnyTerritory, 1029},
        {QLocale::Danish, QLocale::AnyTerritory, 1030},
        {QLocale::German, QLocale::Austria, 3079},
        {QLocale::German, QLocale::Switzerland, 2055},
        {QLocale::German, QLocale::AnyTerritory, 1031},
        {QLocale::Greek, QLocale::AnyTerritory, 1032},
        {QLocale::Spanish, QLocale::Mexico, 2058},
        {QLocale::Spanish, QLocale::AnyTerritory, 3082},
        {QLocale::Finnish, QLocale::AnyTerritory, 1035},
        {QLocale::French, QLocale::Canada, 3084},
        {QLocale::French, QLocale::Belgium, 2060},
        {QLocale::French, QLocale::AnyTerritory, 1036},
        {QLocale::Hungarian, QLocale::AnyTerritory, 1038},
        {QLocale::Italian, QLocale::AnyTerritory, 1040},
        {QLocale::Japanese, QLocale::AnyTerritory, 1041},
        {QLocale::Korean, QLocale::AnyTerritory, 1042},
        {QLocale::Dutch, QLocale::Belgium, 2067},
        {QLocale::Dutch, QLocale::AnyTerritory, 1043},
        {QLocale::NorwegianBokmal, QLocale::AnyTerritory, 1044},
        {QLocale::Polish, QLocale::AnyTerritory, 1045},
        {QLocale::Portuguese, QLocale::Brazil, 1046},
        {QLocale::Portuguese, QLocale::AnyTerritory, 2070},
        {QLocale::Romanian, QLocale::AnyTerritory, 1048},
        {QLocale::Croatian, QLocale::AnyTerritory, 1050},
        {QLocale::Slovak, QLocale::AnyTerritory, 1051},
        {QLocale::Swedish, QLocale::AnyTerritory, 1053},
        {QLocale::Turkish, QLocale::AnyTerritory, 1055},
        {QLocale::Slovenian, QLocale::AnyTerritory, 1060},
        {QLocale::Estonian, QLocale::AnyTerritory, 1061},
        {QLocale::Latvian, QLocale::AnyTerritory, 1062},
        {QLocale::Lithuanian, QLocale::AnyTerritory, 1063},
        {QLocale::Kazakh, QLocale::AnyTerritory, 1087},
        {QLocale::Chinese, QLocale::Taiwan, 1028},
        {QLocale::Chinese, QLocale::AnyTerritory, 2052},
    };
    // The first row that fits wins, and territory rows stand before their language's AnyTerritory
    // row. English in Canada therefore stops at 4105 before reaching 1033, while English in
    // Ireland gets 1033.
    for (const Entry& e : table)
        if (e.language == locale.language() &&
            (e.territory == QLocale::AnyTerritory || e.territory == locale.territory()))
            return e.id;
    // An unlisted language gives 0.
    return 0;
}

int Language::StartUp(const QString& folder, int systemLocaleId)
{
    // The list and the index state are replaced before the choice, so a second StartUp does not
    // mix in the old list.
    languages_ = EnumerateLanguages(folder);
    langIndex_ = -1;
    matched_ = false;
    const int chosen = ChooseLanguage(languages_, systemLocaleId);
    // When the chosen file cannot be read, no other file is tried: the built-in file serves and -1
    // is returned.
    if (chosen >= 0 && Load(languages_[static_cast<size_t>(chosen)])) {
        langIndex_ = chosen;
        // Only an exact locale match counts; the 1033 fallback leaves this false.
        matched_ = languages_[static_cast<size_t>(chosen)].LocaleID == systemLocaleId;
    } else {
        LoadBuiltin();
    }
    return langIndex_;
}

bool Language::LoadIndex(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= languages_.size())
        return false;
    if (!Load(languages_[static_cast<size_t>(index)]))
        return false;
    // matched_ keeps the value StartUp gave it.
    langIndex_ = index;
    return true;
}

bool Language::Load(const TLanguageRec& rec)
{
    IniFile ini;
    if (!ini.Load(rec.IniFile))
        return false;
    // ini_ and current_ change only after the read succeeded, so a failed Load leaves the active
    // language as it was.
    ini_ = std::move(ini);
    current_ = rec;
    builtin_ = false;
    loaded_ = true;
    return true;
}

void Language::LoadBuiltin()
{
    InitBuiltinLanguageResource();
    QFile f(QStringLiteral(":/builtin/English.ini"));
    QByteArray data;
    // If the resource cannot be opened, data stays empty; ReadLanguageRec then fails and the
    // defaults below apply.
    if (f.open(QIODevice::ReadOnly))
        data = f.readAll();
    ini_.LoadFromBytes(std::string_view(data.constData(), static_cast<size_t>(data.size())));
    TLanguageRec rec;
    if (!ReadLanguageRec(ini_, rec)) {
        // A record with only LocaleID 1033, so the built-in file still reports English.
        rec = TLanguageRec{};
        rec.LocaleID = 1033;
    }
    // The built-in file has no path on disk.
    rec.IniFile.clear();
    current_ = rec;
    builtin_ = true;
    loaded_ = true;
}

QString Language::Text(const QString& section, const QString& key) const
{
    // Recorded whether or not the key exists in the file.
    if (recording_)
        requested_.emplace(section, key);
    // Names are looked up as UTF-8 bytes; only their ASCII letters compare case-insensitively.
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    return ini_.Text(std::string_view(s.constData(), static_cast<size_t>(s.size())),
                     std::string_view(k.constData(), static_cast<size_t>(k.size())));
}

QString Language::GetLangText(const QString& key) const
{
    QString t = Text(QStringLiteral("Additional"), key);
    // The two-character sequences backslash-n and backslash-t in the file become a real line break
    // and a tab; other backslashes stay as they are.
    t.replace(QLatin1String("\\n"), QLatin1String("\n"));
    t.replace(QLatin1String("\\t"), QLatin1String("\t"));
    return t;
}

} // namespace zv
