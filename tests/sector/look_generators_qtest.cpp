// The sector look dialog and the two generators' dialogs, on their own and through the
// sector editor's commands: the soundtrack list in a temporary game folder, the music
// preview through a recording player, colours both ways, OK leaving untouched fields
// as stored, field mode with a drawn band, the stop question and the wizard's pages.
#include "core/fake_answers.h"
#include "common/qtest_registry.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/text_codec.h"
#include "editor/sector/forms/generator_dialogs.h"
#include "editor/sector/forms/look_generator_commands.h"
#include "editor/sector/forms/music_player.h"
#include "editor/sector/forms/sector_look_dialog.h"
#include "editor/sector/forms/sector_map.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_handover.h"
#include "editor/ui/bi_buttons.h"
#include "editor/ui/trk_bar.h"
#include "sector/sector_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace look_generators_qtest {

using namespace zv;

namespace {

// Drives the sector look dialog (TVisSect), the asteroid field dialog (TAstField) and the station
// wizard (TWizard) under QtTest. They are built directly and also opened through the editor's
// SectOptions, AddFld and WizSect commands. init installs a recording music player, a fake asker
// with a queue of colours, and a dialog runner. The runner hands each dialog a command opens to
// answer_, whose return value becomes the dialog's result. Tests set the sector record at (2, 6)
// of a fresh model and open the editor where a command is needed. They then compare the record,
// texts, workspace and MapSaved, and cleanup removes every hook.
constexpr int Col = 2, Row = 6;
// The folder passed to the look dialog and to the commands; the skybox test shows that the preview
// pictures come from it, since an empty temporary folder gives none.
const QString BinFolder = QStringLiteral(ZV_BIN_DIR "/");

// Outlives each player, since the factory makes a new player for every dialog.
struct PlayerLog {
    QStringList Played;
    int Stops = 0, Closes = 0;
};

class RecordingPlayer : public MusicPlayer {
public:
    explicit RecordingPlayer(PlayerLog& log) : log_(log) {}
    // Records the path and counts as playing until Stop.
    void Play(const QString& path) override
    {
        log_.Played << path;
        playing_ = true;
    }
    bool Playing() const override { return playing_; }
    // Stop and Close are only counted; the double-click test expects one of each when a dialog
    // with a playing track is destroyed.
    void Stop() override
    {
        ++log_.Stops;
        playing_ = false;
    }
    void Close() override { ++log_.Closes; }

private:
    PlayerLog& log_;
    bool playing_ = false;
};

// File dialogs from the shared stand-in, colours from a queue.
class ColorAnswers : public test::FakeDialogs {
public:
    // Records each initial colour; an empty queue answers nullopt, which the dialogs treat as a
    // cancelled colour choice.
    std::optional<QColor> Color(QWidget*, const QColor& initial) override
    {
        Initial << initial;
        if (Colors.empty())
            return std::nullopt;
        const QColor c = Colors.front();
        Colors.pop_front();
        return c;
    }
    std::deque<QColor> Colors;
    QList<QColor> Initial;
};

} // namespace

class LookGeneratorsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Gives question answers in the order of its Answers list and logs each question in Asked.
    test::FakeAsker asker_;
    ColorAnswers dialogs_;
    PlayerLog player_;
    std::unique_ptr<MapModel> model_;
    std::unique_ptr<SectorWorkspace> ws_;
    std::unique_ptr<TSector> editor_;
    std::function<int(QDialog&)> answer_; // what the next dialog of a command does

    // The sector record under test in the model's table.
    TSectorRec& Rec() { return model_->SectorTable[Col][Row]; }
    QString GameFolder() const { return dir_.filePath(QStringLiteral("game")) + u'/'; }

    // Builds a soundtrack folder with the cases the list must handle: a folder named like a track,
    // an upper-case extension, a name that is not a number, and one number with both an mp3 and a
    // wma.
    void MakeSoundtrack()
    {
        const QString folder = GameFolder() + QStringLiteral("soundtrack");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/00009.mp3"))); // a folder named like a track
        for (const char* name : {"00007.mp3", "00008.WMA", "intro.mp3", "00010.mp3", "00010.wma"}) {
            QFile f(folder + u'/' + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Points the model at the temporary game folder; clearing the setting again gives an empty
        // list, as the double-click test shows.
        model_->Settings.GameFolder = GameFolder().toStdString();
    }

    // Unpacks sector (2, 6) into a fresh workspace, builds the editor on the model and workspace,
    // and attaches the look and generator commands. It then waits until the window is exposed,
    // which the mouse-driven field test relies on.
    void OpenEditor()
    {
        ws_ = std::make_unique<SectorWorkspace>();
        UnpackSector(*model_, Col, Row, *ws_);
        editor_ = std::make_unique<TSector>(nullptr, *model_, *ws_);
        AttachLookGeneratorCommands(*editor_, BinFolder);
        editor_->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
    }

    // The look dialog on its own, without the editor.
    std::unique_ptr<TVisSect> Look() { return std::make_unique<TVisSect>(nullptr, *model_, Col, Row, BinFolder); }

private slots:
    // English texts from the source tree serve the whole run; noTextIsClippedInEitherLanguage ends
    // on this locale again.
    void initTestCase() { Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033); }

    void init()
    {
        QVERIFY(dir_.isValid());
        test::StartWindowTest(dir_, asker_, dialogs_);
        dialogs_.Colors.clear();
        dialogs_.Initial.clear();
        player_ = PlayerLog{};
        // Every music player the dialogs ask for records into player_.
        SetMusicPlayerFactory([this](QWidget*) { return std::make_unique<RecordingPlayer>(player_); });
        // Every dialog a command opens runs through answer_ instead of showing itself; while
        // answer_ is empty, the dialog counts as rejected.
        SetGeneratorDialogRunner([this](QDialog& d) { return answer_ ? answer_(d) : int(QDialog::Rejected); });
        answer_ = nullptr;
        model_ = std::make_unique<MapModel>();
        model_->XMLFound = true;
        // The wizard test expects race 1 on the station it places.
        Rec().Race = 1;
        // The model starts saved, so any command that marks the map shows up as MapSaved false.
        model_->MapSaved = true;
    }

    void cleanup()
    {
        // The editor goes first, before the workspace and model it was built on, and only then are
        // the hooks reset to empty.
        editor_.reset();
        ws_.reset();
        model_.reset();
        SetGeneratorDialogRunner({});
        SetMusicPlayerFactory({});
        test::EndWindowTest();
        // Removes the soundtrack so the next test starts without one.
        QDir(GameFolder()).removeRecursively();
    }

    // ------------------------------------------------------------ the look dialog

    void musicSelection_data()
    {
        QTest::addColumn<int>("music");
        QTest::addColumn<bool>("defaultTrack");
        QTest::addColumn<QString>("selected");
        // Music 7 picks its mp3, and 8, which has only an upper-case WMA, is listed in lower case.
        // 10 prefers its mp3 over its wma. 9 and 11 have no file, and 0 is the default track with
        // nothing selected.
        QTest::newRow("mp3") << 7 << false << "00007.mp3";
        QTest::newRow("only a wma, upper-case on disk") << 8 << false << "00008.wma";
        QTest::newRow("mp3 before wma") << 10 << false << "00010.mp3";
        QTest::newRow("a folder named like a track") << 9 << false << "";
        QTest::newRow("no file at all") << 11 << false << "";
        QTest::newRow("default track") << 0 << true << "";
    }
    void musicSelection()
    {
        QFETCH(int, music);
        QFETCH(bool, defaultTrack);
        QFETCH(QString, selected);
        MakeSoundtrack();
        Rec().Music = music;
        auto d = Look();
        // All five files are listed, starting with 00007.mp3, and the folder is left out.
        QCOMPARE(d->Files->count(), 5);
        QCOMPARE(d->Files->item(0)->text(), QStringLiteral("00007.mp3"));
        QVERIFY(d->Files->findItems(QStringLiteral("00009.mp3"), Qt::MatchExactly).isEmpty());
        // The default track checks Track and disables both the file list and its label L4.
        QCOMPARE(d->Track->isChecked(), defaultTrack);
        QCOMPARE(d->Files->isEnabled(), !defaultTrack);
        QCOMPARE(d->L4->isEnabled(), !defaultTrack);
        QCOMPARE(d->Look().MusicFile, selected);
        // Clicking Track flips the list's enabled state.
        d->Track->click();
        QCOMPARE(d->Files->isEnabled(), defaultTrack);
    }

    void musicChoiceStoredOnOk_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("stored");
        // OK stores the number in the chosen file's name; a name with no number, or no selection
        // at all, keeps the stored 7.
        QTest::newRow("mp3") << "00010.mp3" << 10;
        QTest::newRow("wma") << "00008.wma" << 8;
        QTest::newRow("not a number keeps the old value") << "intro.mp3" << 7;
        QTest::newRow("no selection keeps the old value") << "" << 7;
    }
    void musicChoiceStoredOnOk()
    {
        QFETCH(QString, file);
        QFETCH(int, stored);
        MakeSoundtrack();
        Rec().Music = 7;
        // Fog distances are stored in units of UnitsPerKm and edited in km, so setting the box to
        // 4 stores 4 * UnitsPerKm.
        Rec().FogFar = 3 * UnitsPerKm;
        OpenEditor();
        answer_ = [&](QDialog& d) {
            auto* look = qobject_cast<TVisSect*>(&d);
            Q_ASSERT(look);
            // Clears both the selection and the current item first, so the row with an empty name
            // leaves nothing chosen.
            look->Files->clearSelection();
            look->Files->setCurrentItem(nullptr);
            const auto items = look->Files->findItems(file, Qt::MatchExactly);
            if (!items.isEmpty())
                look->Files->setCurrentItem(items.first());
            look->FogFar->setValue(4);
            return int(QDialog::Accepted);
        };
        // SectOptions opens the look dialog through the runner, which calls answer_ on it.
        editor_->Action(QStringLiteral("SectOptions"))->trigger();
        QCOMPARE(Rec().Music, stored);
        QCOMPARE(Rec().FogFar, 4 * UnitsPerKm); // every other field is still stored
        QVERIFY(!model_->MapSaved);
    }

    void doubleClickPlaysAndClosingStops()
    {
        MakeSoundtrack();
        Rec().Music = 8;
        {
            auto d = Look();
            // A double click plays the selected file by its listed lower-case name, under the game
            // folder's soundtrack subfolder.
            d->FilesDblClick();
            QCOMPARE(player_.Played,
                     QStringList{GameFolder() + QStringLiteral("soundtrack/00008.wma")});
            QCOMPARE(player_.Stops, 0);
        }
        // Destroying the dialog while it plays stops the player once and closes it once.
        QCOMPARE(player_.Stops, 1);
        QCOMPARE(player_.Closes, 1);
        // An empty list: a double click does nothing.
        model_->Settings.GameFolder.clear();
        auto d = Look();
        QCOMPARE(d->Files->count(), 0);
        d->FilesDblClick();
        // Only the first play was ever recorded.
        QCOMPARE(player_.Played.size(), 1);
    }

    void coloursExchangedBothWays()
    {
        Rec().BackColor = 0x00112233; // the game's order: red 0x11, blue 0x33
        Rec().FogColor = 0x00A0B0C0;
        OpenEditor();
        // Only one colour is queued: the first colour dialog gets it, and the second finds the
        // queue empty.
        dialogs_.Colors = {QColor(0x44, 0x55, 0x66)};
        answer_ = [&](QDialog& d) {
            auto* look = qobject_cast<TVisSect*>(&d);
            // If the swatches do not show the stored colours, the dialog is rejected and the
            // checks below fail.
            if (look->FonColor->Color() != QColor(0x11, 0x22, 0x33) || look->FogColor->Color() != QColor(0xA0, 0xB0, 0xC0))
                return int(QDialog::Rejected);
            look->FonColor->click();
            look->FogColor->click(); // the colour dialog is cancelled: the swatch stays
            return int(QDialog::Accepted);
        };
        editor_->Action(QStringLiteral("SectOptions"))->trigger();
        // Both swatches opened a colour dialog, and the first started from the stored background
        // colour.
        QCOMPARE(dialogs_.Initial.size(), 2);
        QCOMPARE(dialogs_.Initial[0], QColor(0x11, 0x22, 0x33));
        // The picked colour is stored back in the order it was read, so 0x44 lands in the same
        // byte that held 0x11.
        QCOMPARE(Rec().BackColor, 0x00445566);
        QCOMPARE(Rec().FogColor, 0x00A0B0C0);
    }

    void okWithNothingChangedKeepsEveryStoredValue()
    {
        MakeSoundtrack();
        TSectorRec& r = Rec();
        r.Skybox = 200;
        r.Music = 11; // no file of that number
        r.BackColor = 0x7F102030;
        r.FogColor = 0x00405060;
        r.FogNear = 2000000;
        r.FogFar = 150000000;
        r.Reserved = 77;
        model_->SectorTexts[Col][Row].Name = std::string(80, 'n');
        model_->SectorTexts[Col][Row].Desc = "line one";
        // Copies of the record and texts, compared in full after OK.
        const TSectorRec before = r;
        const TSectorText texts = model_->SectorTexts[Col][Row];
        OpenEditor();
        bool shownLimited = false;
        answer_ = [&](QDialog& d) {
            auto* look = qobject_cast<TVisSect*>(&d);
            // The fields show the stored values limited: skybox 114, fog near 9, fog far 500 and
            // the first 64 characters of the name.
            shownLimited = look->Skybox->value() == 114 && look->FogNear->value() == 9 &&
                           look->FogFar->value() == 500 && look->SectName->text().size() == 64;
            return int(QDialog::Accepted);
        };
        editor_->Action(QStringLiteral("SectOptions"))->trigger();
        QVERIFY(shownLimited);
        // OK with no edits writes back every stored value, including the 80-character name and the
        // out-of-range numbers, yet still marks the map.
        QCOMPARE(Rec(), before);
        QCOMPARE(model_->SectorTexts[Col][Row], texts);
        QVERIFY(!model_->MapSaved);

        // Cancel after every field was changed stores nothing and leaves the map saved.
        model_->MapSaved = true;
        // A snapshot of the model and workspace, taken with the map saved again.
        const test::SectorSnapshot saved(*model_, *ws_);
        // Two colours are queued so that both swatches change before the cancel.
        dialogs_.Colors = {QColor(1, 2, 3), QColor(4, 5, 6)};
        answer_ = [](QDialog& d) {
            auto* look = qobject_cast<TVisSect*>(&d);
            look->SectName->setText(QStringLiteral("other"));
            look->SectDesc->setPlainText(QStringLiteral("other"));
            look->Skybox->setValue(3);
            look->Track->click();
            look->Files->setCurrentRow(0);
            look->FonColor->click();
            look->FogColor->click();
            look->FogNear->setValue(1);
            look->FogFar->setValue(2);
            // Btn2 cancels the look dialog, and the runner returns whatever result that click
            // left.
            look->Btn2->click();
            return d.result();
        };
        editor_->Action(QStringLiteral("SectOptions"))->trigger();
        const std::string changed = test::SectorSnapshot(*model_, *ws_).Difference(saved);
        QVERIFY2(changed.empty(), changed.c_str());
    }

    void renamingStoresTheNameAndTheCaption()
    {
        Rec().FogFar = 2000000;
        OpenEditor();
        answer_ = [](QDialog& d) {
            auto* look = qobject_cast<TVisSect*>(&d);
            // A Cyrillic name tests the encoding: it is stored as CP1251 bytes and read back with
            // Cp1251ToQString.
            look->SectName->setText(QStringLiteral("Новая гавань"));
            look->SectDesc->setPlainText(QStringLiteral("first\nsecond"));
            return int(QDialog::Accepted);
        };
        editor_->Action(QStringLiteral("SectOptions"))->trigger();
        QCOMPARE(Cp1251ToQString(model_->SectorTexts[Col][Row].Name), QStringLiteral("Новая гавань"));
        // The line break in the description is stored as a space.
        QCOMPARE(model_->SectorTexts[Col][Row].Desc, std::string("first second"));
        // The untouched fog far keeps its stored value.
        QCOMPARE(Rec().FogFar, 2000000);
        // The editor's window title follows the new name.
        QVERIFY(editor_->windowTitle().contains(QStringLiteral("Новая гавань")));
    }

    void skyboxPreviewAndClearAll()
    {
        Rec().Skybox = 0;
        Rec().Music = 5;
        Rec().BackColor = 0x00FFFFFF;
        Rec().FogNear = 10 * UnitsPerKm;
        model_->SectorTexts[Col][Row].Name = "Keep";
        auto d = Look();
        // SkyNum shows the skybox number as text.
        QCOMPARE(d->SkyNum->text(), QStringLiteral("0"));
        QVERIFY(!d->Img->pixmap().isNull()); // picture 000 is loaded for a stored 0
        const QImage zero = d->Img->pixmap().toImage();
        // Changing the spin box updates both the number and the preview picture.
        d->Skybox->setValue(57);
        QCOMPARE(d->SkyNum->text(), QStringLiteral("57"));
        QVERIFY(d->Img->pixmap().toImage() != zero);
        // ClearAll zeroes the background colour and fog near but keeps the name and the skybox.
        d->ClearAll->click();
        const SectorLook look = d->Look();
        QCOMPARE(look.BackColor, TColor(0));
        QCOMPARE(look.FogNearKm, 0);
        QCOMPARE(look.Name, QStringLiteral("Keep"));
        QCOMPARE(look.Skybox, 57);
        // The default track stays off because music 5 is not the default 0.
        QCOMPARE(look.DefaultTrack, false);

        // Without the pictures the other fields are filled all the same.
        Rec().Skybox = 3;
        // A temporary folder with no pictures serves as the program folder.
        auto bare = std::make_unique<TVisSect>(nullptr, *model_, Col, Row, dir_.path());
        QVERIFY(bare->Img->pixmap().isNull());
        QCOMPARE(bare->SkyNum->text(), QStringLiteral("3"));
        // Fog near of 10 * UnitsPerKm shows as 10.
        QCOMPARE(bare->FogNear->value(), 10);
    }

    void enterInTheDescriptionPressesOk()
    {
        auto d = Look();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->SectDesc->setFocus();
        QTest::keyClicks(d->SectDesc, QStringLiteral("abc"));
        // Return in the description accepts the dialog instead of adding a line.
        QTest::keyClick(d->SectDesc, Qt::Key_Return);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(d->SectDesc->toPlainText(), QStringLiteral("abc"));
        // Peop stays disabled in this dialog.
        QVERIFY(d->Peop->isEnabled() == false);
    }

    // ------------------------------------------------------------ asteroid field

    void fieldDialogShowsTheBand()
    {
        // The band {10, 10, 110, 70} is 100 by 60 pixels. At zoom 1 the edits show 20.00 and
        // 12.00, and the count box starts at and is capped by the 200 passed in.
        TAstField one(nullptr, {10, 10, 110, 70}, 1, false, 200);
        QCOMPARE(one.Edit1->text(), QStringLiteral("20.00"));
        QCOMPARE(one.Edit2->text(), QStringLiteral("12.00"));
        QCOMPARE(one.Num->value(), 200);
        QCOMPARE(one.Num->maximum(), 200);
        // Zoom 2 halves both sizes to 10.00 and 6.00; the front view flag and the count 0 are
        // taken as passed.
        TAstField two(nullptr, {10, 10, 110, 70}, 2, true, 0);
        QCOMPARE(two.Edit1->text(), QStringLiteral("10.00"));
        QCOMPARE(two.Edit2->text(), QStringLiteral("6.00"));
        QCOMPARE(two.Num->value(), 0);
        // Params returns the view and zoom together with the defaults this test pins, HeightFrom
        // and Ore2.
        const AstFieldParams p = two.Params();
        QVERIFY(p.FrontView);
        QCOMPARE(p.Zoom, 2);
        QCOMPARE(p.HeightFrom, -8.0);
        QCOMPARE(p.Ore2, 64);
    }

    void fieldFromABandDrawnInFieldMode()
    {
        OpenEditor();
        // AddFld switches the editor into field mode.
        editor_->Action(QStringLiteral("AddFld"))->trigger();
        QVERIFY(ws_->State.FieldMode);
        QCOMPARE(editor_->ModeLabel()->text(), QString::fromUtf8("Создание поля"));
        // A pan in between brings back the language's own name of the mode.
        editor_->Button(QStringLiteral("PanMap"))->click();
        QVERIFY(ws_->State.PanMode);
        editor_->Button(QStringLiteral("PanMap"))->click();
        QVERIFY(ws_->State.FieldMode);
        QCOMPARE(editor_->ModeLabel()->text(), GetLangText(QStringLiteral("Mode4")));
        // shownNum records the count the dialog opened with, which must be 255; the answer then
        // asks for 4 asteroids.
        int shownNum = -1;
        answer_ = [&](QDialog& d) {
            auto* f = qobject_cast<TAstField*>(&d);
            shownNum = f->Num->value();
            f->Num->setValue(4);
            f->XDist->setValue(1);
            return int(QDialog::Accepted);
        };
        // The band from (1300, 1200) to (1240, 1260): drawn from its top right corner.
        QWidget* map = editor_->Map();
        const QPoint from(1300, 1200), to(1240, 1260);
        // Scrolls the map so that the band's area is in view before the mouse events.
        editor_->Box()->ensureVisible(1270, 1230, 200, 200);
        QTest::mouseMove(map, from);
        QTest::mousePress(map, Qt::LeftButton, {}, from);
        QTest::mouseMove(map, (from + to) / 2);
        QTest::mouseMove(map, to);
        QTest::mouseRelease(map, Qt::LeftButton, {}, to);
        QCOMPARE(shownNum, 255);
        int placed = 0;
        for (const TWorkAsteroid& a : ws_->WorkAsteroids) {
            if (!a.Used)
                continue;
            ++placed;
            // Converts world X and Z back into map pixels, with Z growing upward, to check that
            // every asteroid lies inside the band.
            const int across = a.X / UnitsPerPixel + ViewCentre, up = ViewCentre - a.Z / UnitsPerPixel;
            QVERIFY2(across >= 1240 && across < 1300 && up >= 1200 && up < 1260, qPrintable(QString::number(across)));
            // Heights stay within plus or minus 40 pixels' worth of units.
            QVERIFY(a.Y >= -8 * 5 * UnitsPerPixel && a.Y <= 8 * 5 * UnitsPerPixel);
        }
        // Exactly the four requested asteroids were placed.
        QCOMPARE(placed, 4);
        // Placing ends field mode, restores the Mode1 label, marks the map and removes the
        // progress bar.
        QVERIFY(!ws_->State.FieldMode);
        QCOMPARE(editor_->ModeLabel()->text(), GetLangText(QStringLiteral("Mode1")));
        QVERIFY(!model_->MapSaved);
        QVERIFY(!editor_->findChild<QProgressBar*>());
    }

    void cancelledFieldLeavesFieldMode()
    {
        OpenEditor();
        editor_->Action(QStringLiteral("AddFld"))->trigger();
        answer_ = [](QDialog& d) {
            auto* f = qobject_cast<TAstField*>(&d);
            f->Num->setValue(9);
            return int(QDialog::Rejected);
        };
        const test::SectorSnapshot before(*model_, *ws_);
        // FieldBand is called directly with the band, with no mouse events.
        editor_->FieldBand({0, 0, 100, 100});
        QVERIFY(!ws_->State.FieldMode);
        // Nothing placed; the map is marked as changed all the same, as it always was.
        const std::string changed = test::SectorSnapshot(*model_, *ws_).Difference(before, false);
        QVERIFY2(changed.empty(), changed.c_str());
        QVERIFY(!model_->MapSaved);
    }

    void stopQuestionAfter10000TriesWithTheBarShowing()
    {
        OpenEditor();
        editor_->Action(QStringLiteral("AddFld"))->trigger();
        answer_ = [](QDialog& d) {
            auto* f = qobject_cast<TAstField*>(&d);
            // Both spin boxes are set to 0 and three asteroids are asked for.
            f->Spin1->setValue(0);
            f->Spin2->setValue(0);
            f->Num->setValue(3);
            return int(QDialog::Accepted);
        };
        // A band of one pixel: every try lands on one point, so the second asteroid
        // finds no place. No goes on, Yes stops.
        asker_.Answers = {AskAnswer::No, AskAnswer::Yes};
        int barValue = -1;
        QRect barRect;
        // Wraps the fake asker to read the progress bar at the moment each question is asked. It
        // packs the value plus 100 times the maximum into one int, and forwards the question
        // unchanged.
        class Watch : public Asker {
        public:
            Watch(test::FakeAsker& inner, TSector& e, int& value, QRect& rect)
                : inner_(inner), e_(e), value_(value), rect_(rect)
            {
            }
            AskAnswer Ask(QWidget* p, const QString& t, const QString& c, AskButtons b, AskIcon i) override
            {
                if (auto* bar = e_.findChild<QProgressBar*>()) {
                    value_ = bar->value() + 100 * bar->maximum();
                    rect_ = bar->geometry();
                }
                return inner_.Ask(p, t, c, b, i);
            }

        private:
            test::FakeAsker& inner_;
            TSector& e_;
            int& value_;
            QRect& rect_;
        } watch(asker_, *editor_, barValue, barRect);
        // The wrapper answers during the placement, and the plain fake is put back right after.
        SetAsker(&watch);
        editor_->FieldBand({1250, 1250, 1251, 1251});
        SetAsker(&asker_);
        // Two questions come: No goes on, and the second, answered Yes, stops.
        QCOMPARE(asker_.Asked.size(), size_t(2));
        QCOMPARE(asker_.Asked[0].Text, GetLangText(QStringLiteral("ConfirmCalc")));
        QCOMPARE(asker_.Asked[0].Caption, GetLangText(QStringLiteral("Warning")));
        QCOMPARE(asker_.Asked[0].Buttons, AskButtons::YesNo);
        QCOMPARE(barValue, 1 + 100 * 3); // one placed of three
        // The bar lies over the description panel, wherever the coordinate panels end.
        QCOMPARE(barRect.left(), editor_->StatusPanel(3)->x() + 2);
        // One asteroid was placed before the stop, which leaves 254 fillable asteroid slots.
        QCOMPARE(FillableSlots(*ws_, ObjectKind::Asteroid), 254);
        QVERIFY(!editor_->findChild<QProgressBar*>());
    }

    // ------------------------------------------------------------ station wizard

    void wizardPagesAndChoice()
    {
        // 263 station type names, S0 to S262, so each list text shows its type number.
        model_->Names.StationTypeNames.clear();
        for (int i = 0; i < 263; ++i)
            model_->Names.StationTypeNames.push_back("S" + std::to_string(i));
        // Race 2's name, which the chosen list shows beside each station.
        model_->RaceNames[2] = "Teshar";
        TWizard w(nullptr, *model_);
        // Page 0 has Back disabled, and its title counts pages from 1.
        QCOMPARE(w.Page(), 0);
        QVERIFY(!w.Btn1->isEnabled());
        QCOMPARE(w.windowTitle(), QStringLiteral("Station wizard - page 1 of 3"));
        // Five race entries, the first taken from the FindObj.Combo3 texts.
        QCOMPARE(w.RaseList->count(), 5);
        QCOMPARE(w.RaseList->itemText(0), LangText(QStringLiteral("FindObj.Combo3"), QStringLiteral("Item1")));
        QCOMPARE(w.FabList->count(), 52);
        w.Btn2Click();
        QCOMPARE(w.Page(), 1);
        QVERIFY(w.Btn1->isEnabled());
        // Race entry 1 lists 50 types, starting at S52.
        w.RaseList->setCurrentIndex(1);
        QCOMPARE(w.FabList->count(), 50);
        QCOMPARE(w.FabList->item(0)->text(), QStringLiteral("S52"));
        w.GenListDblClick(); // nothing chosen: nothing happens
        // FabList has no current row yet, so this double click adds nothing either.
        w.FabListDblClick();
        QCOMPARE(w.GenList->count(), 0);
        // Rows 3 and 4 are S55 and S56, and each is listed with the race's name.
        w.FabList->setCurrentRow(3);
        w.FabListDblClick();
        w.FabList->setCurrentRow(4);
        w.FabListDblClick();
        QCOMPARE(w.GenList->item(0)->text(), QStringLiteral("S55 (Teshar)"));
        // FabNum counts the chosen stations.
        QCOMPARE(w.FabNum->text(), QStringLiteral("2"));
        w.GenList->setCurrentRow(0);
        // Double-clicking a chosen row removes it, which leaves S56.
        w.GenListDblClick();
        QCOMPARE(w.FabNum->text(), QStringLiteral("1"));
        QCOMPARE(w.GenList->item(0)->text(), QStringLiteral("S56 (Teshar)"));
        // Race entry 4 lists 51 types, ending at S253.
        w.RaseList->setCurrentIndex(4);
        QCOMPARE(w.FabList->count(), 51);
        QCOMPARE(w.FabList->item(50)->text(), QStringLiteral("S253"));
        w.Btn2Click();
        // On the last page Next becomes Done, and going Back restores its text.
        QCOMPARE(w.Btn2->text(), GetLangText(QStringLiteral("Done")));
        QCOMPARE(w.windowTitle(), QStringLiteral("Station wizard - page 3 of 3"));
        w.Btn1Click();
        QCOMPARE(w.Btn2->text(), GetLangText(QStringLiteral("Next")));
        w.Btn2Click();
        w.Check2->setChecked(true);
        // Pressing Done accepts the dialog.
        w.Btn2Click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const auto stations = w.Stations();
        // With Check2 set, the choice yields two stations, types 56 and 259.
        QCOMPARE(stations.size(), size_t(2));
        QCOMPARE(stations[0].StationType, 56);
        QCOMPARE(stations[1].StationType, 259);
        QCOMPARE(w.BegX->maximum(), 9673.0);
    }

    void wizardPlacesOnlyThisOpeningsStations()
    {
        OpenEditor();
        QToolButton* button = editor_->Button(QStringLiteral("WizSect"));
        QVERIFY(button->isEnabled());
        // First opening: one station chosen, then cancelled.
        answer_ = [](QDialog& d) {
            auto* w = qobject_cast<TWizard*>(&d);
            w->FabList->setCurrentRow(0);
            w->FabListDblClick();
            return int(QDialog::Rejected);
        };
        const test::SectorSnapshot before(*model_, *ws_);
        button->click();
        // The cancelled opening placed nothing.
        const std::string changed = test::SectorSnapshot(*model_, *ws_).Difference(before, false);
        QVERIFY2(changed.empty(), changed.c_str());
        QVERIFY(!model_->MapSaved); // marked as changed either way
        int shownAtOpening = -1;
        answer_ = [&](QDialog& d) {
            auto* w = qobject_cast<TWizard*>(&d);
            // The choice count at the second opening is 0, so the station chosen before the cancel
            // is not carried over.
            shownAtOpening = w->Choice().Count();
            w->FabList->setCurrentRow(2);
            w->FabListDblClick();
            w->Check1->setChecked(true);
            w->NumShield->setValue(5);
            // BegX and EndX are both 10, so the one station sits at a single X.
            w->BegX->setValue(10);
            w->EndX->setValue(10);
            return int(QDialog::Accepted);
        };
        button->click();
        QCOMPARE(shownAtOpening, 0);
        // One station slot is taken, which leaves 63.
        QCOMPARE(FillableSlots(*ws_, ObjectKind::Station), 63);
        const TWorkStation& s = ws_->WorkStations[0];
        // Type 2 comes from row 2 of the list, and the 5 shields from NumShield.
        QCOMPARE(s.StationType, int16_t(2));
        QCOMPARE(s.Race, uint8_t(1));
        QCOMPARE(s.X, 2220000);
        QCOMPARE(s.Shields, uint8_t(5));
        // The cached TopRect matches what TopRectOf gives for the station's position.
        QCOMPARE(s.TopRect, TopRectOf(s.X, s.Z, UnitsPerPixel));
    }

    void noTextIsClippedInEitherLanguage()
    {
        // Locale 1049 runs first and 1033 last, so later tests see the same texts that
        // initTestCase set.
        for (int locale : {1049, 1033}) {
            Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), locale);
            std::vector<std::unique_ptr<QWidget>> forms;
            forms.push_back(Look());
            forms.push_back(std::make_unique<TAstField>(nullptr, ViewRect{0, 0, 100, 60}, 1, false, 255));
            forms.push_back(std::make_unique<TWizard>(nullptr, *model_));
            for (const auto& form : forms) {
                // Every label that does not wrap and has text must fit its width.
                for (QLabel* l : form->findChildren<QLabel*>()) {
                    if (l->wordWrap() || l->text().isEmpty())
                        continue;
                    QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                             qPrintable(form->objectName() + u'/' + l->objectName() + u' ' + l->text()));
                }
                for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
                    if (b->text().isEmpty())
                        continue;
                    // Buttons need room beyond their text: 24 pixels for a check box and 8 for any
                    // other button.
                    const int room = qobject_cast<QCheckBox*>(b) ? 24 : 8;
                    QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + room <= b->width(),
                             qPrintable(form->objectName() + u'/' + b->objectName() + u' ' + b->text()));
                }
            }
        }
    }

    void lookCommandsAreAttachedByName()
    {
        OpenEditor();
        QVERIFY(editor_->IsAttached(QStringLiteral("SectOptions")));
        QVERIFY(editor_->IsAttached(QStringLiteral("AddFld")));
        QVERIFY(editor_->Action(QStringLiteral("SectOptions"))->isEnabled());
        // Attaching also installs the FieldBand handler that the field tests call.
        QVERIFY(editor_->FieldBand != nullptr);
    }
};

} // namespace look_generators_qtest

// Runs the test class through the project's QtTest main.
ZV_QTEST_MAIN(look_generators_qtest::LookGeneratorsTest)
#include "look_generators_qtest.moc"
