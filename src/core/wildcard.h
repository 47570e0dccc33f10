#pragma once

#include <QStringView>

namespace di3::core {

// True when the whole of text is covered by pattern: "*" stands for any run of characters (also none),
// "[...]" for one character of the set ("[abc]", ranges "[a-z]", "[!...]" for any character outside it),
// every other character for itself. Case-sensitive. Runs in O(text x pattern) at worst, never exponential.
bool matches(QStringView text, QStringView pattern);

} // namespace di3::core
