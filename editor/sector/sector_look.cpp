/*
 * Converts between a sector cell's stored record and texts and the look dialog's fields, and
 * supplies the soundtrack list rules. StoredLook reads a cell into a SectorLook (CP1251 texts
 * decoded, colours red/blue swapped, fog turned into km). ApplySectorLook writes back only the
 * fields where the edited look differs from the one shown at opening, so untouched fields keep
 * their stored values. SoundtrackFolder, SoundtrackFiles, MusicLine and MusicNumber map between
 * the stored track number and the lower-case file names the dialog lists.
 */
#include "editor/sector/sector_look.h"

#include "editor/core/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zv {

uint32_t SwapRedBlue(uint32_t color)
{
    // Bytes 0 and 2 trade places, bytes 1 and 3 stay: 0x00112233 gives 0x00332211.
    return (color & 0xFF00FF00u) | ((color >> 16) & 0xFFu) | ((color & 0xFFu) << 16);
}

TColor ShownColor(int32_t stored) { return SwapRedBlue(static_cast<uint32_t>(stored)); }

// The swap is its own inverse, so StoredColor(ShownColor(x)) returns x.
int32_t StoredColor(TColor shown) { return static_cast<int32_t>(SwapRedBlue(shown)); }

SectorLook StoredLook(const MapModel& model, int col, int row)
{
    SectorLook look;
    if (!MapModel::InTable(col, row))
        return look;
    const TSectorRec& s = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
    const TSectorText& t = model.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)];
    look.Name = Cp1251ToQString(t.Name);
    look.Desc = Cp1251ToQString(t.Desc);
    look.Skybox = s.Skybox;
    // MusicFile stays empty here; a stored number is turned into a list line through MusicLine.
    look.DefaultTrack = s.Music == 0;
    look.BackColor = ShownColor(s.BackColor);
    look.FogColor = ShownColor(s.FogColor);
    // Integer division truncates, so a fog of two and a half km reads as 2.
    look.FogNearKm = s.FogNear / UnitsPerKm;
    look.FogFarKm = s.FogFar / UnitsPerKm;
    return look;
}

QString SoundtrackFolder(const std::string& gameFolder)
{
    if (gameFolder.empty())
        return {};
    // decodeName turns the 8-bit path into a QString by the local file name encoding.
    QString folder = QFile::decodeName(QByteArray::fromStdString(gameFolder));
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("soundtrack");
}

QStringList SoundtrackFiles(const QString& folder)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    QDir dir(folder);
    for (const char* pattern : {"*.mp3", "*.wma"}) {
        const QFileInfoList entries = dir.entryInfoList({QString::fromLatin1(pattern)},
                                                        QDir::Files | QDir::Hidden | QDir::System,
                                                        QDir::Name | QDir::IgnoreCase);
        // QDir::Files leaves folders out, also those named like a track.
        for (const QFileInfo& e : entries)
            names << e.fileName().toLower();
    }
    // The final sort merges both patterns' results, so .mp3 and .wma names interleave by name; all
    // are lower case, so this is plain alphabetical order.
    names.sort();
    return names;
}

int MusicLine(const QStringList& lines, int32_t music)
{
    // Zero-padded to five digits: 7 gives "00007" and -7 gives "-00007"; abs runs in 64 bits so
    // the smallest int32 does not overflow.
    const QString digits = QStringLiteral("%1").arg(std::abs(static_cast<int64_t>(music)), 5, 10, QLatin1Char('0'));
    const QString number = music < 0 ? u'-' + digits : digits;
    for (const char* ext : {".mp3", ".wma"}) {
        const int i = lines.indexOf(number + QLatin1String(ext));
        if (i >= 0)
            return i;
    }
    return -1;
}

std::optional<int32_t> MusicNumber(const QString& fileName)
{
    // At most ten digits fit easily in qint64; "4294967295" still parses but fails the int32 check
    // below. No sign is accepted, so a negative number never comes back.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    // completeBaseName strips only the last extension: "00007.mp3" gives "00007".
    const QString base = QFileInfo(fileName).completeBaseName();
    if (!digits.match(base).hasMatch())
        return std::nullopt;
    const qint64 value = base.toLongLong();
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

QString WithoutLineBreaks(const QString& text)
{
    QString s = text;
    // The CR LF pair is replaced first so it becomes one blank, not two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    s.replace(QChar::LineSeparator, u' ');
    s.replace(QChar::ParagraphSeparator, u' ');
    return s;
}

void ApplySectorLook(MapModel& model, int col, int row, const SectorLook& shown, const SectorLook& edited)
{
    if (!MapModel::InTable(col, row))
        return;
    TSectorRec& s = model.SectorTable[static_cast<size_t>(col)][static_cast<size_t>(row)];
    TSectorText& t = model.SectorTexts[static_cast<size_t>(col)][static_cast<size_t>(row)];
    // Compared with what was shown, not with the store, so an untouched field keeps even a value
    // beyond the dialog's limits.
    if (edited.Name != shown.Name)
        t.Name = QStringToCp1251(WithoutLineBreaks(edited.Name));
    if (edited.Desc != shown.Desc)
        t.Desc = QStringToCp1251(WithoutLineBreaks(edited.Desc));
    if (edited.Skybox != shown.Skybox)
        s.Skybox = static_cast<uint8_t>(std::clamp(edited.Skybox, 0, 255));
    // Turning the default track off without a selection that parses keeps the stored number, which
    // may still be 0.
    if (edited.DefaultTrack != shown.DefaultTrack || edited.MusicFile != shown.MusicFile) {
        if (edited.DefaultTrack)
            s.Music = 0;
        else if (const auto number = MusicNumber(edited.MusicFile))
            s.Music = *number;
    }
    if (edited.BackColor != shown.BackColor)
        s.BackColor = StoredColor(edited.BackColor);
    if (edited.FogColor != shown.FogColor)
        s.FogColor = StoredColor(edited.FogColor);
    // Typed fog is limited to 500 km, so the product stays well inside 32 bits.
    if (edited.FogNearKm != shown.FogNearKm)
        s.FogNear = std::clamp(edited.FogNearKm, 0, 500) * UnitsPerKm;
    if (edited.FogFarKm != shown.FogFarKm)
        s.FogFar = std::clamp(edited.FogFarKm, 0, 500) * UnitsPerKm;
    // Set even when no field differed.
    model.MapSaved = false;
}

} // namespace zv
