// Qt's own texts (the standard buttons, the file, folder and colour choosers) in the
// language of the interface: Debian's Qt translations, loaded for a locale and
// replaced when the language changes. One translator for the whole application.
#pragma once

#include <QString>

namespace zv {

// Installs Qt's translation for the language of localeId (a Windows locale number such
// as 1049, the form the language files use), dropping the one installed before. English
// and a language Qt has no translation for leave Qt's own English. Returns the file
// loaded, or an empty string.
QString UseQtTranslations(int localeId);

// The folder Qt's translations are read from (Qt's translations path; tests may set
// another one with SetQtTranslationsFolder).
QString QtTranslationsFolder();
void SetQtTranslationsFolder(const QString& folder);

} // namespace zv
