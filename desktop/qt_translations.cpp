#include "desktop/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace zv {
namespace {

QString& FolderOverride()
{
    static QString folder;
    return folder;
}

std::unique_ptr<QTranslator>& Installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// The Windows locale numbers of the languages Qt translates that a language file may
// name; the primary language is the low ten bits.
QLocale::Language LanguageOf(int localeId)
{
    switch (localeId & 0x3FF) {
    case 0x19: return QLocale::Russian;
    case 0x22: return QLocale::Ukrainian;
    case 0x07: return QLocale::German;
    case 0x0C: return QLocale::French;
    case 0x10: return QLocale::Italian;
    case 0x0A: return QLocale::Spanish;
    case 0x15: return QLocale::Polish;
    case 0x05: return QLocale::Czech;
    default: return QLocale::English;
    }
}

} // namespace

QString QtTranslationsFolder()
{
    return FolderOverride().isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : FolderOverride();
}

void SetQtTranslationsFolder(const QString& folder) { FolderOverride() = folder; }

QString UseQtTranslations(int localeId)
{
    std::unique_ptr<QTranslator>& installed = Installed();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QLocale::Language language = LanguageOf(localeId);
    if (language == QLocale::English)
        return {};
    auto translator = std::make_unique<QTranslator>();
    // "qt_<lang>" is the catalogue that pulls in the translations of every Qt module.
    if (!translator->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"), QtTranslationsFolder()))
        return {};
    QCoreApplication::installTranslator(translator.get());
    const QString file = translator->filePath();
    installed = std::move(translator);
    return file;
}

} // namespace zv
