// QSettings' INI format: a logical line ends at a line break outside quotes (a backslash
// before the break continues it), ';' starts a comment, "[name]" starts a section, and the
// section "General" (any case) holds the values that belong to no section.
#include "store/ini_text.h"

#include <unordered_map>

#include <QHashFunctions>
#include <QList>

namespace zelba {
namespace {

struct TextHash {
    std::size_t operator()(const QString& text) const noexcept { return qHash(text); }
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One logical line: where it starts, its length, and its '=' outside quotes (or -1).
struct IniLine {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
};

// The next logical line from `position` on, as QSettings splits them; false at the end.
bool NextLine(QByteArrayView data, qsizetype& position, IniLine& line) {
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.start = position;
    while (line.start < size && IsSpace(data[line.start]))
        ++line.start;
    qsizetype i = line.start;
    while (i < size) {
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == line.start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && IsSpace(data[i]))
                    ++i;
                line.start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    position = i;
    line.length = i - line.start;
    return line.length > 0;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A name as QSettings reads it: '\' is '/', "%XX" and "%UXXXX" are characters.
QString UnescapedName(QByteArrayView key) {
    QString name;
    qsizetype i = 0;
    while (i < key.size()) {
        const char c = key[i];
        if (c == '\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (c != '%' || i == key.size() - 1) {
            name += QLatin1Char(c);
            ++i;
            continue;
        }
        const bool wide = key[i + 1] == 'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        int value = 0;
        bool ok = first + digits <= key.size();
        for (qsizetype d = 0; ok && d < digits; ++d) {
            const int h = HexValue(key[first + d]);
            ok = h >= 0;
            value = value * 16 + h;
        }
        if (!ok) {
            name += u'%';
            ++i;
            continue;
        }
        name += QChar(char16_t(value));
        i = first + digits;
    }
    return name;
}

bool IsGeneralHeader(QByteArrayView line) {
    qsizetype end = line.indexOf(']');
    if (end < 0)
        end = line.size();
    return line.sliced(1, end - 1).trimmed().compare("general", Qt::CaseInsensitive) == 0;
}

// The end of a line with the one line break that follows it.
qsizetype EndWithBreak(QByteArrayView data, qsizetype end) {
    if (end < data.size() && data[end] == '\r')
        ++end;
    if (end < data.size() && data[end] == '\n')
        ++end;
    return end;
}

}  // namespace

QByteArray IniEscapedName(const QString& name) {
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray result;
    for (const QChar qc : name) {
        uint c = qc.unicode();
        if (c == '/') {
            result += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.') {
            result += char(c);
        } else if (c <= 0xFF) {
            result += '%';
            result += kHex[c / 16];
            result += kHex[c % 16];
        } else {
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += kHex[(c >> shift) & 0xF];
        }
    }
    return result;
}

QByteArray IniEscapedText(const QString& text) {
    QByteArray result;
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    for (const QChar qc : text) {
        const uint c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        if (escapeNextIfHexDigit && HexValue(char(c)) >= 0 && c < 0x80) {
            result += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (c) {
            case '\0':
                result += "\\0";
                escapeNextIfHexDigit = true;
                break;
            case '\n':
                result += "\\n";
                break;
            case '\r':
                result += "\\r";
                break;
            case '\t':
                result += "\\t";
                break;
            case '"':
            case '\\':
                result += '\\';
                result += char(c);
                break;
            default:
                if (c <= 0x1F) {
                    result += "\\x" + QByteArray::number(c, 16);
                    escapeNextIfHexDigit = true;
                } else {
                    result += QString(qc).toUtf8();
                }
        }
    }
    if (text.startsWith(u'@'))
        result.prepend('@');  // a text beginning with '@' is told from a typed value
    if (needsQuotes || result.startsWith(' ') || result.endsWith(' '))
        result = '"' + result + '"';
    return result;
}

QByteArray WithGeneralValues(QByteArrayView text, std::span<const IniValue> values) {
    std::unordered_map<QString, qsizetype, TextHash> wanted;  // lower-case name → index in values
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i)
        wanted.insert_or_assign(values[std::size_t(i)].first.toLower(), i);
    const auto lineOf = [&](qsizetype index) {
        const IniValue& value = values[std::size_t(index)];
        return IniEscapedName(value.first) + '=' + IniEscapedText(value.second) + '\n';
    };

    QByteArrayView data = text;
    QByteArray result;
    if (data.startsWith("\xef\xbb\xbf")) {
        result += data.first(3);
        data = data.sliced(3);
    }
    QList<bool> written(qsizetype(values.size()), false);
    qsizetype copied = 0;  // data before this offset is in result already
    // New names go where QSettings puts them, first in the general section: right after a
    // "[General]" that opens the text, else at the very top. Nothing before either place
    // can swallow them into a quoted or continued value.
    qsizetype insertAt = 0;
    bool needsHeader = false;
    bool inGeneral = true;  // the lines before any section header
    bool firstLine = true;
    qsizetype position = 0;
    IniLine line;
    const auto copyUpTo = [&](qsizetype end) {
        if (end > copied) {
            result += data.sliced(copied, end - copied);
            copied = end;
        }
    };
    while (NextLine(data, position, line)) {
        const QByteArrayView content = data.sliced(line.start, line.length);
        const qsizetype end = EndWithBreak(data, line.start + line.length);
        if (content.startsWith('[')) {
            inGeneral = IsGeneralHeader(content);
            if (firstLine) {
                // A header that runs to the end of the text (an open quote, a final
                // backslash) would take a line put after it into itself.
                if (inGeneral && end < data.size()) {
                    copyUpTo(end);
                    insertAt = result.size();
                } else {
                    needsHeader = true;
                }
            }
            firstLine = false;
            continue;
        }
        firstLine = false;
        if (!inGeneral || line.equals < 0)
            continue;
        const QString name =
            UnescapedName(data.sliced(line.start, line.equals - line.start).trimmed()).toLower();
        const auto found = wanted.find(name);
        if (found == wanted.end())
            continue;
        copyUpTo(line.start);
        if (!written[found->second]) {
            result += lineOf(found->second);
            written[found->second] = true;
        }
        copied = end;
    }
    copyUpTo(data.size());

    QByteArray added;
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i) {
        // Only the last value of a name counts.
        if (!written[i] && wanted.at(values[std::size_t(i)].first.toLower()) == i)
            added += lineOf(i);
    }
    if (added.isEmpty())
        return result;
    if (insertAt == 0) {
        insertAt = text.startsWith("\xef\xbb\xbf") ? 3 : 0;
        if (needsHeader || result.size() == insertAt)
            added.prepend("[General]\n");
        if (needsHeader)
            added += '\n';
    }
    if (insertAt > 0 && result[insertAt - 1] != '\n' && result[insertAt - 1] != '\r')
        added.prepend('\n');  // the header line ended at a comment
    result.insert(insertAt, added);
    return result;
}

}  // namespace zelba
