#include "editor/core/settings_store.h"

#include "editor/core/map_dialog_rules.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <limits>
#include <optional>

namespace zv {

const char* const RaceColorValueNames[10] = {
    "CorvanRaseColor",  "TesharRaseColor", "VarnekRaseColor", "OlumbriRaseColor", "QuessaRaseColor",
    "MechraxRaseColor", "ZhirrRaseColor",  "PirateRaseColor", "UnknownRaseColor", "PlayerRaseColor",
};

namespace {

QString PathFromModel(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }
std::string PathToModel(const QString& s) { return QFile::encodeName(s).toStdString(); }

// Values are compared strictly: a hand-edited store with "yes" or "12abc" keeps the
// program's own value rather than guessing.
std::optional<bool> ToBool(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// The yes/no options under their value names: one list for the defaults of a first
// run, the reading at start and the writing at exit, so none of them can miss one.
const struct {
    const char* Name;
    bool TSettings::*Field;
} FlagSettings[] = {
    {"NoFillSectors", &TSettings::NoFillSectors}, {"PrintIcons", &TSettings::PrintIcons},
    {"PrintNames", &TSettings::PrintNames},       {"UseBoldFont", &TSettings::UseBoldFont},
    {"SaveShipsTable", &TSettings::SaveShipsTable}, {"PrintJumps", &TSettings::PrintJumps},
    {"AddShuttle", &TSettings::AddShuttle},
};

// The race colours, the yes/no options and the gate distance of s, each handed to put.
template <class Put>
void PutOptions(const Put& put, const TSettings& s)
{
    for (int i = 0; i < 10; ++i)
        put(QLatin1String(RaceColorValueNames[i]), static_cast<qlonglong>(s.RaceColors[static_cast<size_t>(i) + 1]));
    for (const auto& f : FlagSettings)
        put(QLatin1String(f.Name), s.*f.Field);
    put(QStringLiteral("DefaultGateDistance"), s.DefaultGateDistance);
}

std::optional<int64_t> ToInt(const QVariant& v)
{
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

QString ReadGameFolder()
{
    QSettings game(QSettings::NativeFormat, QSettings::UserScope, GameKeyOrganisation, GameKeyApplication);
    QString path = game.value(QStringLiteral("Path")).toString();
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('/');
    return path;
}

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, SettingsOrganisation,
                                            SettingsApplication))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::Location() const { return settings_->fileName(); }

bool SettingsStore::writeValue(const QString& name, const QVariant& value)
{
    // Only what differs is written, so a run that changed nothing leaves the file be.
    if (settings_->contains(name) && settings_->value(name).toString() == value.toString())
        return false;
    settings_->setValue(name, value);
    return true;
}

QStringList SettingsStore::commit(const QStringList& written)
{
    // The values share one file: when it cannot be written, every value of this
    // round is reported, and the rest of the program goes on with what it holds.
    if (written.isEmpty())
        return {};
    settings_->sync();
    return settings_->status() == QSettings::NoError ? QStringList() : written;
}

QStringList SettingsStore::WriteMissingDefaults(const QString& xmlFileDefault, const QString& gameFolderDefault)
{
    const TSettings defaults;
    QStringList written;
    auto put = [&](const QString& name, const QVariant& value) {
        if (!settings_->contains(name) && writeValue(name, value))
            written << name;
    };
    put(QStringLiteral("XMLFile"), xmlFileDefault);
    put(QStringLiteral("ZvFilesFolder"), gameFolderDefault);
    put(QStringLiteral("LastSavedXMLMapFile"), QString());
    put(QStringLiteral("LastSavedXMLLocalizationFile"), QString());
    PutOptions(put, defaults);
    return commit(written);
}

void SettingsStore::ReadSettings(TSettings& s) const
{
    auto readBool = [&](const char* name, bool& field) {
        if (const auto v = ToBool(settings_->value(QLatin1String(name))))
            field = *v;
    };
    auto readText = [&](const char* name, std::string& field) {
        if (settings_->contains(QLatin1String(name)))
            field = PathToModel(settings_->value(QLatin1String(name)).toString());
    };
    for (const auto& f : FlagSettings)
        readBool(f.Name, s.*f.Field);
    if (const auto v = ToInt(settings_->value(QStringLiteral("DefaultGateDistance")));
        v && *v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max())
        s.DefaultGateDistance = StoredGateDistance(*v); // 0 or less would put gates on the wrong sides
    readText("LastSavedXMLMapFile", s.LastSavedXMLMapFile);
    readText("LastSavedXMLLocalizationFile", s.LastSavedXMLLocalizationFile);
    for (int i = 0; i < 10; ++i) {
        // A colour is 0x00BBGGRR; anything wider is not one of ours.
        const auto v = ToInt(settings_->value(QLatin1String(RaceColorValueNames[i])));
        if (v && *v >= 0 && *v <= 0xFFFFFF)
            s.RaceColors[static_cast<size_t>(i) + 1] = static_cast<TColor>(*v);
    }
}

QString SettingsStore::ReadXMLFile() const { return settings_->value(QStringLiteral("XMLFile")).toString(); }

QString SettingsStore::ReadGameFolderSetting() const
{
    return settings_->value(QStringLiteral("ZvFilesFolder")).toString();
}

QStringList SettingsStore::WriteAll(const TSettings& s)
{
    QStringList written;
    auto put = [&](const QString& name, const QVariant& value) {
        if (writeValue(name, value))
            written << name;
    };
    PutOptions(put, s);
    put(QStringLiteral("XMLFile"), PathFromModel(s.XMLFile));
    put(QStringLiteral("ZvFilesFolder"), PathFromModel(s.GameFolder));
    put(QStringLiteral("LastSavedXMLMapFile"), PathFromModel(s.LastSavedXMLMapFile));
    put(QStringLiteral("LastSavedXMLLocalizationFile"), PathFromModel(s.LastSavedXMLLocalizationFile));
    return commit(written);
}

} // namespace zv
