// Every file the editor writes goes through WriteFileAtomically: the bytes go to a
// temporary file beside the target, which replaces the target only when the whole
// write succeeded, so a failed write never destroys the previous file.
#pragma once

#include <QString>

#include <string_view>

namespace zv {

// Returns an empty string on success, else a readable error text.
QString WriteFileAtomically(const QString& path, std::string_view bytes);

} // namespace zv
