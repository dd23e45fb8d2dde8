// The help window as a dialog's Help button opens it: while the dialog is still open,
// the user can read, scroll and select in the help.
#include "editor/core/forms/help_window.h"
#include "common/qtest_registry.h"

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>

namespace help_window_modal_qtest {

using namespace zv;

class HelpWindowModalTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetHelpRoot(QStringLiteral(ZV_SOURCE_DIR "/helpfiles")); }

    void usableBesideAnOpenModalDialog()
    {
        QWidget owner;
        SetHelpOwner(&owner);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        for (int round = 0; round < 2; ++round) { // the second round reuses the window
            auto* dialog = new QDialog(&owner);
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            ShowHelpTopic(QStringLiteral("index"));
            QPointer<HelpWindow> help = TheHelpWindow();
            QVERIFY(help);
            QVERIFY(QTest::qWaitForWindowExposed(help));
            help->Browser()->setFocus();
            QVERIFY(!help->Browser()->textCursor().hasSelection());
            // Typed into the help window itself, as the window system delivers it.
            QTest::keyClick(help->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            QVERIFY2(help->Browser()->textCursor().hasSelection(), "the help window ignores input");
            delete dialog;
            // The help window outlives the dialog it was opened from.
            QVERIFY(help);
            help->Browser()->moveCursor(QTextCursor::Start);
        }
        delete TheHelpWindow();
    }

    // Help asked for from a dialog opened by a dialog stays usable once the inner one
    // closes and the outer one is still open.
    void usableBesideNestedModalDialogs()
    {
        QWidget owner;
        SetHelpOwner(&owner);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        auto* outer = new QDialog(&owner);
        outer->setWindowModality(Qt::ApplicationModal);
        outer->show();
        QVERIFY(QTest::qWaitForWindowExposed(outer));
        auto* inner = new QDialog(outer);
        inner->setWindowModality(Qt::ApplicationModal);
        inner->show();
        QVERIFY(QTest::qWaitForWindowExposed(inner));
        ShowHelpTopic(QStringLiteral("index"));
        QPointer<HelpWindow> help = TheHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        delete inner;
        QVERIFY(help);
        QVERIFY(help->isVisible());
        help->Browser()->setFocus();
        QTest::keyClick(help->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY2(help->Browser()->textCursor().hasSelection(), "the help window ignores input");
        delete outer;
        QVERIFY(help);
        QCOMPARE(help->parentWidget(), &owner);
        delete help;
    }
};

} // namespace help_window_modal_qtest

ZV_QTEST_MAIN(help_window_modal_qtest::HelpWindowModalTest)
#include "help_window_modal_qtest.moc"
