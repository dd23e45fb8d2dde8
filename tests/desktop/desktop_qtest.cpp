// The programs' icons and Qt's translations, shared by both programs.
#include "desktop/program_icons.h"
#include "common/qtest_registry.h"
#include "desktop/qt_translations.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace desktop_qtest {

using namespace zv;

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void iconsAreDrawnAtEverySizeAndDiffer()
    {
        for (int size : ProgramIconSizes()) {
            const QImage forge = DrawProgramIcon(ProgramIcon::Sectorforge, size);
            const QImage vault = DrawProgramIcon(ProgramIcon::Catvault, size);
            QCOMPARE(forge.size(), QSize(size, size));
            QVERIFY(forge != vault);
            // A shape on a clear background: the corner is see-through, the middle is not.
            QCOMPARE(qAlpha(forge.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(forge.pixel(size / 2, size / 2)), 255);
            QCOMPARE(qAlpha(vault.pixel(size / 2, size - 1 - size / 5)), 255);
            const QImage png = QImage::fromData(ProgramIconPng(ProgramIcon::Sectorforge, size), "PNG");
            QCOMPARE(png.convertToFormat(forge.format()), forge);
        }
        QCOMPARE(ProgramWindowIcon(ProgramIcon::Catvault).availableSizes().size(), int(ProgramIconSizes().size()));
    }

    void qtTranslationsAreReplacedAndDropped()
    {
        const QString before = QCoreApplication::translate("QPlatformTheme", "Cancel");
        QVERIFY(UseQtTranslations(1049).endsWith(QLatin1String("qt_ru.qm")));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
        QVERIFY(UseQtTranslations(1033).isEmpty());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), before);
        // A language Qt's folder lacks leaves Qt's English, and takes away what was there.
        UseQtTranslations(1049);
        QTemporaryDir empty;
        SetQtTranslationsFolder(empty.path());
        QVERIFY(UseQtTranslations(1049).isEmpty());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), before);
        SetQtTranslationsFolder(QString());
    }

    // A language file names its language by a Windows locale number; only the primary
    // language (the low ten bits) picks Qt's catalogue, so regional variants share it.
    void qtTranslationsFollowTheLocaleNumber_data()
    {
        QTest::addColumn<int>("localeId");
        QTest::addColumn<QString>("catalogue");
        QTest::newRow("Russian") << 0x0419 << "qt_ru.qm";
        QTest::newRow("Ukrainian") << 0x0422 << "qt_uk.qm";
        QTest::newRow("German") << 0x0407 << "qt_de.qm";
        QTest::newRow("German, Swiss") << 0x0807 << "qt_de.qm";
        QTest::newRow("French") << 0x040C << "qt_fr.qm";
        QTest::newRow("Italian") << 0x0410 << "qt_it.qm";
        QTest::newRow("Spanish, modern sort") << 0x0C0A << "qt_es.qm";
        QTest::newRow("Polish") << 0x0415 << "qt_pl.qm";
        QTest::newRow("Czech") << 0x0405 << "qt_cs.qm";
        QTest::newRow("English, UK") << 0x0809 << "";
        QTest::newRow("unknown number") << 0x7FFF << "";
        QTest::newRow("negative number") << -1 << "";
    }
    void qtTranslationsFollowTheLocaleNumber()
    {
        QFETCH(int, localeId);
        QFETCH(QString, catalogue);
        const QString file = UseQtTranslations(localeId);
        if (catalogue.isEmpty())
            QVERIFY2(file.isEmpty(), qPrintable(file));
        else
            QVERIFY2(file.endsWith(QLatin1Char('/') + catalogue), qPrintable(file));
        UseQtTranslations(0x0409);
    }
};

} // namespace desktop_qtest

ZV_QTEST_MAIN(desktop_qtest::DesktopTest)
#include "desktop_qtest.moc"
