/*
 * Tests the layer between one sector's stored record and its look dialog: red and blue swapping,
 * soundtrack file names and listing, and writing an edited look back. StoredLook turns a sector's
 * record and texts into dialog values. ApplySectorLook takes the look as shown and the look as
 * edited, and writes back only the fields that differ. Because of that, a limit the dialog applied
 * to a shown value never reaches the model on its own. The LookWriteBack fixture fills the sector
 * at column 4, row 7 with values past the dialog's limits to prove this.
 */
#include "editor/sector/sector_look.h"

#include "editor/core/text_codec.h"
#include "sector/sector_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zv {
namespace sector_look_tests {
namespace {

using test::Sec;

// The sector every write-back test fills and edits; it lies inside the model's table, unlike the
// cells used by the outside-the-table test.
constexpr int Col = 4, Row = 7;

TEST(SectorLook, RedAndBlueExchangedBothWays)
{
    struct Case {
        uint32_t Game, System;
    };
    // Each pair is checked both ways, since the swap is its own inverse; the top byte is kept, as
    // 0xAA102030 becoming 0xAA302010 shows, and green-only or zero values map to themselves.
    const Case cases[] = {{0x00112233, 0x00332211}, {0x00FF0000, 0x000000FF}, {0x0000FF00, 0x0000FF00},
                          {0xAA102030, 0xAA302010}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SwapRedBlue(c.Game), c.System);
        EXPECT_EQ(SwapRedBlue(c.System), c.Game);
    }
}

TEST(SectorLook, MusicNumberOfAFileName)
{
    struct Case {
        const char* Name;
        std::optional<int32_t> Number;
    };
    // Only a name of plain decimal digits before the extension yields a number: leading zeros are
    // allowed (00007 gives 7), and 2147483647 fits an int32 while 2147483648 overflows to no
    // number; signs, blanks, dots, letters or an empty stem give none.
    const Case cases[] = {
        {"00007.mp3", 7},          {"7.wma", 7},          {"00000.mp3", 0},
        {"2147483647.mp3", 2147483647}, {"2147483648.mp3", std::nullopt}, {"intro.mp3", std::nullopt},
        {"1.2.mp3", std::nullopt}, {"-5.mp3", std::nullopt}, {" 5.mp3", std::nullopt},
        {"", std::nullopt},        {".mp3", std::nullopt}, {"12a.wma", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MusicNumber(QString::fromLatin1(c.Name)), c.Number) << c.Name;
}

TEST(SectorLook, LineBreaksBecomeBlanks)
{
    // CR LF, a lone LF and a lone CR each become one blank, so a CR LF pair does not leave two.
    EXPECT_EQ(WithoutLineBreaks(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a b c d"));
    EXPECT_EQ(WithoutLineBreaks(QStringLiteral("one line")), QStringLiteral("one line"));
}

TEST(SectorLook, SoundtrackListingAndSelection)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The trailing slash matters: SoundtrackFolder appends the folder name directly, as the
    // expected path below shows.
    const QString game = dir.path() + u'/';
    const QString folder = SoundtrackFolder(game.toStdString());
    ASSERT_EQ(folder, game + QStringLiteral("soundtrack"));
    // Named like a track but a directory, so track 3 must not be found below.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/00003.mp3"))); // a folder named like a track
    for (const char* name : {"00002.MP3", "00001.wma", "00002.wma", "Intro.mp3", "readme.txt", "00005.mp3.bak"}) {
        QFile f(folder + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList files = SoundtrackFiles(folder);
    // The listing keeps only .mp3 and .wma files, lowercases their names and sorts them; it drops
    // the directory, the text file and the .bak copy.
    EXPECT_EQ(files, (QStringList{"00001.wma", "00002.mp3", "00002.wma", "intro.mp3"}));

    struct Case {
        int32_t Music;
        int Line;
    };
    const Case cases[] = {{2, 1}, {1, 0}, {3, -1}, {4, -1}, {0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(MusicLine(files, c.Music), c.Line) << c.Music;
    EXPECT_TRUE(SoundtrackFiles(QString()).isEmpty());
    EXPECT_TRUE(SoundtrackFiles(game + QStringLiteral("missing")).isEmpty());
    EXPECT_TRUE(SoundtrackFolder({}).isEmpty());
}

// Fixture whose SetUp stores a look past several dialog limits in one sector (skybox 200, an
// 80-character name, fog far of 675 km). This lets a field left alone be told apart from one
// written back with only a clamped value.
struct LookWriteBack : testing::Test {
    std::unique_ptr<MapModel> model = test::SavedModel();
    void SetUp() override
    {
        TSectorRec& s = Sec(*model, Col, Row);
        s.Race = 1;
        s.Skybox = 200;
        s.Music = 7;
        s.BackColor = 0x01112233;
        s.FogColor = 0x00445566;
        s.FogNear = 2000000;
        s.FogFar = 150000000;
        model->SectorTexts[Col][Row].Name = std::string(80, 'N');
        model->SectorTexts[Col][Row].Desc = "desc";
    }
    // What the dialog shows: its fields' limits applied to the stored look.
    SectorLook Shown() const
    {
        // The limits are applied to a copy; the model itself keeps the unclamped values.
        SectorLook look = StoredLook(*model, Col, Row);
        look.Name.truncate(64);
        look.Skybox = std::min(look.Skybox, 114);
        look.FogNearKm = std::min(look.FogNearKm, 500);
        look.FogFarKm = std::min(look.FogFarKm, 500);
        return look;
    }
};

TEST_F(LookWriteBack, StoredLookAsTheDialogReadsIt)
{
    const SectorLook look = StoredLook(*model, Col, Row);
    EXPECT_EQ(look.Skybox, 200);
    EXPECT_FALSE(look.DefaultTrack);
    // The stored colours come back with red and blue swapped and BackColor's top byte kept.
    EXPECT_EQ(look.BackColor, 0x01332211u);
    EXPECT_EQ(look.FogColor, 0x00665544u);
    // Fog distances are read in whole kilometres: 2000000 units give 9 and 150000000 give 675,
    // above the 500 the dialog allows.
    EXPECT_EQ(look.FogNearKm, 9);
    EXPECT_EQ(look.FogFarKm, 675);
    EXPECT_EQ(look.Name.size(), 80);
    // Column 20 lies outside the table, so the look read there is the default one.
    EXPECT_EQ(StoredLook(*model, 20, 0), SectorLook{});
}

TEST_F(LookWriteBack, NothingChangedKeepsEveryStoredValue)
{
    const TSectorRec before = Sec(*model, Col, Row);
    const TSectorText text = model->SectorTexts[Col][Row];
    // Shown differs from the stored record (name cut to 64 characters, skybox 114, fog far 500),
    // yet with nothing edited none of these clamped values may be written.
    ApplySectorLook(*model, Col, Row, Shown(), Shown());
    EXPECT_EQ(Sec(*model, Col, Row), before);
    EXPECT_EQ(model->SectorTexts[Col][Row], text);
    EXPECT_FALSE(model->MapSaved);
}

TEST_F(LookWriteBack, EachChangedFieldIsStoredAlone)
{
    struct Case {
        const char* Name;
        std::function<void(SectorLook&)> Edit;
        std::function<void(TSectorRec&, TSectorText&)> Expect;
    };
    const Case cases[] = {
        {"name, line breaks as blanks", [](SectorLook& l) { l.Name = QStringLiteral("Новый\r\nсектор"); },
         [](TSectorRec&, TSectorText& t) { t.Name = QStringToCp1251(QStringLiteral("Новый сектор")); }},
        {"description", [](SectorLook& l) { l.Desc = QStringLiteral("a\nb"); },
         [](TSectorRec&, TSectorText& t) { t.Desc = "a b"; }},
        {"skybox", [](SectorLook& l) { l.Skybox = 3; }, [](TSectorRec& s, TSectorText&) { s.Skybox = 3; }},
        {"background colour", [](SectorLook& l) { l.BackColor = 0x000000FF; },
         [](TSectorRec& s, TSectorText&) { s.BackColor = 0x00FF0000; }},
        {"fog colour", [](SectorLook& l) { l.FogColor = 0x00010203; },
         [](TSectorRec& s, TSectorText&) { s.FogColor = 0x00030201; }},
        {"fog near", [](SectorLook& l) { l.FogNearKm = 10; },
         [](TSectorRec& s, TSectorText&) { s.FogNear = 10 * UnitsPerKm; }},
        {"fog far", [](SectorLook& l) { l.FogFarKm = 499; },
         [](TSectorRec& s, TSectorText&) { s.FogFar = 499 * UnitsPerKm; }},
        {"fog near at the field's limit", [](SectorLook& l) { l.FogNearKm = 500; },
         [](TSectorRec& s, TSectorText&) { s.FogNear = 500 * UnitsPerKm; }},
        {"fog near past the limit", [](SectorLook& l) { l.FogNearKm = 501; },
         [](TSectorRec& s, TSectorText&) { s.FogNear = 500 * UnitsPerKm; }},
        {"default track", [](SectorLook& l) { l.DefaultTrack = true; },
         [](TSectorRec& s, TSectorText&) { s.Music = 0; }},
        {"a numbered track", [](SectorLook& l) { l.MusicFile = QStringLiteral("00012.wma"); },
         [](TSectorRec& s, TSectorText&) { s.Music = 12; }},
        {"a track that is no number keeps the music", [](SectorLook& l) { l.MusicFile = QStringLiteral("intro.mp3"); },
         [](TSectorRec&, TSectorText&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one model, so SetUp runs again to restore the sector before each edit.
        SetUp();
        TSectorRec expected = Sec(*model, Col, Row);
        TSectorText expectedText = model->SectorTexts[Col][Row];
        // Expect changes the copy of the record to what this single edit should produce; every
        // other field must stay as stored.
        c.Expect(expected, expectedText);
        SectorLook edited = Shown();
        c.Edit(edited);
        // Only the edited field differs from Shown, so only it is written: a fog near of 501 is
        // stored as 500 km, and a track name without a number leaves Music at 7.
        ApplySectorLook(*model, Col, Row, Shown(), edited);
        EXPECT_EQ(Sec(*model, Col, Row), expected);
        EXPECT_EQ(model->SectorTexts[Col][Row], expectedText);
    }
}

TEST_F(LookWriteBack, MusicFromTheDefaultTrackToAFileAndNoSelection)
{
    Sec(*model, Col, Row).Music = 0;
    SectorLook shown = Shown();
    SectorLook edited = shown;
    edited.DefaultTrack = false; // unchecked, but no line chosen
    // With Music at 0 the shown look has the default track; unchecking it without choosing a file
    // gives no number to store, so Music stays 0.
    ApplySectorLook(*model, Col, Row, shown, edited);
    EXPECT_EQ(Sec(*model, Col, Row).Music, 0);
    edited.MusicFile = QStringLiteral("00042.mp3");
    ApplySectorLook(*model, Col, Row, shown, edited);
    EXPECT_EQ(Sec(*model, Col, Row).Music, 42);
}

TEST_F(LookWriteBack, OutsideTheTableNothingIsWritten)
{
    model->MapSaved = true;
    SectorLook edited;
    edited.Name = QStringLiteral("x");
    // Column -1 and cell (20, 15) lie outside the table, so nothing is written and MapSaved keeps
    // the value set above.
    ApplySectorLook(*model, -1, 0, SectorLook{}, edited);
    ApplySectorLook(*model, 20, 15, SectorLook{}, edited);
    EXPECT_TRUE(model->MapSaved);
}

} // namespace
} // namespace sector_look_tests
} // namespace zv
