// Feeds arbitrary bytes as the game's text XML to everything that takes texts from
// it: the name import, the universe import's sector names and descriptions, and the
// object name lists (which read the file from disk, as the program does at start).
#include "editor/core/map_model.h"
#include "editor/core/text_xml.h"
#include "editor/core/type_tables.h"
#include "editor/xml/universe_import.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

// A map of a few sectors with named stations, the same at the start of every input.
struct Base {
    zv::Grid<zv::TSectorText> texts{};
    std::vector<std::string> names{"50001=Kept", "50002=Also kept"};
    zv::MapModel* model = new zv::MapModel();
    QString xmlPath;

    Base()
    {
        zv::MapModel& m = *model;
        for (const auto& [col, row] : {std::pair{0, 0}, std::pair{3, 4}, std::pair{19, 14}}) {
            m.SectorTable[col][row].Race = 2;
            m.SectorTable[col][row].StationCount = 2;
            m.ObjectTable[col][row].Stations[0].NameId = 50001;
            m.ObjectTable[col][row].Stations[1].NameId = 50003;
        }
        texts[3][4] = {"Old name", "Old description"};
        // Memory-backed where there is such a folder: the file is written for every input.
        static std::string folder = (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : QDir::tempPath().toStdString())
            + "/zv_text_fuzz_XXXXXX";
        if (!mkdtemp(folder.data()))
            std::abort();
        std::atexit([] { QDir(QString::fromStdString(folder)).removeRecursively(); });
        xmlPath = QString::fromStdString(folder) + QStringLiteral("/t.xml");
    }
};

Base& Start()
{
    static Base* const base = new Base();
    return *base;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Base& base = Start();
    zv::MapModel& model = *base.model;
    model.SectorTexts = base.texts;
    model.CustomNames = base.names;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zv::TextXml texts;
    if (texts.OpenFromBytes(bytes)) {
        zv::ImportNamesIntoMap(texts, model);
        zv::ImportUniverseTexts(texts, model);
        // Names already present are never replaced.
        if (model.CustomNames.size() < base.names.size()
            || !std::equal(base.names.begin(), base.names.end(), model.CustomNames.begin()))
            std::abort();
    }

    {
        QFile f(base.xmlPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    model.XMLFound = true;
    model.Settings.XMLFile = QFile::encodeName(base.xmlPath).toStdString();
    zv::FillObjectNameLists(model);
    const zv::TNameLists& n = model.Names;
    if (n.StationTypeNames.size() != zv::StationTypeTable.size() || n.ShipTypeNames.size() != zv::ShipTypeTable.size()
        || n.EquipDockProductNames.size() != zv::EquipDockProducts.size()
        || n.TradeProductNames.size() != zv::TradeProducts.size()
        || n.ResearchProductNames.size() != zv::ResearchProducts.size()
        || n.PirateBaseProductNames.size() != zv::PirateBaseProducts.size()
        || n.RaceProductNames.size() != zv::RaceProducts.size())
        std::abort();
    return 0;
}
