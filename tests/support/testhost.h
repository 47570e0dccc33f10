#pragma once

// The machine as every test sees it: a home and XDG folders of its own (no settings file, desktop entry,
// MIME association or icon theme of the user's or the system's), the fonts of fonts.conf, and none of the
// user's desktop, Qt or program environment variables. Made before the QApplication, so that Qt starts on
// it; its folder is removed with it. PATH stays as it is: the tests' players come from their settings, or
// from a PATH a test gives itself.
#include <QTemporaryDir>

class TestHost {
public:
    TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

private:
    QTemporaryDir dir_;
};
