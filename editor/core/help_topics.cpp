#include "editor/core/help_topics.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace zv {

namespace {

bool PlainName(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return re.match(s).hasMatch();
}

} // namespace

QString FindHelpPage(const QString& root, const QString& langFolder, const QString& topic)
{
    if (!PlainName(topic))
        return {};
    QStringList langs;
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

} // namespace zv
