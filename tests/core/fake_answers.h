// Scripted stand-ins for the message boxes and file dialogs of the editor's windows:
// they record what was asked and give the answers a test queued; and the set-up that
// every window test shares.
#pragma once

#include "editor/core/forms/asker.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/settings_store.h"

#include <QColor>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace zv::test {

struct Question {
    QString Text, Caption;
    AskButtons Buttons;
};

// Answers questions from Answers in order; with none left, Ok for an Ok box and No otherwise.
class FakeAsker : public Asker {
public:
    AskAnswer Ask(QWidget*, const QString& text, const QString& caption, AskButtons buttons, AskIcon) override
    {
        Asked.push_back({text, caption, buttons});
        if (Answers.empty())
            return buttons == AskButtons::Ok ? AskAnswer::Ok : AskAnswer::No;
        const AskAnswer a = Answers.front();
        Answers.pop_front();
        return a;
    }
    std::deque<AskAnswer> Answers;
    std::vector<Question> Asked;
};

// The next scripted answer of a queue (none when it is empty).
inline std::optional<QString> TakeAnswer(std::deque<std::optional<QString>>& answers)
{
    if (answers.empty())
        return std::nullopt;
    // Taken apart, not copied whole: GCC 12 misreads a copied optional<QString> as
    // maybe uninitialised.
    const bool given = answers.front().has_value();
    QString value = given ? *answers.front() : QString();
    answers.pop_front();
    if (!given)
        return std::nullopt;
    return value;
}

// Open, save, folder and colour dialogs answer from their queues (nothing left: cancelled).
class FakeDialogs : public DialogProvider {
public:
    std::optional<QString> OpenFile(const TOpenSave& req) override
    {
        ++Opens;
        LastFilter = req.Filter;
        return TakeAnswer(OpenAnswers);
    }
    std::optional<QString> SaveFile(const TOpenSave& req) override
    {
        ++Saves;
        LastFilter = req.Filter;
        return TakeAnswer(SaveAnswers);
    }
    std::optional<QString> Folder(QWidget*, const QString&, const QString& start) override
    {
        LastFolderStart = start;
        return TakeAnswer(FolderAnswers);
    }
    std::optional<QColor> Color(QWidget*, const QColor& initial) override
    {
        LastColorStart = initial;
        if (ColorAnswers.empty())
            return std::nullopt;
        const auto a = ColorAnswers.front();
        ColorAnswers.pop_front();
        return a;
    }

    std::deque<std::optional<QString>> OpenAnswers, SaveAnswers, FolderAnswers;
    std::deque<std::optional<QColor>> ColorAnswers;
    QString LastFolderStart;
    QColor LastColorStart;
    int Opens = 0, Saves = 0;
    QString LastFilter;

};

// A window test's surroundings, fresh for every test function: the settings store and
// the desktop's file-type data inside dir (never the user's own), and the stand-ins
// answering instead of message boxes and file dialogs. EndWindowTest puts the real ones back.
inline void StartWindowTest(const QTemporaryDir& dir, FakeAsker& asker, FakeDialogs& dialogs)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    asker = FakeAsker{};
    SetAsker(&asker);
    dialogs = FakeDialogs{};
    SetDialogProvider(&dialogs);
}

// The same, with the settings naming a text XML that does not exist in dir.
inline void StartWindowTestWithoutTextXml(const QTemporaryDir& dir, FakeAsker& asker, FakeDialogs& dialogs)
{
    StartWindowTest(dir, asker, dialogs);
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(SettingsOrganisation),
              QLatin1String(SettingsApplication))
        .setValue(QStringLiteral("XMLFile"), dir.filePath(QStringLiteral("missing.xml")));
}

inline void EndWindowTest()
{
    SetAsker(nullptr);
    SetDialogProvider(nullptr);
}

// The main window of a test: the build's program folder (or another: languages, help, map font),
// the language of localeId, file types registered only on request, links opened nowhere.
inline std::unique_ptr<TMapEdit> MakeTestWindow(int localeId = 1033, bool registerTypes = false,
                                                const QString& folder = QStringLiteral(ZV_BIN_DIR))
{
    MapEditOptions o;
    o.ProgramFolder = folder;
    o.SystemLocaleId = localeId;
    o.RegisterFileTypes = registerTypes;
    auto w = std::make_unique<TMapEdit>(o);
    w->OpenUrl = [](const QUrl&) {};
    return w;
}

// Shows the window and waits until it is active, as a user's window is before a command.
inline void ShowActive(TMapEdit& w)
{
    w.show();
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("window not active");
}

// The same, shown and active, with a new, empty map; the questions asked so far
// (the text XML one at the first showing) are forgotten.
inline std::unique_ptr<TMapEdit> MakeTestWindowWithMap(FakeAsker& asker)
{
    auto w = MakeTestWindow();
    ShowActive(*w);
    w->NewMapClick();
    asker.Asked.clear();
    return w;
}

} // namespace zv::test
