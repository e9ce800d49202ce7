#pragma once

// What differs between the backings of the store: a file of named values where
// QSettings keeps one (Linux and other Unix systems), the registry on Windows.
// One source file per backing implements these.

#include <optional>

#include <QString>

class QSettings;

namespace zelba::store_backing {

// Creates the key "Software\Quorvik" (the folder of the section's file) when
// it is missing. Silent on failure: the first write reports it.
void CreateKey(const QSettings& settings);

enum class WriteCheck { Ok, SectionNotCreatable, ValueNotSettable };

// Whether values can be stored in the section at all, asked before the first write.
WriteCheck CheckWritable(QSettings& settings);

// Stores the written values; false when they did not reach the backing.
bool Commit(QSettings& settings);

bool SectionExists(const QSettings& settings);
void RemoveSection(QSettings& settings);

// The text of a value found under the stored name, or nothing when the backing
// holds it as anything but text.
std::optional<QString> TextOf(const QSettings& settings, const QString& storedName);

}  // namespace zelba::store_backing
