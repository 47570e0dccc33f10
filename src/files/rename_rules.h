#pragma once

#include <QString>

namespace di3::files {

// The name a file renamed to `napisane` gets: each * ? \ / : ; becomes "_", and the extension of
// `stara_cesta` (with its dot) is added unless the name already ends with it, letter case counting.
QString newName(const QString& napisane, const QString& stara_cesta);

} // namespace di3::files
