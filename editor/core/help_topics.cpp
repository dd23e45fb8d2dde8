/*
 * Finds help pages below a root folder and searches them for words. FindHelpPage tries the
 * language folder, then "en", and returns the first topic file that exists. SearchHelpPages uses
 * FindHelpPage on the "index" topic to choose the folder it scans, so the search follows the same
 * language fallback. It reads every other .html page there, removes the tags, and keeps each page
 * that contains all the words; the page's <title> or its file name serves as the title.
 */
#include "editor/core/help_topics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace zv {

namespace {

bool PlainName(const QString& s)
{
    // Anchored at both ends, so the whole name must consist of 1 to 64 of these characters.
    // Slashes, dots and ".." can therefore never reach a path.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return re.match(s).hasMatch();
}

} // namespace

QString FindHelpPage(const QString& root, const QString& langFolder, const QString& topic)
{
    if (!PlainName(topic))
        return {};
    QStringList langs;
    // A folder name that fails the check is dropped rather than failing the lookup, so "en" still
    // serves.
    if (PlainName(langFolder))
        langs << langFolder;
    langs << QStringLiteral("en");
    for (const QString& lang : langs) {
        const QString path = root + QLatin1Char('/') + lang + QLatin1Char('/') + topic + QStringLiteral(".html");
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return {};
}

std::vector<HelpHit> SearchHelpPages(const QString& root, const QString& langFolder, const QString& words)
{
    std::vector<HelpHit> hits;
    // simplified() collapses runs of blanks, so "  ship   table " gives the two words "ship" and
    // "table".
    const QStringList wanted = words.simplified().split(u' ', Qt::SkipEmptyParts);
    if (wanted.isEmpty())
        return hits;
    const QString folder = QFileInfo(FindHelpPage(root, langFolder, QStringLiteral("index"))).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return hits;
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    for (const QFileInfo& page : QDir(folder).entryInfoList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        // The contents page is left out of the hits.
        if (page.baseName() == QLatin1String("index"))
            continue;
        QFile f(page.absoluteFilePath());
        // Our own pages are small; anything far larger is not one of them.
        if (f.size() > (1 << 20) || !f.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(f.readAll());
        QString text = html;
        // Tags become spaces, not nothing, so the words on either side of a tag stay apart.
        // Matching uses this text, while the title below is read from the raw HTML.
        text.replace(tags, QStringLiteral(" "));
        // Each word is a case-insensitive substring test, so "ship" also matches a page that only
        // says "ships".
        const bool all = std::all_of(wanted.begin(), wanted.end(),
                                     [&](const QString& w) { return text.contains(w, Qt::CaseInsensitive); });
        if (!all)
            continue;
        const QRegularExpressionMatch m = title.match(html);
        // The non-greedy pattern takes the first <title> element; a page without one is titled by
        // its file's base name.
        hits.push_back({QDir::cleanPath(page.absoluteFilePath()), m.hasMatch() ? m.captured(1).trimmed() : page.baseName()});
    }
    // QString's operator< compares UTF-16 code units, so the order is case-sensitive.
    std::sort(hits.begin(), hits.end(), [](const HelpHit& a, const HelpHit& b) { return a.Title < b.Title; });
    return hits;
}

} // namespace zv
