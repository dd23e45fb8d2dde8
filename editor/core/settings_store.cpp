#include "editor/core/settings_store.h"

#include "editor/core/map_dialog_rules.h"
#include "editor/core/user_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <climits>
#include <limits>
#include <optional>

#include <sys/stat.h>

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

// No path of the system is longer (PATH_MAX less the end mark). A longer value names
// no file, yet may come from outside as long as the largest file read (the game's
// folder, from the game's key): kept, it could make the settings file too large to be
// read at the next start. It is kept as no path.
QString StoredPath(const QString& path)
{
    return QFile::encodeName(path).size() < PATH_MAX ? path : QString();
}

// What stands at a path, so a file replaced since is told from the one that was there.
struct FileStamp {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Changed {};
    bool operator==(const FileStamp& o) const
    {
        return Exists == o.Exists && Device == o.Device && Inode == o.Inode && Changed.tv_sec == o.Changed.tv_sec
               && Changed.tv_nsec == o.Changed.tv_nsec;
    }
};

FileStamp StampOf(const QString& file)
{
    struct stat st {};
    if (::stat(PathToBytes(file).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_ctim};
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

QStringList SettingsFilesOf(const char* organisation, const char* application)
{
    // QSettings keeps the folder it was given by setPath to itself: a store under a name
    // no program uses shows where it is, and finds no file to read on its way.
    static const QString probeOrganisation = QStringLiteral("zv-settings-folder-probe");
    static const QString probeApplication = QStringLiteral("probe");
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, probeOrganisation, probeApplication);
    const QFileInfo probeFile(probe.fileName());
    const QString folder = QFileInfo(probeFile.path()).path() + QLatin1Char('/');
    const QString suffix = probeFile.fileName().mid(probeApplication.size());
    const QString org = QString::fromUtf8(organisation);
    return {folder + org + QLatin1Char('/') + QString::fromUtf8(application) + suffix, folder + org + suffix};
}

UserFileError SettingsFileProblem(const QString& file)
{
    const QByteArray name = PathToBytes(file);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // A link that leads nowhere would pass for a missing file, and the first write
        // would replace it, or make a file where it points.
        if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return UserFileError::LinkLeadsNowhere;
        return UserFileError::None; // missing: QSettings starts an empty store
    }
    if (!S_ISREG(st.st_mode))
        return UserFileError::NotRegular;
    if (st.st_size > MaxSettingsFileSize)
        return UserFileError::TooLarge;
    return UserFileError::None;
}

QString UnusableSettingsFile(const char* organisation, const char* application, UserFileError* why)
{
    for (const QString& file : SettingsFilesOf(organisation, application)) {
        const UserFileError problem = SettingsFileProblem(file);
        if (problem != UserFileError::None) {
            if (why)
                *why = problem;
            return file;
        }
    }
    if (why)
        *why = UserFileError::None;
    return {};
}

namespace {

// The editor's store, once its files were found fit to use.
std::unique_ptr<QSettings> EditorSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, SettingsOrganisation,
                                       SettingsApplication);
}

} // namespace

std::unique_ptr<QSettings> OpenEditorSettings()
{
    if (!UnusableSettingsFile(SettingsOrganisation, SettingsApplication).isEmpty())
        return nullptr;
    return EditorSettings();
}

QString ReadGameFolder()
{
    if (!UnusableSettingsFile(GameKeyOrganisation, GameKeyApplication).isEmpty())
        return {};
    QSettings game(QSettings::NativeFormat, QSettings::UserScope, GameKeyOrganisation, GameKeyApplication);
    QString path = game.value(QStringLiteral("Path")).toString();
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('/');
    return path;
}

SettingsStore::SettingsStore()
{
    unusable_ = UnusableSettingsFile(SettingsOrganisation, SettingsApplication, &unusableWhy_);
    if (unusable_.isEmpty())
        settings_ = EditorSettings();
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::Location() const
{
    return settings_ ? settings_->fileName() : SettingsFilesOf(SettingsOrganisation, SettingsApplication).value(0);
}

void SettingsStore::checkFile()
{
    // A file may be swapped for a FIFO or a link to a device while the program runs:
    // it is looked at again before every write. The values read so far stay for the run.
    if (!settings_)
        return;
    unusable_ = UnusableSettingsFile(SettingsOrganisation, SettingsApplication, &unusableWhy_);
    if (unusable_.isEmpty())
        return;
    for (const QString& key : settings_->allKeys())
        memory_.insert(key, settings_->value(key));
    settings_.reset(); // nothing is pending: every round of writes was synced
}

bool SettingsStore::contains(const QString& name) const
{
    return settings_ ? settings_->contains(name) : memory_.contains(name);
}

QVariant SettingsStore::value(const QString& name) const
{
    return settings_ ? settings_->value(name) : memory_.value(name);
}

bool SettingsStore::writeValue(const QString& name, const QVariant& value)
{
    // Only what differs is written, so a run that changed nothing leaves the file be.
    if (contains(name) && this->value(name).toString() == value.toString())
        return false;
    if (settings_)
        settings_->setValue(name, value);
    else
        memory_.insert(name, value);
    return true;
}

QStringList SettingsStore::commit(const QStringList& written)
{
    // The values share one file: when it cannot be written, every value of this
    // round is reported, and the rest of the program goes on with what it holds.
    if (written.isEmpty())
        return {};
    if (!settings_)
        return written;
    // QSettings keeps the first error it meets for the life of the store: a file it
    // could not parse leaves a format error that no later write clears, good or bad.
    // A write that took place replaced the file (QSaveFile renames a new one over it),
    // so the file itself tells whether this one did.
    const FileStamp before = StampOf(settings_->fileName());
    settings_->sync();
    if (settings_->status() == QSettings::NoError || StampOf(settings_->fileName()) != before)
        return {};
    return written;
}

QStringList SettingsStore::WriteMissingDefaults(const QString& xmlFileDefault, const QString& gameFolderDefault)
{
    checkFile();
    const TSettings defaults;
    QStringList written;
    auto put = [&](const QString& name, const QVariant& value) {
        if (!contains(name) && writeValue(name, value))
            written << name;
    };
    put(QStringLiteral("XMLFile"), StoredPath(xmlFileDefault));
    put(QStringLiteral("ZvFilesFolder"), StoredPath(gameFolderDefault));
    put(QStringLiteral("LastSavedXMLMapFile"), QString());
    put(QStringLiteral("LastSavedXMLLocalizationFile"), QString());
    PutOptions(put, defaults);
    return commit(written);
}

void SettingsStore::ReadSettings(TSettings& s) const
{
    auto readBool = [&](const char* name, bool& field) {
        if (const auto v = ToBool(value(QLatin1String(name))))
            field = *v;
    };
    auto readText = [&](const char* name, std::string& field) {
        if (contains(QLatin1String(name)))
            field = PathToModel(value(QLatin1String(name)).toString());
    };
    for (const auto& f : FlagSettings)
        readBool(f.Name, s.*f.Field);
    if (const auto v = ToInt(value(QStringLiteral("DefaultGateDistance")));
        v && *v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max())
        s.DefaultGateDistance = StoredGateDistance(*v); // 0 or less would put gates on the wrong sides
    readText("LastSavedXMLMapFile", s.LastSavedXMLMapFile);
    readText("LastSavedXMLLocalizationFile", s.LastSavedXMLLocalizationFile);
    for (int i = 0; i < 10; ++i) {
        // A colour is 0x00BBGGRR; anything wider is not one of ours.
        const auto v = ToInt(value(QLatin1String(RaceColorValueNames[i])));
        if (v && *v >= 0 && *v <= 0xFFFFFF)
            s.RaceColors[static_cast<size_t>(i) + 1] = static_cast<TColor>(*v);
    }
}

QString SettingsStore::ReadXMLFile() const { return value(QStringLiteral("XMLFile")).toString(); }

QString SettingsStore::ReadGameFolderSetting() const
{
    return value(QStringLiteral("ZvFilesFolder")).toString();
}

QStringList SettingsStore::WriteAll(const TSettings& s)
{
    checkFile();
    QStringList written;
    auto put = [&](const QString& name, const QVariant& value) {
        if (writeValue(name, value))
            written << name;
    };
    PutOptions(put, s);
    put(QStringLiteral("XMLFile"), StoredPath(PathFromModel(s.XMLFile)));
    put(QStringLiteral("ZvFilesFolder"), StoredPath(PathFromModel(s.GameFolder)));
    put(QStringLiteral("LastSavedXMLMapFile"), StoredPath(PathFromModel(s.LastSavedXMLMapFile)));
    put(QStringLiteral("LastSavedXMLLocalizationFile"), StoredPath(PathFromModel(s.LastSavedXMLLocalizationFile)));
    return commit(written);
}

} // namespace zv
