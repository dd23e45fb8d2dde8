// Where a help topic's page lies: helpfiles/<language folder>/<topic>.html, with the
// English pages behind any language that lacks one. The help window asks this; the
// names come from our code and from language files, so only plain words are used.
#pragma once

#include <QString>

#include <vector>

namespace zv {

// The page of topic below root, in langFolder (a language file's HelpFile) or else in
// "en"; "" when neither has it. A topic or folder name that is not a plain word
// (letters, digits, "_" and "-", at most 64) is never put into a path: such a topic
// names no page, and such a folder is passed over for "en".
QString FindHelpPage(const QString& root, const QString& langFolder, const QString& topic);

// A page the help search found: its file and the title it shows.
struct HelpHit {
    QString File;
    QString Title;
};

// The pages of langFolder (or "en", as above) whose text, tags left out, holds every
// word of `words`, case ignored; the contents page itself is not listed. Sorted by title.
std::vector<HelpHit> SearchHelpPages(const QString& root, const QString& langFolder, const QString& words);

} // namespace zv
