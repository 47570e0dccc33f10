#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <string>

// One JSON object written as one line, keys in the order they are added. Strings are UTF-8; control
// characters, NUL included, are escaped ("\u0000"), and so are lone surrogates ("\udce9").
class JsonLine {
public:
    // Room for a typical line at once, rather than growing through several allocations.
    JsonLine() { body_.reserve(256); }

    JsonLine& add(const char* key, const QString& value);
    JsonLine& add(const char* key, qint64 value);
    JsonLine& add(const char* key, int value) { return add(key, qint64(value)); }
    JsonLine& add(const char* key, bool value);
    JsonLine& add(const char* key, const std::optional<int>& value); // null when empty
    JsonLine& add(const char* key, const JsonLine& object);
    JsonLine& add(const char* key, const QStringList& values); // an array of strings
    JsonLine& addNull(const char* key);

    std::string text() const { return '{' + body_ + '}'; }
    // Writes the object and a line feed to standard output.
    void print() const;

    // Appends value as a JSON string (for output built without an object per line).
    static void appendQuoted(std::string& out, QStringView value);
    // Appends first and second, one after the other, as one JSON string.
    static void appendQuoted(std::string& out, QStringView first, QStringView second);
    // appendQuoted(out, first, second) for values of any length: out is written to standard output and
    // emptied whenever it holds a megabyte, so a long value is never held whole in UTF-8.
    static void appendQuotedWriting(std::string& out, QStringView first, QStringView second = {});
    // Writes bytes to standard output.
    static void write(const std::string& bytes);

private:
    static void appendEscaped(std::string& out, QStringView value);
    void addKey(const char* key);
    std::string body_;
};
