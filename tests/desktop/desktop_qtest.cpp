// The programs' icons and Qt's translations, shared by both programs.
#include "desktop/program_icons.h"
#include "desktop/qt_translations.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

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
};

QTEST_MAIN(DesktopTest)
#include "desktop_qtest.moc"
