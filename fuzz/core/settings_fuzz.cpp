// Feeds arbitrary bytes as the editor's settings file: every value is read the way
// the program reads it at start. A colour that comes through is always one of ours.
#include "editor/core/map_model.h"
#include "editor/core/settings_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

// The store's file under a scratch folder made once per process and removed at exit.
const QString& SettingsFile()
{
    static const QString* const file = [] {
        // Memory-backed where there is such a folder: the file is written for every input.
        static std::string folder = (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : QDir::tempPath().toStdString())
            + "/zv_settings_fuzz_XXXXXX";
        if (!mkdtemp(folder.data()))
            std::abort();
        std::atexit([] { QDir(QString::fromStdString(folder)).removeRecursively(); });
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder));
        zv::SettingsStore probe;
        QDir().mkpath(QFileInfo(probe.Location()).absolutePath());
        return new QString(probe.Location());
    }();
    return *file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile f(SettingsFile());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const zv::SettingsStore store;
    zv::TSettings settings;
    store.ReadSettings(settings);
    (void)store.ReadXMLFile();
    (void)store.ReadGameFolderSetting();
    for (size_t i = 1; i <= 10; ++i)
        if (settings.RaceColors[i] > 0xFFFFFF)
            std::abort();
    return 0;
}
