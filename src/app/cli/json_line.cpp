#include "app/cli/json_line.h"

#include <cstdio>

QByteArray JsonLine::quoted(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
    return out;
}

void JsonLine::addRaw(const char* key, const QByteArray& json) {
    if (!m_body.isEmpty())
        m_body += ',';
    m_body += quoted(QString::fromUtf8(key)) + ':' + json;
}

JsonLine& JsonLine::add(const char* key, const QString& value) {
    addRaw(key, quoted(value));
    return *this;
}

JsonLine& JsonLine::add(const char* key, qint64 value) {
    addRaw(key, QByteArray::number(value));
    return *this;
}

JsonLine& JsonLine::add(const char* key, bool value) {
    addRaw(key, value ? "true" : "false");
    return *this;
}

JsonLine& JsonLine::add(const char* key, const std::optional<int>& value) {
    addRaw(key, value ? QByteArray::number(*value) : QByteArray("null"));
    return *this;
}

JsonLine& JsonLine::add(const char* key, const JsonLine& object) {
    addRaw(key, object.text());
    return *this;
}

void JsonLine::print() const {
    const QByteArray line = text() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
}
