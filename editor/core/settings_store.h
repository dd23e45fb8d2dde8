// The editor's settings between runs: one QSettings store per user (organisation
// "Orvanta Software", application "Vo Zir Edovov") and the game's own key, read only,
// for the game's folder. The main window owns one store for the whole run. Each value
// is read on its own (a missing or malformed one keeps the program's value), and a
// store that cannot be written is reported without stopping anything. A settings file
// that is not a regular file (a FIFO, a device, a folder, or a link to one), a link that
// leads nowhere, or a file far larger than any settings file, is never opened: the run
// goes on with the defaults.
#pragma once

#include "editor/core/map_model.h"
#include "editor/core/user_file.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <memory>

class QSettings;

namespace zv {

constexpr const char* SettingsOrganisation = "Orvanta Software";
constexpr const char* SettingsApplication = "Vo Zir Edovov";
constexpr const char* GameKeyOrganisation = "Lumaris Software";
constexpr const char* GameKeyApplication = "Zv";

// Value names of the ten owner colours, RaceColors slots 1 to 10 in order.
extern const char* const RaceColorValueNames[10];

// The files of the user scope that QSettings reads for an organisation and one of its
// applications: the application's own file, then the organisation's shared one. They
// follow QSettings::setPath.
QStringList SettingsFilesOf(const char* organisation, const char* application);

// No settings file of ours comes near this size: the editor keeps 22 short values, four
// of them paths, each kept only up to the longest path the system allows (under 70 KiB
// together even of the characters QSettings writes longest), and the game's key holds
// its folder and a few values. QSettings reads a file whole and parses it in memory, so
// a huge file in its place would hold the start for long and take several times its
// size in memory.
constexpr int64_t MaxSettingsFileSize = 1 << 20;

// What keeps file from being used as a settings file: NotRegular when it exists and is
// not a regular file once links are followed, LinkLeadsNowhere when it is a symbolic
// link to nothing that is there (or round a loop of links), TooLarge when it is larger
// than MaxSettingsFileSize, None when it is missing or fit to be read.
UserFileError SettingsFileProblem(const QString& file);

// The first of those files that cannot be used (see SettingsFileProblem), or "" when
// there is none; why, when given, receives the reason. QSettings would wait forever on
// a FIFO there, would replace a device a link leads to (or a link that leads nowhere),
// and would read a huge file whole, so such a store is neither read nor written.
QString UnusableSettingsFile(const char* organisation, const char* application, UserFileError* why = nullptr);

// The editor's own QSettings, or none while one of its files cannot be used.
// For the few values kept outside SettingsStore (the help window's place).
std::unique_ptr<QSettings> OpenEditorSettings();

// The game's folder from the game's key (value "Path"), with a trailing "/" when not
// empty; "" when the key or the value is missing, or when a file of the key cannot be
// used. The key is never created.
QString ReadGameFolder();

class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Writes the default of every missing value, in the store's fixed order. The
    // defaults of "XMLFile" and "ZvFilesFolder" are given by the caller (the active
    // language's text XML path and the game's folder; kept as no path when longer than
    // any the system allows). Returns the names of values that could not be written.
    QStringList WriteMissingDefaults(const QString& xmlFileDefault, const QString& gameFolderDefault);

    // Reads the options, the gate distance, the last export paths and the ten colours
    // into settings. A missing or malformed value leaves that field as it was.
    void ReadSettings(TSettings& settings) const;

    // The two paths read when the main window is first shown; "" when missing.
    QString ReadXMLFile() const;
    QString ReadGameFolderSetting() const;

    // Writes every value back. Returns the names of values that could not be written. A
    // path longer than any the system allows is kept as no path.
    QStringList WriteAll(const TSettings& settings);

    // Where the values live (a file for the native format on this platform).
    QString Location() const;

    // The settings file that was found unusable (see SettingsFileProblem), or
    // "" while the store is in use. From then on the values of the run are kept in
    // memory only, starting from the defaults, and every write reports them as not written.
    QString UnusableFile() const { return unusable_; }
    // Why UnusableFile could not be used; None while it is in use.
    UserFileError UnusableReason() const { return unusableWhy_; }

private:
    void checkFile();
    bool contains(const QString& name) const;
    QVariant value(const QString& name) const;
    bool writeValue(const QString& name, const QVariant& value);
    QStringList commit(const QStringList& written);
    std::unique_ptr<QSettings> settings_;
    QVariantMap memory_;
    QString unusable_;
    UserFileError unusableWhy_ = UserFileError::None;
};

} // namespace zv
