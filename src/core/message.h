#pragma once

#include <QString>

namespace di3::core {

// A message the windows show in the message box: title, text and the ";"-separated button captions.
struct Message {
    QString title;
    QString text;
    QString buttons;
    friend bool operator==(const Message&, const Message&) = default;
};

} // namespace di3::core
