// The names dialog and the SetName and DelName commands on the offscreen platform:
// new names and their ids, the selected object's name chosen at opening, deleting with
// Cancel and with OK, no free id left.
#include "core/fake_answers.h"
#include "common/qtest_registry.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/sector/forms/add_commands.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/forms/obj_name.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_handover.h"
#include "sector/sector_dialog_test.h"
#include "sector/sector_fixture.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <deque>
#include <memory>

namespace obj_name_qtest {

using namespace zv;

namespace {

// The sector cell every test opens; MakeModel puts two stations there, one named and one not.
constexpr int Col = 3, Row = 4;

// Builds a map where each name takes an even id and its description the next id, so the four lines
// make two entries. Station 0 here and a station at 9,9 both carry 50002, so deleting that name
// must reach past the open sector. MapSaved starts true so a test can see an edit clear it.
std::unique_ptr<MapModel> MakeModel()
{
    auto m = std::make_unique<MapModel>();
    m->SectorTable[Col][Row].Race = 1;
    TObjectBlock& b = m->ObjectTable[Col][Row];
    b.Stations[0].NameId = 50002;
    b.Stations[1].NameId = 0;
    m->SectorTable[Col][Row].StationCount = 2;
    // A station elsewhere that carries the name too.
    m->SectorTable[9][9].Race = 2;
    m->SectorTable[9][9].StationCount = 1;
    m->ObjectTable[9][9].Stations[0].NameId = 50002;
    m->CustomNames = {"50000=Alpha", "50001=First one", "50002=Beta", "50003=Second one"};
    m->MapSaved = true;
    return m;
}

} // namespace

class ObjNameTest : public test::SectorDialogTest {
    Q_OBJECT

    QTemporaryDir dir_;
    test::FakeAsker asker_;
    test::FakeDialogs dialogs_;
    // Answers the replaced input box hands out in order; std::nullopt stands for a cancelled
    // prompt.
    std::deque<std::optional<QString>> typed_;

private slots:
    void initTestCase() { StartEnglish(); }

    void init()
    {
        OpenSector(MakeModel(), Col, Row);
        test::StartWindowTest(dir_, asker_, dialogs_);
        typed_.clear();
        // Each Btn1Click asks this box for a new name, which takes the next answer from typed_.
        SetNameInputBox([this](QWidget*, const QString&, const QString&, const QString&) {
            return test::TakeAnswer(typed_);
        });
    }

    void cleanup()
    {
        // Empty hooks put the real input box and dialog runner back, so later tests are not driven
        // by this fixture's lambdas.
        SetNameInputBox({});
        SetObjectDialogRunner({});
        test::EndWindowTest();
    }

    void opensOnTheSelectedObjectsName()
    {
        // Code 1000 picks the station carrying 50002, the second entry, so Chosen is 1 and the
        // memo shows its description from 50003.
        ws_->State.SelectedObject = 1000;
        TObjName d(nullptr, *model_, *ws_);
        QCOMPARE(d.List1->count(), 2);
        QCOMPARE(d.Chosen(), 1);
        QCOMPARE(d.Memo1->toPlainText(), QStringLiteral("Second one"));
        QVERIFY(d.Btn2->isEnabled());
        ws_->State.SelectedObject = 1001; // no name: nothing chosen
        TObjName none(nullptr, *model_, *ws_);
        QCOMPARE(none.Chosen(), -1);
    }

    void newNamesTakeFreeIdsAndOneLineTexts()
    {
        // With no lines left, only the stations' use of 50002 keeps an id taken.
        model_->CustomNames.clear();
        TObjName d(nullptr, *model_, *ws_);
        QVERIFY(!d.Btn2->isEnabled());
        // "One" takes 50000 and "Two\nlines" skips the taken 50002 to get 50004, with its line
        // break turned into a space. The memo text set between the clicks becomes the first
        // entry's description, and the third click is cancelled.
        typed_ = {QStringLiteral("One"), QStringLiteral("Two\nlines"), std::nullopt};
        d.Btn1Click();
        d.Memo1->setPlainText(QStringLiteral("About\none"));
        d.Btn1Click();
        d.Btn1Click(); // cancelled
        QCOMPARE(d.Entries().size(), size_t{2});
        // 50002 is taken by the stations that still carry it.
        QCOMPARE(d.Entries()[0].Id, 50000);
        QCOMPARE(d.Entries()[1].Id, 50004);
        QCOMPARE(d.Entries()[1].Name, std::string("Two lines"));
        QCOMPARE(d.Entries()[0].Description, std::string("About one"));
        // Each entry writes two lines, name then description, so the empty description of 50004
        // still gives "50005=".
        QCOMPARE(WriteCustomNames(d.Entries()),
                 (std::vector<std::string>{"50000=One", "50001=About one", "50004=Two lines", "50005="}));
    }

    void noFreeIdIsSaidInsteadOfWritingMinusOne()
    {
        model_->CustomNames.clear();
        // Stepping by 2 from FirstNameId fills every name id, which makes the 5000 entries checked
        // below and leaves no free id.
        for (int id = FirstNameId; id <= LastNameId; id += 2)
            model_->CustomNames.push_back(std::to_string(id) + "=n");
        TObjName d(nullptr, *model_, *ws_);
        typed_ = {QStringLiteral("More")};
        d.Btn1Click();
        // The untouched answer shows the input box was never opened once no id was free.
        QCOMPARE(typed_.size(), size_t{1}); // not even asked
        QCOMPARE(asker_.Asked.size(), size_t{1});
        QCOMPARE(asker_.Asked[0].Text, QStringLiteral("No free name number is left."));
        QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Sectorforge - universe map editor"));
        QCOMPARE(d.Entries().size(), size_t{5000});
    }

    void deletingANameActsOnlyOnOk()
    {
        ws_->State.SelectedObject = 1000;
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        // Cancel runs first on the same model, so the OK pass starts from the untouched state.
        for (int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
            SetObjectDialogRunner([&](QDialog& dlg) {
                auto& d = dynamic_cast<TObjName&>(dlg);
                if (answer == QDialog::Rejected) { // everything the dialog can do, then Cancel
                    typed_ = {QStringLiteral("New one"), QStringLiteral("Renamed")};
                    d.Btn1Click();
                    d.List1->setCurrentRow(0);
                    d.List1DblClick();
                    d.Memo1->setPlainText(QStringLiteral("typed"));
                }
                // Row 1 is Beta, the name with id 50002, which is deleted in both passes.
                d.List1->setCurrentRow(1);
                d.Btn2Click();
                return answer;
            });
            const test::SectorSnapshot before(*model_, *ws_);
            e.Action(QStringLiteral("SetName"))->trigger();
            if (answer == QDialog::Rejected) {
                const std::string changed = test::SectorSnapshot(*model_, *ws_).Difference(before);
                // Under Cancel, even adding, renaming and typing a description must leave no
                // trace.
                QVERIFY2(changed.empty(), changed.c_str());
            }
        }
        // After OK, 50002 is gone from the open station, from the station at 9,9, and from the
        // name lines with its description.
        QCOMPARE(ws_->WorkStations[0].NameId, 0);
        QCOMPARE(model_->ObjectTable[9][9].Stations[0].NameId, 0);
        QCOMPARE(model_->CustomNames, (std::vector<std::string>{"50000=Alpha", "50001=First one"}));
        QVERIFY(!model_->MapSaved);
    }

    // Imported name lines the dialog would write otherwise (a blank before the id,
    // another separator, a name without a description line, a line without an id)
    // stay as they are when OK is pressed with nothing changed.
    void okWithNothingChangedKeepsTheNameLines()
    {
        // Odd lines such as a leading blank, ':' as separator, a line with no id and gaps in the
        // ids must come back byte for byte.
        model_->CustomNames = {"50000=Alpha", "50001=First one", " 50002:Beta", "junk", "50006=Gamma",
                               "50009=a description alone"};
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        // Code 1001 is the station without a name and 1000 the one with Beta, so both opening
        // paths are checked.
        for (int selected : {1001, 1000}) { // a station without a name and one with
            ws_->State.SelectedObject = selected;
            emit e.Popup(1)->aboutToShow(); // the object's popup enables SetName
            const test::SectorSnapshot before(*model_, *ws_);
            int shown = 0;
            SetObjectDialogRunner([&](QDialog& d) {
                ++shown;
                // Presses the button the test comment calls OK without touching anything else,
                // then reports the dialog's own result.
                d.findChild<QPushButton*>(QStringLiteral("Btn3"))->click();
                return d.result();
            });
            e.Action(QStringLiteral("SetName"))->trigger();
            // The runner must be called exactly once for each trigger.
            QCOMPARE(shown, 1);
            const std::string changed = test::SectorSnapshot(*model_, *ws_).Difference(before, false);
            QVERIFY2(changed.empty(), changed.c_str());
        }
    }

    void choosingANameGivesItToTheObjectAndDelNameTakesItAway()
    {
        ws_->State.SelectedObject = 1001;
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        SetObjectDialogRunner([&](QDialog& dlg) {
            dynamic_cast<TObjName&>(dlg).List1->setCurrentRow(0);
            return int(QDialog::Accepted);
        });
        e.Action(QStringLiteral("SetName"))->trigger();
        QCOMPARE(ws_->WorkStations[1].NameId, 50000);
        // MapSaved is set again so the check below shows that DelName alone clears it.
        model_->MapSaved = true;
        e.Action(QStringLiteral("DelName"))->trigger();
        QCOMPARE(ws_->WorkStations[1].NameId, 0);
        QVERIFY(!model_->MapSaved);
        // DelName only takes the id from the object; all four name lines stay.
        QCOMPARE(model_->CustomNames.size(), size_t{4});
    }
};

} // namespace obj_name_qtest

ZV_QTEST_MAIN(obj_name_qtest::ObjNameTest)
#include "obj_name_qtest.moc"
