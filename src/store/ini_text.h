#pragma once

#include <span>
#include <utility>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zelba {

// A value to store in the general section of an INI text: its name and its text.
using IniValue = std::pair<QString, QString>;

// The INI text as QSettings reads it, with each given value stored in its general section
// (the values outside any section and under "[General]"). A value replaces, in its place,
// the first value of that name whatever its case, and every other spelling goes; a name
// not yet present is added at the end of the first general section, which is created at
// the top when there is none. Everything else stays byte for byte: other sections,
// comments, and lines that QSettings cannot read.
QByteArray WithGeneralValues(QByteArrayView text, std::span<const IniValue> values);

// A name and a text as QSettings writes them in an INI file.
QByteArray IniEscapedName(const QString& name);
QByteArray IniEscapedText(const QString& text);

}  // namespace zelba
