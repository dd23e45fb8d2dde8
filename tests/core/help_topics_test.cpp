/*
 * Checks FindHelpPage, which turns a language folder and a topic name into a page path under the
 * help root, or into an empty string when nothing fits. The test lays out empty .html files in a
 * temporary folder, then runs each language and topic pair through it. The result falls back to en
 * when the language lacks the page or its name is not a plain word. A topic that holds a dot or
 * slash, is empty or is longer than 64 characters finds nothing.
 */
#include "editor/core/help_topics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(FindHelpPage, ActiveLanguageThenEnglishAndOnlyPlainNames)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("helpfiles"));
    // 64 characters is the longest topic that is found; one character more finds nothing.
    const QString long64(64, QLatin1Char('a')), long65(65, QLatin1Char('a'));
    // outside/ lies beside the help folder: a name that climbs out of it would find it.
    for (const QString& page : {QStringLiteral("helpfiles/en/index"), QStringLiteral("helpfiles/en/gates"),
                                QStringLiteral("helpfiles/ru/index"), QStringLiteral("helpfiles/en/") + long64,
                                QStringLiteral("helpfiles/en/") + long65, QStringLiteral("outside/index"),
                                QStringLiteral("outside/secret")}) {
        const QString path = dir.filePath(page + QStringLiteral(".html"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* lang;
        QString topic;
        const char* found; // below root, "" for none
    } cases[] = {
        {"ru", QStringLiteral("index"), "ru/index.html"},
        {"ru", QStringLiteral("gates"), "en/gates.html"},  // the language lacks it
        {"de", QStringLiteral("index"), "en/index.html"},  // no such language folder
        {"", QStringLiteral("index"), "en/index.html"},
        {"../outside", QStringLiteral("index"), "en/index.html"}, // a folder that is no plain word is passed over
        {"ru", QStringLiteral("missing"), ""},
        {"ru", QStringLiteral("../outside/secret"), ""},
        {"ru", QStringLiteral("../ru/index"), ""},
        {"ru", QStringLiteral("index.html"), ""},
        {"ru", QString(), ""},
        {"ru", long64, "en/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.html"},
        {"ru", long65, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lang << " / " << c.topic.toStdString());
        // Expected paths go through QDir::cleanPath, so the returned path must be in that cleaned
        // form; an empty found string means no page.
        const QString expected = c.found[0] ? QDir::cleanPath(root + QLatin1Char('/') + QLatin1String(c.found)) : QString();
        EXPECT_EQ(FindHelpPage(root, QLatin1String(c.lang), c.topic).toStdString(), expected.toStdString());
    }
}

} // namespace
} // namespace zv
