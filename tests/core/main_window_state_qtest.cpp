// What the main window keeps from its start to its end: the object name lists filled
// at the first showing, the game's folder taken from the editor's own setting when the
// game's key is missing, and the jump-link display kept across closing a map.
#include "editor/core/forms/main_window.h"
#include "common/qtest_registry.h"
#include "core/fake_answers.h"

#include "editor/core/forms/sector_grid.h"
#include "editor/core/language.h"
#include "editor/core/settings_store.h"
#include "editor/core/text_codec.h"
#include "editor/core/text_xml.h"
#include "editor/core/type_tables.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace main_window_state_qtest {

using namespace zv;

class MainWindowStateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    test::FakeAsker asker_;
    test::FakeDialogs dialogs_;

    static std::unique_ptr<TMapEdit> Make() { return test::MakeTestWindow(); }
    static QSettings Stored()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(SettingsOrganisation),
                         QLatin1String(SettingsApplication));
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        test::StartWindowTest(*dir_, asker_, dialogs_);
    }
    void cleanup() { test::EndWindowTest(); }

    void nameListsAreFilledAtTheFirstShowing()
    {
        // A text XML with one station type, one ship type and one ware of each list.
        const TObjectTypeRec& station = StationTypeTable[5];
        size_t shipCode = 0;
        while (ShipTypeTable[shipCode].TextId == LanguageTextId)
            ++shipCode;
        const std::pair<int, const char*> texts[] = {
            {station.TextId, "Forge"},
            {ShipTypeTable[shipCode].TextId, "Hauler"},
            {TradeProducts[2].TextId, "Grain"},
            {ResearchProducts[1].TextId, "Theory"},
            {EquipDockProducts[3].TextId, "Shield"},
            {PirateBaseProducts[4].TextId, "Contraband"},
            {RaceProducts[2].TextId, "Race ware"},
        };
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<language id=\"44\">\n<page id=\"17\">\n");
        for (const auto& [id, text] : texts)
            xml += QStringLiteral("<t id=\"%1\">%2</t>\n").arg(id).arg(QLatin1String(text));
        xml += QStringLiteral("</page>\n</language>\n");
        const QString path = dir_->filePath(QStringLiteral("texts.xml"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
        f.close();
        Stored().setValue(QStringLiteral("XMLFile"), path);

        auto w = Make();
        w->show();
        QVERIFY(asker_.Asked.empty());
        const TNameLists& n = w->Model().Names;
        QCOMPARE(n.StationTypeNames.size(), StationTypeTable.size());
        QCOMPARE(n.StationTypeNames[5], std::string("Forge"));
        QCOMPARE(n.ShipTypeNames.size(), ShipTypeTable.size());
        QCOMPARE(n.ShipTypeNames[shipCode], std::string("Hauler"));
        // Types the game's texts lack take their names from the language file.
        size_t special = 0;
        while (ShipTypeTable[special].TextId != LanguageTextId)
            ++special;
        QCOMPARE(n.ShipTypeNames[special],
                 QStringToCp1251(LangText(QStringLiteral("Special"), QStringLiteral("Obj%1").arg(special))));
        QVERIFY(!n.ShipTypeNames[special].empty());
        QCOMPARE(n.TradeProductNames.at(2), std::string("Grain"));
        QCOMPARE(n.ResearchProductNames.at(1), std::string("Theory"));
        QCOMPARE(n.EquipDockProductNames.at(3), std::string("Shield"));
        QCOMPARE(n.PirateBaseProductNames.at(4), std::string("Contraband"));
        QCOMPARE(n.RaceProductNames.at(2), std::string("Race ware"));
    }

    // Without the game's own key the editor's stored folder serves, and it is still
    // there after the program ends.
    void gameFolderFallsBackToTheEditorsSetting()
    {
        Stored().setValue(QStringLiteral("ZvFilesFolder"), QStringLiteral("/games/zv/"));
        {
            auto w = Make();
            w->show();
            QCOMPARE(QString::fromStdString(w->Model().Settings.GameFolder), QStringLiteral("/games/zv/"));
        }
        QCOMPARE(Stored().value(QStringLiteral("ZvFilesFolder")).toString(), QStringLiteral("/games/zv/"));
    }

    void jumpLinkDisplaySurvivesClosingTheMap()
    {
        auto w = Make();
        w->show();
        asker_.Asked.clear();
        w->NewMapClick();
        w->Action(QStringLiteral("Links"))->trigger();
        QVERIFY(w->Grid()->ShowLinks());
        w->Action(QStringLiteral("CloseMap"))->trigger();
        QVERIFY(!w->Grid()->isVisible());
        w->NewMapClick();
        QVERIFY(w->Action(QStringLiteral("Links"))->isChecked());
        QVERIFY(w->Action(QStringLiteral("LinksBtn"))->isChecked());
        QVERIFY(w->Grid()->ShowLinks());
    }
};

} // namespace main_window_state_qtest

ZV_QTEST_MAIN(main_window_state_qtest::MainWindowStateTest)
#include "main_window_state_qtest.moc"
